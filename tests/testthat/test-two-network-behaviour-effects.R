# Behaviour effects that read two networks, from R: a study of the networks
# "friendship" and "advice" and the behaviour "drink", whose targets and
# simulated statistics are recomputed with matrix algebra on the networks of
# the period's start less the ties missing at either end.

# The rows: short name, internal parameter, first and second network. The
# last reads the networks the other way round.
two_network_rows <- data.frame(
  shortName = c("FFDeg", "BFDeg", "FBDeg", "BBDeg", "FRDeg", "BRDeg", "FFDeg", "BRDeg",
                "outdegMixedPop", "indegMixedPop", "FBDeg"),
  parm = c(0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0),
  first = c(rep("friendship", 10), "advice"),
  second = c(rep("advice", 10), "friendship"),
  stringsAsFactors = FALSE)

# Each actor's count of a row for first network A and second network B
# (0/1, no NA): neighbours in A forward (rows of A) or backward (columns),
# tied in B to them, from them or both; or the B-in-degrees of the
# A-neighbours.
two_network_degree <- function(shortName, parm, A, B) {
  forward <- substr(shortName, 1, 1) == "F"
  N <- if (forward) A else t(A)
  count <- switch(shortName,
                  FFDeg = , BFDeg = rowSums(N * B),
                  FBDeg = , BBDeg = rowSums(N * t(B)),
                  FRDeg = , BRDeg = rowSums(N * B * t(B)),
                  outdegMixedPop = drop(A %*% colSums(B)),
                  indegMixedPop = drop(t(A) %*% colSums(B)))
  if (parm >= 2) count - rowSums(N) else count
}

# The statistics of the rows: sum over the actors of D(i) x_i, x the centred
# values (0 where missing at either end of the period).
two_network_statistics <- function(starts, x) {
  vapply(seq_len(nrow(two_network_rows)), function(k) {
    row <- two_network_rows[k, ]
    sum(two_network_degree(row$shortName, row$parm, starts[[row$first]],
                           starts[[row$second]]) * x)
  }, 1)
}

# Groups of n actors observed waves times, with both networks and "drink";
# the model of the frames, one per variable.
local_two_network_study <- function(waves, drink, frames, env = parent.frame()) {
  groups <- local_groups(ncol(drink), list(actor_sets(actors = nrow(drink))), env = env)
  lv("OneMode", groups, list(list(
    one_mode_network("friendship", lapply(waves$friendship, wave_observation)),
    one_mode_network("advice", lapply(waves$advice, wave_observation)))))
  lv("Behavior", groups, list(list(behaviour_variable("drink", drink, fill = 3L))))
  model <- local_model(groups, frames, env = env)
  list(groups = groups, model = model$model, frames = model$frames,
       theta = initial_theta(frames))
}

# One frame per variable: the rates of the periods, a density row of each
# network when its parameter is given, and the rows of "drink".
two_network_frames <- function(periods, rates = 1, density = NULL, behaviour = 0) {
  network_frame <- function(name) {
    rbind(rate_rows(periods, initialValue = rates, name = name),
          if (!is.null(density)) effects_frame("density", name = name, initialValue = density))
  }
  rows <- effects_frame(two_network_rows$shortName, name = "drink", netType = "behavior",
                        parm = two_network_rows$parm, interaction1 = two_network_rows$first,
                        interaction2 = two_network_rows$second, initialValue = behaviour)
  list(network_frame("friendship"), network_frame("advice"),
       rbind(behaviour_rate_rows(periods, rates), rows))
}

# Where the rows of "drink" sit among the statistics.
behaviour_row_index <- function(frames) {
  which(unlist(lapply(frames, function(f) f$name == "drink" & f$type == "eval")))
}

# Random observations of both networks.
two_network_waves <- function(n, observations, missing = 0.1) {
  list(friendship = lapply(seq_len(observations), function(i) {
         random_wave(n, density = 0.4, missing = missing, structural = 0)
       }),
       advice = lapply(seq_len(observations), function(i) {
         random_wave(n, density = 0.5, missing = missing, structural = 0)
       }))
}

