# Simulated behaviour variables from R: end values against the exact
# distribution of their birth-death chains, scores against closed forms and
# zero means, the statistics of a co-evolution model and of observed data
# against plain R algebra, and composition change. Every random check runs
# under a fixed seed.

# The simulated values of "drink" (the variable in slot k) of one run.
simulated_values <- function(result, k = 1, period = 1) result[[6]][[1]][[k]][[period]]

test_that("end values follow the exact distribution of each actor's birth-death chain", {
  withr::local_seed(31)
  n <- 60
  reps <- 120
  lambda <- 1.6
  cases <- list(
    list(label = "linear", beta = c(0.35, 0)),
    list(label = "linear and quad", beta = c(0.2, -0.3)),
    list(label = "absorbing", beta = c(0.2, -0.3), absorbing = TRUE),
    list(label = "up-only", beta = c(-0.4, 0.1), uponly = TRUE),
    list(label = "down-only", beta = c(0.4, 0.1), downonly = TRUE))
  for (case in cases) {
    values <- cbind(random_values(n), random_values(n))
    absorbing <- isTRUE(case$absorbing)
    uponly <- isTRUE(case$uponly)
    downonly <- isTRUE(case$downonly)
    frames <- list(rbind(behaviour_rate_rows(1, lambda),
                         behaviour_rows(c("linear", "quad"), initialValue = case$beta)))
    study <- local_behaviour_study(values, frames, uponly = uponly, downonly = downonly,
                                   behModelType = if (absorbing) 2L)
    Q <- behaviour_generator(lambda, case$beta, overall_mean(values), c(1, 5),
                             absorbing = absorbing, uponly = uponly, downonly = downonly)
    P <- matrix_exp(Q)
    observed <- matrix(0, 5, 5)
    for (r in seq_len(reps)) {
      end <- simulated_values(forward_model(study$groups, study$model, study$frames,
                                            study$theta, returnDeps = 1L))
      expect_type(end, "integer")
      observed <- observed + table(factor(values[, 1], 1:5), factor(end, 1:5))
    }
    expected <- as.vector(table(factor(values[, 1], 1:5))) * reps * P
    impossible <- expected == 0
    expect_true(all(observed[impossible] == 0), label = paste(case$label, "impossible ends"))
    expect_gt(pooled_chisq(observed, expected), 0.001, label = paste(case$label, "chi-square"))
  }
})

test_that("the basic-rate and covariate-rate scores of a behaviour variable follow its chain", {
  withr::local_seed(32)
  n <- 12
  lambda <- 0.8
  gamma <- 0.4
  covariate <- seq(-1, 1, length.out = n)
  values <- cbind(random_values(n), random_values(n))
  frames <- list(rbind(behaviour_rate_rows(1, lambda),
                       effects_frame("cov", type = "rate", name = "drink", netType = "behavior",
                                     interaction1 = "cov", rateType = "covariate",
                                     initialValue = gamma),
                       behaviour_rows("linear", initialValue = 0.3)))
  groups <- local_groups(2, list(actor_sets(actors = n)))
  lv("Behavior", groups, list(list(behaviour_variable("drink", values))))
  lv("ConstantCovariates", groups, list(list(constant_covariate("cov", covariate))))
  model <- local_model(groups, frames)
  rates <- lambda * exp(gamma * covariate)
  for (r in 1:20) {
    result <- forward_model(groups, model$model, model$frames, initial_theta(frames),
                            scores = 1L, returnChains = 1L)
    chain <- result[[7]][[1]][[1]]
    egos <- vapply(chain, `[[`, 0L, 4) + 1
    # With constant rates the waiting terms add up to the whole period.
    expect_equal(result[[2]][1, 1], length(egos) / lambda - sum(rates) / lambda)
    expect_equal(result[[2]][2, 1], sum(covariate[egos]) - sum(covariate * rates))
  }
})

test_that("mean scores of a co-evolution model are zero at the true parameters", {
  withr::local_seed(33)
  n <- 15
  reps <- 300
  wave <- random_wave(n, missing = 0, structural = 0)
  values <- cbind(random_values(n), random_values(n))
  frames <- list(
    rbind(rate_rows(1, initialValue = 2),
          effects_frame("drink", type = "rate", interaction1 = "drink", rateType = "covariate",
                        initialValue = 0.2),
          effects_frame(c("density", "recip"), initialValue = c(-1, 0.7))),
    rbind(behaviour_rate_rows(1, 1.5),
          effects_frame("outRate", type = "rate", name = "drink", netType = "behavior",
                        interaction1 = "friendship", rateType = "structural",
                        initialValue = -0.2),
          behaviour_rows(c("linear", "quad", "avGroup"), initialValue = c(0.2, -0.2, 0.1)),
          behaviour_rows("linear", type = "endow", initialValue = 0.3),
          behaviour_rows("linear", type = "creation", initialValue = -0.2)))
  study <- local_behaviour_study(values, frames, waves = list(wave, wave))
  scores <- vapply(seq_len(reps), function(r) {
    forward_model(study$groups, study$model, study$frames, study$theta, scores = 1L)[[2]][, 1]
  }, numeric(length(study$theta)))
  expect_zero_mean_scores(scores)
})

