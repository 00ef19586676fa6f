# getTargets of the two-network effects, recomputed with dense matrix
# algebra. The waves have no missing or structural tie variables, so the
# cleaned network of a period is the observed one at its end; the second
# network is read as observed at the start of the period.

# Contacts h in W (h != i) sharing an out-neighbour with i in X, summed over
# the egos.
only_two_path <- function(X, W) {
  shared <- (X %*% t(X)) > 0
  diag(shared) <- FALSE
  sum(W * shared)
}

# Each tie i -> j with i => j counts the D(j) double senders to j (or their
# square root): summed over the egos, sum of D f(D).
double_in_pop <- function(X, W, root) {
  D <- colSums(X * W)
  sum(D * (if (root) sqrt(D) else D))
}

# The evaluation rows of each variable with the statistic of a period, from
# the observations of the own network at the end (X1) and of the second one
# at the start (W0).
pair_rows <- function(name, second) {
  list(list(name, second, "toAny", 0, function(X1, W0) only_two_path(X1, W0)),
       list(name, second, "doubleInPop", 0, function(X1, W0) double_in_pop(X1, W0, FALSE)),
       list(name, second, "doubleInPop", 2, function(X1, W0) double_in_pop(X1, W0, TRUE)))
}

rows_frame <- function(rows, netType) {
  effects_frame(vapply(rows, `[[`, "", 3), name = vapply(rows, `[[`, "", 1),
                interaction1 = vapply(rows, `[[`, "", 2), parm = vapply(rows, `[[`, 1, 4),
                netType = netType)
}

# The evaluation rows among the rows of all frames, which the targets list
# frame after frame.
eval_rows <- function(frames) {
  unlist(lapply(frames, function(f) f$type == "eval"))
}

# The evaluation statistics of the rows over the periods of the waves, a
# named list of wave lists per variable.
expected_rows <- function(rows, waves) {
  periods <- length(waves[[1]]) - 1
  t(sapply(rows, function(row) {
    vapply(seq_len(periods), function(p) {
      row[[5]](waves[[row[[1]]]][[p + 1]]$x, waves[[row[[2]]]][[p]]$x)
    }, 1)
  }))
}

test_that("two-network statistics of one-mode networks equal their dense definitions", {
  withr::local_seed(61)
  for (replicate in 1:2) {
    waves <- list(
      friendship = lapply(1:3, function(i) random_wave(8, density = 0.3, missing = 0,
                                                      structural = 0)),
      advice = lapply(1:3, function(i) random_wave(8, density = 0.45, missing = 0,
                                                  structural = 0)))
    groups <- local_groups(3, list(actor_sets(actors = 8)))
    lv("OneMode", groups, list(list(
      one_mode_network("friendship", lapply(waves$friendship, wave_observation)),
      one_mode_network("advice", lapply(waves$advice, wave_observation)))))
    # Both directions of the pair, so that each network is once the second.
    rows <- c(pair_rows("friendship", "advice"), pair_rows("advice", "friendship"))
    frames <- list(rbind(rate_rows(1:2), rows_frame(rows[1:3], "oneMode")),
                   rbind(rate_rows(1:2, name = "advice"), rows_frame(rows[4:6], "oneMode")))
    model <- local_model(groups, frames)
    actual <- targets(groups, model$model, model$frames)[eval_rows(frames), ]
    expected <- expected_rows(rows, waves)
    expect_gt(min(expected), 0)
    expect_equal(actual, expected)
  }
})

test_that("two-network statistics of a two-mode network equal their dense definitions", {
  withr::local_seed(62)
  n <- 7
  m <- 4
  waves <- list(
    member = lapply(1:3, function(i) random_wave(n, m, density = 0.4, missing = 0,
                                                structural = 0, one_mode = FALSE)),
    visit = lapply(1:3, function(i) random_wave(n, m, density = 0.5, missing = 0,
                                               structural = 0, one_mode = FALSE)),
    advice = lapply(1:3, function(i) random_wave(n, density = 0.4, missing = 0,
                                                structural = 0)))
  groups <- local_groups(3, list(actor_sets(actors = n, clubs = m)))
  two_mode <- function(name) {
    bipartite_network(name, lapply(waves[[name]], wave_observation, one_mode = FALSE),
                      node_set = c("actors", "clubs"))
  }
  lv("OneMode", groups, list(list(
    one_mode_network("advice", lapply(waves$advice, wave_observation)))))
  lv("Bipartite", groups, list(list(two_mode("member"), two_mode("visit"))))
  # Shared clubs among advice contacts; double senders of both kinds of tie
  # to a club.
  rows <- pair_rows("member", "visit")[2:3]
  rows <- c(list(list("member", "advice", "toAny", 0, only_two_path)), rows)
  frames <- list(rate_rows(1:2, name = "advice"),
                 rbind(rate_rows(1:2, name = "member", netType = "bipartite"),
                       rows_frame(rows, "bipartite")),
                 rate_rows(1:2, name = "visit", netType = "bipartite"))
  model <- local_model(groups, frames)
  actual <- targets(groups, model$model, model$frames)[eval_rows(frames), ]
  expected <- expected_rows(rows, waves)
  expect_gt(min(expected), 0)
  expect_equal(actual, expected)
})

test_that("change contributions at the start of a period follow the ego statistics", {
  withr::local_seed(63)
  n <- 7
  waves <- list(
    friendship = lapply(1:2, function(i) random_wave(n, density = 0.4, missing = 0,
                                                    structural = 0)),
    advice = lapply(1:2, function(i) random_wave(n, density = 0.5, missing = 0,
                                                structural = 0)))
  groups <- local_groups(2, list(actor_sets(actors = n)))
  lv("OneMode", groups, list(list(
    one_mode_network("friendship", lapply(waves$friendship, wave_observation)),
    one_mode_network("advice", lapply(waves$advice, wave_observation)))))
  frames <- list(rbind(rate_rows(1), rows_frame(pair_rows("friendship", "advice"), "oneMode")),
                 rate_rows(1, name = "advice"))
  model <- local_model(groups, frames)
  slots <- targets(groups, model$model, model$frames, changeContributions = 1L)[[1]][[1]]
  # Contributions are asked at the start of the period: both networks as
  # observed then.
  X <- waves$friendship[[1]]$x
  W <- waves$advice[[1]]$x
  by_alter <- function(v) matrix(v, length(v), length(v), byrow = TRUE)
  in_pop <- function(B, root) {
    D <- colSums(B * W)
    rowSums(B * W * by_alter(if (root) sqrt(D) else D))
  }
  ego_statistics <- list(
    function(B) {
      shared <- (B %*% t(B)) > 0
      diag(shared) <- FALSE
      rowSums(W * shared)
    },
    function(B) in_pop(B, FALSE),
    function(B) in_pop(B, TRUE))
  # The change of each ego's statistic when its tie to the alter is toggled,
  # signed as the calculator reports it: negative where the tie exists.
  for (e in seq_along(ego_statistics)) {
    expected <- matrix(0, n, n)
    for (i in seq_len(n)) {
      for (j in seq_len(n)[-i]) {
        toggled <- X
        toggled[i, j] <- 1 - X[i, j]
        expected[i, j] <- ego_statistics[[e]](toggled)[i] - ego_statistics[[e]](X)[i]
      }
    }
    expect_gt(sum(expected != 0), n)
    expect_equal(slots[[e]], lapply(seq_len(n), function(i) expected[i, ]))
  }
})