# The networks on which the period's behaviour statistics are measured.
start_networks <- function(waves, p) {
  lapply(waves, function(w) period_networks(w[[p]], w[[p + 1]])$L)
}

test_that("two-network behaviour targets equal their matrix-algebra definitions", {
  withr::local_seed(71)
  n <- 10
  waves <- two_network_waves(n, 3)
  drink <- cbind(random_values(n), random_values(n), random_values(n))
  drink[c(3, 14, 28)] <- NA
  frames <- two_network_frames(1:2)
  study <- local_two_network_study(waves, drink, frames)
  result <- targets(study$groups, study$model, study$frames)
  behaviour <- behaviour_row_index(frames)
  centre <- overall_mean(drink)
  for (p in 1:2) {
    skip <- is.na(drink[, p]) | is.na(drink[, p + 1])
    x <- ifelse(skip, 0, drink[, p + 1] - centre)
    expected <- two_network_statistics(start_networks(waves, p), x)
    expect_gt(sum(expected != 0), 8)
    expect_equal(result[behaviour, p], expected, label = paste("period", p))
  }
})

test_that("simulated two-network behaviour statistics are those of the returned values", {
  withr::local_seed(72)
  n <- 10
  waves <- two_network_waves(n, 3)
  drink <- cbind(random_values(n), random_values(n), random_values(n))
  drink[c(5, 17)] <- NA
  frames <- two_network_frames(1:2, rates = 2, density = -1, behaviour = 0.1)
  study <- local_two_network_study(waves, drink, frames)
  behaviour <- behaviour_row_index(frames)
  for (r in 1:3) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            returnDeps = 1L)
    for (p in 1:2) {
      values <- result[[6]][[1]][[3]][[p]]
      expect_true(all(values %in% 1:5))
      # The statistics read the observed start networks, not the simulated
      # ones.
      B <- behaviour_period(drink, p, current = values)
      expected <- two_network_statistics(start_networks(waves, p), B$z)
      expect_equal(result[[1]][behaviour, p], expected, label = paste("run", r, "period", p))
    }
  }
})

test_that("mean scores of a two-network behaviour model are zero at the true parameters", {
  withr::local_seed(73)
  n <- 12
  reps <- 300
  waves <- two_network_waves(n, 2, missing = 0)
  drink <- cbind(random_values(n), random_values(n))
  frames <- two_network_frames(1, rates = 2, density = -1,
                               behaviour = c(0.3, -0.2, 0.2, 0.1, 0.3, -0.3, 0.2, 0.1,
                                             0.05, -0.05, 0.2))
  study <- local_two_network_study(waves, drink, frames)
  scores <- vapply(seq_len(reps), function(r) {
    forward_model(study$groups, study$model, study$frames, study$theta, scores = 1L)[[2]][, 1]
  }, numeric(length(study$theta)))
  for (k in seq_len(nrow(scores))) {
    se <- sd(scores[k, ]) / sqrt(reps)
    expect_gt(se, 0, label = paste("spread of the score of row", k))
    expect_lt(z_score(mean(scores[k, ]), 0, se), 4, label = paste("score of row", k))
  }
})

test_that("a row naming an absent second network ends the call with an R error", {
  withr::local_seed(74)
  n <- 8
  drink <- cbind(random_values(n), random_values(n))
  frames <- two_network_frames(1)
  frames[[3]]$interaction2[3] <- "colleagues"
  study <- local_two_network_study(two_network_waves(n, 2), drink, frames)
  for (call in list(function() targets(study$groups, study$model, study$frames),
                    function() forward_model(study$groups, study$model, study$frames,
                                             study$theta))) {
    output <- utils::capture.output(expect_error(call(), "exception"))
    expect_true(any(grepl("Network 'colleagues' expected.", output, fixed = TRUE)))
  }
})