test_that("simulated statistics of a co-evolution model are those of the returned values", {
  withr::local_seed(34)
  n <- 10
  w0 <- random_wave(n)
  w1 <- random_wave(n)
  values <- cbind(random_values(n), random_values(n), random_values(n))
  values[3, 1] <- NA
  values[4, 2] <- NA
  near <- 2
  frames <- list(
    rbind(rate_rows(1:2, initialValue = 2),
          effects_frame(c("density", "recip", "transTrip"), initialValue = c(-1, 0.6, 0.2))),
    rbind(behaviour_rate_rows(1:2, 2),
          behaviour_rows(c("linear", "quad", "avGroup", "simAllNear"),
                         initialValue = c(0.2, -0.2, 0.1, 0.1), parm = c(0, 0, 0, near)),
          behaviour_rows(c("linear", "quad"), type = "endow", initialValue = 0.2),
          behaviour_rows("linear", type = "creation", initialValue = -0.1)))
  study <- local_behaviour_study(values, frames, waves = list(w0, w1, w0))
  waves <- list(w0, w1, w0)
  rows <- frames[[2]][-(1:2), ]
  for (r in 1:3) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            returnDeps = 1L)
    for (p in 1:2) {
      net <- edge_adjacency(result[[6]][[1]][[1]][[p]], n)
      drink <- simulated_values(result, 2, p)
      P <- period_networks(waves[[p]], waves[[p + 1]], current = net)
      B <- behaviour_period(values, p, current = drink)
      expected <- c(sum(P$D) * (1:2 == p),
                    vapply(c("density", "recip", "transTrip"), expected_statistic, 0,
                           type = "eval", P = P),
                    B$distance * (1:2 == p),
                    mapply(expected_behaviour_statistic, rows$shortName, rows$type,
                           parm = rows$parm, MoreArgs = list(B = B)))
      expect_equal(result[[1]][, p], unname(expected), label = paste("run", r, "period", p))
    }
  }
})

test_that("observed target statistics of behaviour effects, with missing values", {
  withr::local_seed(35)
  n <- 12
  values <- cbind(random_values(n), random_values(n), random_values(n))
  values[c(2, 7), 1] <- NA
  values[c(5, 7), 2] <- NA
  values[9, 3] <- NA
  wave <- random_wave(n, missing = 0, structural = 0)
  frames <- list(rbind(rate_rows(1:2), effects_frame("density")),
                 rbind(behaviour_rate_rows(1:2),
                       behaviour_rows(c("linear", "quad", "avGroup", "totGroup", "simAllNear"),
                                      parm = c(0, 0, 0, 0, 1)),
                       behaviour_rows(c("linear", "quad"), type = "endow"),
                       behaviour_rows("linear", type = "creation")))
  study <- local_behaviour_study(values, frames, waves = list(wave, wave, wave))
  observed <- targets(study$groups, study$model, study$frames)
  rows <- frames[[2]][-(1:2), ]
  for (p in 1:2) {
    B <- behaviour_period(values, p)
    expected <- c(B$distance * (1:2 == p),
                  mapply(expected_behaviour_statistic, rows$shortName, rows$type,
                         parm = rows$parm, MoreArgs = list(B = B)))
    expect_equal(observed[-(1:3), p], unname(expected), label = paste("period", p))
  }

  # Per-actor statistics (which the quadratic endowment effect has not).
  frames[[2]] <- frames[[2]][frames[[2]]$type != "endow" | frames[[2]]$shortName != "quad", ]
  study <- local_behaviour_study(values, frames, waves = list(wave, wave, wave))
  actors <- targets(study$groups, study$model, study$frames, actorStatistics = 1L)
  for (p in 1:2) {
    B <- behaviour_period(values, p)
    slots <- actors[[1]][[p + 1]]
    # Slot 1 is density; then linear, quad, ..., endowment and creation.
    expect_equal(slots[[2]], B$z)
    expect_equal(slots[[3]], B$z^2)
    expect_equal(slots[[4]], B$z * mean(B$z) * !B$miss)
    expect_equal(slots[[7]], -pmax(B$diff, 0))
    expect_equal(slots[[8]], pmax(-B$diff, 0))
  }
})

