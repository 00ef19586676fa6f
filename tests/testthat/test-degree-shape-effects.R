# getTargets of the degree threshold, inverse degree, assortativity and
# isolate effects, recomputed with dense matrix algebra. The waves have no
# missing or structural tie variables, so the cleaned networks of a period
# are the observed ones.

shape_in <- function(B) colSums(B)
shape_out <- function(B) rowSums(B)

# The number of actors with in-degree at least t (and, when asked, no
# out-ties), held by the first actor.
shape_count <- function(t, no_out_ties) {
  function(B, p) {
    counted <- shape_in(B) >= t & !(no_out_ties & shape_out(B) > 0)
    c(sum(counted), rep(0, nrow(B) - 1))
  }
}

shape_g <- function(x, p) if (p == 2) sqrt(x) else x

# g(a(i)) times the sum of g(b(j)) over the ties i -> j.
shape_assortativity <- function(a, b) {
  function(B, p) shape_g(a(B), p) * (B %*% shape_g(b(B), p))[, 1]
}

# Per-ego statistics of each evaluation row on the network B, with p the
# internal parameter.
shape_rows <- list(
  list("outTrunc", 2, function(B, p) pmin(shape_out(B), p)),
  list("outTrunc2", 3, function(B, p) pmin(shape_out(B), p)),
  list("outMore", 2, function(B, p) pmax(shape_out(B) - p, 0)),
  list("outMore2", 1, function(B, p) pmax(shape_out(B) - p, 0)),
  list("outMore3", 3, function(B, p) pmax(shape_out(B) - p, 0)),
  list("outIso", 0, function(B, p) (shape_out(B) == 0) * 1),
  list("outThreshold", 2, function(B, p) (shape_out(B) > p) * 1),
  list("outThreshold2", 3, function(B, p) (shape_out(B) > p) * 1),
  list("outInv", 1, function(B, p) 1 / (shape_out(B) + p)),
  list("outInv", 3, function(B, p) 1 / (shape_out(B) + p)),
  list("outSqInv", 2, function(B, p) 1 / ((shape_out(B) + p) * (shape_out(B) + p + 1))),
  list("outOutAss", 0, shape_assortativity(shape_out, shape_out)),
  list("outOutAss", 2, shape_assortativity(shape_out, shape_out)),
  list("outInAss", 1, shape_assortativity(shape_out, shape_in)),
  list("outInAss", 2, shape_assortativity(shape_out, shape_in)),
  list("inOutAss", 0, shape_assortativity(shape_in, shape_out)),
  list("inOutAss", 2, shape_assortativity(shape_in, shape_out)),
  list("inInAss", 0, shape_assortativity(shape_in, shape_in)),
  list("inInAss", 2, shape_assortativity(shape_in, shape_in)),
  list("isolateNet", 0, function(B, p) (shape_in(B) == 0 & shape_out(B) == 0) * 1),
  list("isolatePop", 0,
       function(B, p) (B %*% (shape_in(B) == 1 & shape_out(B) == 0))[, 1]),
  list("inIsDegree", 0, function(B, p) (shape_in(B) == 0) * shape_out(B)),
  list("antiIso", 0, shape_count(1, TRUE)),
  list("antiInIso", 0, shape_count(1, FALSE)),
  list("antiInIso2", 0, shape_count(2, FALSE)),
  list("in2Plus", 0, shape_count(2, FALSE)),
  list("in3Plus", 0, shape_count(3, FALSE))
)

shape_frame <- function(rows, periods = 1:2) {
  rbind(rate_rows(periods),
        effects_frame(vapply(rows, `[[`, "", 1), parm = vapply(rows, `[[`, 1, 2)))
}

shape_actor_statistics <- function(rows, B) {
  lapply(rows, function(row) as.vector(row[[3]](B, row[[2]])))
}

test_that("degree shape statistics equal their dense definitions on the observed waves", {
  withr::local_seed(51)
  for (density in c(0.2, 0.45)) {
    waves <- list(lapply(1:3, function(i) {
      random_wave(9, density = density, missing = 0, structural = 0)
    }))
    groups <- local_network_groups(waves)
    model <- local_model(groups, list(shape_frame(shape_rows)))
    frame <- model$frames[[1]]
    periods <- lapply(1:2, function(p) period_networks(waves[[1]][[p]], waves[[1]][[p + 1]]))

    expected <- sapply(1:2, function(p) {
      C <- periods[[p]]$C
      c(ifelse(1:2 == p, sum(periods[[p]]$D), 0),
        vapply(shape_actor_statistics(shape_rows, C), sum, 1))
    })
    expect_equal(targets(groups, model$model, model$frames), expected)

    actors <- targets(groups, model$model, model$frames, actorStatistics = 1L)
    for (p in 1:2) {
      expect_equal(actors[[1]][[p + 1]], shape_actor_statistics(shape_rows, periods[[p]]$C))
    }
  }
})

test_that("change contributions at the start of a period are the changes of the statistic", {
  withr::local_seed(52)
  waves <- list(lapply(1:2, function(i) {
    random_wave(8, density = 0.3, missing = 0, structural = 0)
  }))
  groups <- local_network_groups(waves)
  # The forms whose contribution needs care: the sums kept per ego, the
  # raised in-degree of the alter, and the network-level count, whose
  # change is that of the total.
  rows <- shape_rows[vapply(shape_rows, function(row) {
    row[[1]] %in% c("outOutAss", "outInAss", "inInAss", "isolatePop", "outTrunc", "outInv",
                    "antiIso", "in2Plus")
  }, TRUE)]
  model <- local_model(groups, list(shape_frame(rows, 1)))
  slots <- targets(groups, model$model, model$frames, changeContributions = 1L)[[1]][[1]]
  X <- waves[[1]][[1]]$x
  n <- nrow(X)
  for (e in seq_along(rows)) {
    row <- rows[[e]]
    network_level <- row[[1]] %in% c("antiIso", "in2Plus")
    statistic <- function(B, i) {
      values <- row[[3]](B, row[[2]])
      if (network_level) sum(values) else values[i]
    }
    expected <- matrix(0, n, n)
    for (i in seq_len(n)) {
      for (j in seq_len(n)[-i]) {
        toggled <- X
        toggled[i, j] <- 1 - X[i, j]
        expected[i, j] <- statistic(toggled, i) - statistic(X, i)
      }
    }
    expect_equal(slots[[e]], lapply(seq_len(n), function(i) expected[i, ]), info = row[[1]])
  }
})
