# getTargets of the balance, structural equivalence, betweenness and
# distance-two effects, recomputed with dense matrix algebra. The directed
# waves have missing tie variables (and no structural ones): the statistics
# measure the cleaned current network and leave out every third actor whose
# tie variable is missing at the start or at the end of the period.

# The groups of the waves, one one-mode network per group with its symmetric
# flag and its balance and structural means.
local_balance_groups <- function(waves, symmetric, means, env = parent.frame()) {
  sizes <- vapply(waves, function(w) nrow(w[[1]]$x), 1L)
  groups <- local_groups(lengths(waves),
                         lapply(sizes, function(n) actor_sets(actors = n)), env = env)
  lv("OneMode", groups, lapply(seq_along(waves), function(g) {
    list(one_mode_network("friendship", lapply(waves[[g]], wave_observation),
                          symmetric = symmetric[g], balmean = means[[g]][1],
                          structmean = means[[g]][2]))
  }))
  groups
}

# 1 where the tie variable is observed at both ends of the period, 0 on the
# diagonal (so that the ego and the alter are never third actors).
observed_both <- function(w0, w1) {
  V <- (!is.na(w0$x) & !is.na(w1$x)) * 1
  diag(V) <- 0
  V
}

# Per pair (i, j): over the h with V[i, h] V[j, h], the mean less the
# disagreement |B[i, h] - B[j, h]|.
similarity_weights <- function(B, V, mean) {
  BV <- B * V
  mean * V %*% t(V) - (BV %*% t(V) + V %*% t(BV) - 2 * BV %*% t(BV))
}

# The per-ego statistics of each effect on the network B with the
# observed-both mask V, the means and the symmetric flag.
balance_statistics <- list(
  balance = function(B, V, means, sym) rowSums(similarity_weights(B, V, means[1]) * B),
  inStructEq = function(B, V, means, sym) {
    rowSums(similarity_weights(t(B), t(V), means[2]) * B)
  },
  # i -> j counts the h -> i with no tie h -> j observed at both ends.
  between = function(B, V, means, sym) rowSums((t(B) %*% ((1 - B) * V)) * B),
  nbrDist2 = function(B, V, means, sym) {
    rowSums((B %*% B >= 1) * (1 - B) * V) / (if (sym) 2 else 1)
  },
  nbrDist2twice = function(B, V, means, sym) {
    rowSums((B %*% B >= 2) * (1 - B) * V) / (if (sym) 2 else 1)
  }
)
balance_names <- names(balance_statistics)

balance_frame <- function() {
  rbind(rate_rows(1:2), rate_rows(1, group = 2L), effects_frame(balance_names))
}

test_that("balance-family statistics equal their dense definitions with missing ties", {
  withr::local_seed(71)
  means <- list(c(0.37, 0.61), c(0.23, 0.44))
  symmetric <- c(FALSE, TRUE)
  for (replicate in 1:2) {
    waves <- list(lapply(1:3, function(i) random_wave(8, density = 0.35, missing = 0.1,
                                                     structural = 0)),
                  lapply(1:2, function(i) symmetric_wave(6)))
    groups <- local_balance_groups(waves, symmetric, means)
    model <- local_model(groups, list(balance_frame()))
    frame <- model$frames[[1]]
    labelled <- frame$type == "eval"

    periods <- list()
    for (g in seq_along(waves)) {
      for (p in seq_len(length(waves[[g]]) - 1)) {
        w0 <- waves[[g]][[p]]
        w1 <- waves[[g]][[p + 1]]
        C <- period_networks(w0, w1)$C
        V <- observed_both(w0, w1)
        periods[[length(periods) + 1]] <- list(
          group = g, period = p, D = sum(period_networks(w0, w1)$D),
          actors = lapply(balance_statistics, function(f) f(C, V, means[[g]], symmetric[g])))
      }
    }
    expect_gt(sum(is.na(unlist(lapply(waves[[1]], `[[`, "x")))), 0)

    expected <- sapply(periods, function(period) {
      column <- numeric(nrow(frame))
      rate <- frame$type == "rate"
      column[rate] <- ifelse(frame$group[rate] == period$group &
                               frame$period[rate] == period$period, period$D, 0)
      column[labelled] <- vapply(period$actors, sum, 1)
      column
    })
    expect_equal(targets(groups, model$model, model$frames), expected)

    actors <- targets(groups, model$model, model$frames, actorStatistics = 1L)
    for (period in periods) {
      expect_equal(actors[[period$group]][[period$period + 1]], unname(period$actors))
    }
  }
})

test_that("change contributions are the changes of the ego's statistic", {
  withr::local_seed(72)
  waves <- list(lapply(1:2, function(i) random_wave(7, density = 0.4, missing = 0,
                                                   structural = 0)))
  means <- c(0.37, 0.61)
  groups <- local_balance_groups(waves, FALSE, list(means))
  model <- local_model(groups, list(rbind(rate_rows(1), effects_frame(balance_names))))
  slots <- targets(groups, model$model, model$frames, changeContributions = 1L)[[1]][[1]]
  X <- waves[[1]][[1]]$x
  n <- nrow(X)
  V <- matrix(1, n, n)
  diag(V) <- 0
  for (e in seq_along(balance_names)) {
    statistic <- function(B) balance_statistics[[e]](B, V, means, FALSE)
    expected <- matrix(0, n, n)
    for (i in seq_len(n)) {
      for (j in seq_len(n)[-i]) {
        toggled <- X
        toggled[i, j] <- 1 - X[i, j]
        expected[i, j] <- statistic(toggled)[i] - statistic(X)[i]
      }
    }
    expect_equal(slots[[e]], lapply(seq_len(n), function(i) expected[i, ]),
                 info = balance_names[e])
  }
})

test_that("distance-two endowment and creation need per-actor statistics", {
  withr::local_seed(73)
  waves <- list(lapply(1:2, function(i) random_wave(8, density = 0.35, missing = 0.1,
                                                   structural = 0)))
  groups <- local_balance_groups(waves, FALSE, list(c(0, 0)))
  for (type in c("endow", "creation")) {
    model <- local_model(groups, list(rbind(rate_rows(1),
                                            effects_frame("nbrDist2", type = type))))
    expect_error(
      expect_output(targets(groups, model$model, model$frames),
                    "Endowment effect not supported for distance 2 effects."),
      "the library ended with an exception", info = type)

    # With per-actor statistics the interface's form counts on the lost or
    # gained ties, leaving out the ego's ties missing at either end.
    P <- period_networks(waves[[1]][[1]], waves[[1]][[2]])
    B <- if (type == "endow") P$lost else P$gained
    V <- observed_both(waves[[1]][[1]], waves[[1]][[2]])
    actors <- targets(groups, model$model, model$frames, actorStatistics = 1L)
    expect_equal(actors[[1]][[2]], list(balance_statistics$nbrDist2(B, V, NULL, FALSE)),
                 info = type)
  }
})