test_that("observed change contributions of behaviour effects mark impossible steps", {
  values <- cbind(c(1L, 2L, 3L, 5L, 4L, 2L), c(2L, 2L, 4L, 5L, 1L, 3L), c(1L, 3L, 4L, 4L, 2L, 5L))
  values[6, 1] <- NA
  frames <- list(rbind(behaviour_rate_rows(1:2),
                       behaviour_rows(c("linear", "quad"))))
  for (restriction in c("none", "uponly", "downonly")) {
    study <- local_behaviour_study(values, frames, fill = 4L,
                                   uponly = c(restriction == "uponly", FALSE),
                                   downonly = c(restriction == "downonly", FALSE))
    result <- targets(study$groups, study$model, study$frames, changeContributions = 1L)
    mean <- overall_mean(values)
    for (p in 1:2) {
      start <- values[, p]
      # Bounds are read on the stored values; the effects see 0 where the
      # start is missing.
      stored <- ifelse(is.na(start), 4L, start)
      seen <- ifelse(is.na(start), 0, start) - mean
      for (i in seq_len(nrow(values))) {
        down <- stored[i] > 1 && !(p == 1 && restriction == "uponly")
        up <- stored[i] < 5 && !(p == 1 && restriction == "downonly")
        expect_equal(result[[1]][[p]][[1]][[i]],
                     c(if (down) -1 else NaN, 0, if (up) 1 else NaN))
        expect_equal(result[[1]][[p]][[2]][[i]],
                     c(if (down) 1 - 2 * seen[i] else NaN, 0, if (up) 2 * seen[i] + 1 else NaN),
                     label = paste(restriction, "quad, period", p, "actor", i))
      }
    }
  }
})

test_that("a leaver's value is set back and nobody inactive changes", {
  withr::local_seed(36)
  n <- 8
  values <- cbind(random_values(n), random_values(n))
  # Actor 3 leaves early in the period; actor 6 is absent throughout.
  activity <- matrix(TRUE, n, 2)
  activity[6, ] <- FALSE
  activity[3, 2] <- FALSE
  events <- composition_change("actors", activity, type = 2L, period = 1L, actor = 3L,
                               time = 0.2)
  frames <- list(rbind(behaviour_rate_rows(1, 6), behaviour_rows("linear", initialValue = 0.5)))
  study <- local_behaviour_study(values, frames, events = list(events))
  changed <- integer(n)
  for (r in 1:30) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            returnDeps = 1L, returnChains = 1L)
    end <- simulated_values(result)
    expect_equal(end[c(3, 6)], values[c(3, 6), 1])
    egos <- vapply(result[[7]][[1]][[1]], `[[`, 0L, 4) + 1
    expect_false(6 %in% egos)
    changed <- changed + (end != values[, 1])
  }
  # The others do change (rate 6 each).
  expect_true(all(changed[-c(3, 6)] > 0))
})

test_that("a parameter that is not a number ends the call with an R error", {
  values <- cbind(c(1L, 2L, 3L, 4L, 5L), c(2L, 2L, 3L, 4L, 4L))
  frames <- list(rbind(behaviour_rate_rows(1, 3), behaviour_rows(c("linear", "quad"))))
  study <- local_behaviour_study(values, frames)
  for (bad in c(NaN, Inf, -Inf)) {
    for (scores in 0:1) {
      expect_error(forward_model(study$groups, study$model, study$frames, c(3, bad, 0),
                                 scores = scores),
                   paste0("updateParameters: theta: element 2 (effect 'linear' of variable ",
                          "'drink') is ", format(bad), "; parameters must be finite"),
                   fixed = TRUE, label = paste(bad, scores))
    }
  }
  # The session and the study go on.
  result <- forward_model(study$groups, study$model, study$frames, c(3, 0.2, 0), returnDeps = 1L)
  expect_true(all(simulated_values(result) %in% 1:5))
})

test_that("a conditional run on a behaviour variable ends at its target distance", {
  withr::local_seed(37)
  n <- 10
  values <- cbind(random_values(n), random_values(n))
  wave <- random_wave(n, missing = 0, structural = 0)
  frames <- list(rbind(rate_rows(1, initialValue = 2), effects_frame("density")),
                 rbind(behaviour_rate_rows(1, 1), behaviour_rows("linear", initialValue = 0.2)))
  study <- local_behaviour_study(values, frames, waves = list(wave, wave))
  forward_options(study$groups, study$model, conditionalVariable = "drink", targets = 7L)
  for (r in 1:5) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            returnDeps = 1L)
    end <- simulated_values(result, 2)
    expect_equal(sum(abs(end - values[, 1])), 7)
    expect_equal(result[[1]][3, 1], 7)
    expect_gt(result[[4]][1], 0)
  }
})
