# getTargets of the dyadic-covariate effects, recomputed with dense matrix
# algebra. The waves have no missing or structural tie variables, so the
# cleaned network of a period is the observed end; the covariates have
# missing pairs, which the statistics leave out.

# A random covariate matrix with non-zero diagonal and negative values, NA
# for a missing pair.
random_dyadic <- function(n, m = n, density = 0.4, missing = 0.15) {
  x <- matrix(sample(c(-1.5, 0.5, 1, 2, 3), n * m, replace = TRUE) * rbinom(n * m, 1, density),
              n, m)
  x[matrix(runif(n * m), n, m) < missing] <- NA
  x
}

# The covariate as the statistics see it: W the stored values with missing
# pairs 0, V the centred values with missing pairs 0.
dyadic_view <- function(x, mean) {
  keep <- !is.na(x)
  W <- x
  W[!keep] <- 0
  list(W = W, V = (W - mean) * keep)
}

zero_diagonal <- function(W) {
  diag(W) <- 0
  W
}

# Per short name the matrix of tie values over all (i, j) on the network C
# and the covariate view d; a statistic sums it over the ties of C. A step
# from an actor to itself is no step of a closure (zero_diagonal).
dyadic_tie_values <- list(
  X = function(C, d) d$V,
  XRecip = function(C, d) t(C) * d$V,
  WWX = function(C, d) d$W %*% d$W,
  cyWWX = function(C, d) t(d$W %*% d$W),
  InWWX = function(C, d) t(d$W) %*% d$W,
  OutWWX = function(C, d) d$W %*% t(d$W),
  WXX = function(C, d) zero_diagonal(d$W) %*% C,
  XWX = function(C, d) C %*% zero_diagonal(d$W),
  XWX1 = function(C, d) C %*% zero_diagonal(d$W),
  XWX2 = function(C, d) C %*% zero_diagonal(d$W),
  # Triangles h -> i -> j closed by w(h, j), counted for ego i.
  XXW = function(C, d) t(C) %*% d$W
)
dyadic_names <- names(dyadic_tie_values)

test_that("dyadic-covariate statistics of a one-mode network equal their dense definitions", {
  withr::local_seed(215)
  n <- 8
  waves <- lapply(1:3, function(i) random_wave(n, density = 0.4, missing = 0, structural = 0))
  constant <- random_dyadic(n)
  changing <- lapply(1:3, function(i) random_dyadic(n))
  groups <- local_groups(3, list(actor_sets(actors = n)))
  # Missing pairs keep a stored value, which the statistics must not count.
  lv("DyadicCovariates", groups, list(list(
    dyadic_covariate("W", dyadic_pair(constant, fill = 1.5), mean = 0.3))))
  lv("ChangingDyadicCovariates", groups, list(list(
    changing_dyadic_covariate("V", lapply(changing, dyadic_pair, fill = 2), mean = 0.6))))
  lv("OneMode", groups, list(list(one_mode_network("friendship",
                                                   lapply(waves, wave_observation)))))
  covariates <- rep(c("W", "V"), each = length(dyadic_names))
  frame <- rbind(rate_rows(1:2),
                 effects_frame(rep(dyadic_names, 2), interaction1 = covariates))
  model <- local_model(groups, list(frame))

  expected <- sapply(1:2, function(p) {
    C <- period_networks(waves[[p]], waves[[p + 1]])$C
    # The changing covariate of period p is its observation p.
    views <- list(W = dyadic_view(constant, 0.3), V = dyadic_view(changing[[p]], 0.6))
    statistics <- mapply(function(name, covariate) {
      sum(C * dyadic_tie_values[[name]](C, views[[covariate]]))
    }, rep(dyadic_names, 2), covariates)
    c(ifelse(1:2 == p, sum(period_networks(waves[[p]], waves[[p + 1]])$D), 0), statistics)
  })
  expect_true(all(rowSums(abs(expected)) > 0))
  expect_equal(targets(groups, model$model, model$frames), unname(expected))
})

test_that("dyadic-covariate statistics of a two-mode network equal their dense definitions", {
  withr::local_seed(216)
  n <- 6
  m <- 9
  waves <- lapply(1:2, function(i) random_wave(n, m, density = 0.4, missing = 0,
                                               structural = 0, one_mode = FALSE))
  covariates <- list(Wsr = random_dyadic(n, m), Wss = random_dyadic(n), Wrr = random_dyadic(m))
  sets <- list(Wsr = c("senders", "receivers"), Wss = "senders", Wrr = "receivers")
  groups <- local_groups(2, list(actor_sets(senders = n, receivers = m)))
  lv("DyadicCovariates", groups, list(lapply(names(covariates), function(name) {
    dyadic_covariate(name, covariates[[name]], node_set = sets[[name]], mean = 0.25)
  })))
  lv("Bipartite", groups, list(list(bipartite_network(
    "member", lapply(waves, wave_observation, one_mode = FALSE)))))
  rows <- list(c("X", "Wsr"), c("WXX", "Wss"), c("XWX", "Wrr"), c("XWX1", "Wrr"),
               c("XWX2", "Wrr"))
  frame <- rbind(rate_rows(1, name = "member", netType = "bipartite"),
                 effects_frame(vapply(rows, `[`, "", 1), name = "member", netType = "bipartite",
                               interaction1 = vapply(rows, `[`, "", 2)))
  model <- local_model(groups, list(frame))

  P <- period_networks(waves[[1]], waves[[2]])
  statistics <- vapply(rows, function(row) {
    sum(P$C * dyadic_tie_values[[row[1]]](P$C, dyadic_view(covariates[[row[2]]], 0.25)))
  }, 1)
  expect_true(all(statistics != 0))
  expect_equal(targets(groups, model$model, model$frames)[, 1], c(sum(P$D), statistics))
})

test_that("change contributions at the start of a period are changes of the statistic", {
  withr::local_seed(217)
  n <- 7
  waves <- lapply(1:2, function(i) random_wave(n, density = 0.45, missing = 0, structural = 0))
  # Without missing pairs: contributions and statistics see the same values.
  constant <- random_dyadic(n, missing = 0)
  groups <- local_groups(2, list(actor_sets(actors = n)))
  lv("DyadicCovariates", groups, list(list(dyadic_covariate("W", constant, mean = 0.3))))
  lv("OneMode", groups, list(list(one_mode_network("friendship",
                                                   lapply(waves, wave_observation)))))
  # XWX1 and XWX2 are left out: each gives only a part of the change.
  names <- setdiff(dyadic_names, c("XWX1", "XWX2"))
  frame <- rbind(rate_rows(1), effects_frame(names, interaction1 = "W"))
  model <- local_model(groups, list(frame))
  slots <- targets(groups, model$model, model$frames, changeContributions = 1L)[[1]][[1]]
  X <- waves[[1]]$x
  view <- dyadic_view(constant, 0.3)
  for (e in seq_along(names)) {
    # The contributions of XXW price the triangles of every ego that the tie
    # closes or starts: the change of the whole network's statistic.
    whole <- names[e] == "XXW"
    statistic <- function(B, i) {
      s <- rowSums(B * dyadic_tie_values[[names[e]]](B, view))
      if (whole) sum(s) else s[i]
    }
    expected <- matrix(0, n, n)
    for (i in seq_len(n)) {
      for (j in seq_len(n)[-i]) {
        toggled <- X
        toggled[i, j] <- 1 - X[i, j]
        expected[i, j] <- statistic(toggled, i) - statistic(X, i)
      }
    }
    expect_equal(slots[[e]], lapply(seq_len(n), function(i) expected[i, ]), info = names[e])
  }
})
