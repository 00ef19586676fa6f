# getTargets of the four-cycle, dense-triad and shared-partner effects,
# recomputed with dense matrix algebra. The waves have no missing or
# structural tie variables, so the cleaned network of a period is the
# observed end.

off_diagonal <- function(S) S[row(S) != col(S)]

# Four-cycles: pairs of senders times pairs of receivers they share.
cycle_count <- function(B) {
  S <- B %*% t(B)
  sum(choose(S[upper.tri(S)], 2))
}

# With root: per tie, half the root of the three-paths i -> a <- b -> j
# (b != i, a != j) that it closes.
cycle_root <- function(B) {
  T3 <- B %*% t(B) %*% B - rowSums(B) * B - t(colSums(B) * t(B)) + B
  sum(B * sqrt(pmax(T3, 0))) / 2
}

# Dense triads: per triad with at least q of its six ties, its tie count.
dense_triads <- function(B, q) {
  U <- B + t(B)
  total <- 0
  for (tri in combn(nrow(B), 3, simplify = FALSE)) {
    ties <- U[tri[1], tri[2]] + U[tri[1], tri[3]] + U[tri[2], tri[3]]
    if (ties >= q) total <- total + ties
  }
  total
}

gw_weight <- function(c, alpha) {
  a <- alpha / 100
  exp(a) * (1 - (1 - exp(-a))^c)
}

gwdsp <- function(shared, alpha) sum(gw_weight(off_diagonal(shared), alpha))

one_mode_rows <- list(
  list("cycle4", 1, cycle_count),
  list("sharedPop", 1, cycle_count),
  list("cycle4", 2, cycle_root),
  list("denseTriads", 5, function(B) dense_triads(B, 5)),
  # All six ties: six times the complete triads, from the mutual ties alone.
  list("denseTriads", 6, function(B) {
    M <- B * t(B)
    sum(diag(M %*% M %*% M))
  }),
  list("gwdspFF", 0, function(B) gwdsp(B %*% B, 0)),
  list("gwdspFF", 69, function(B) gwdsp(B %*% B, 69)),
  list("gwdspFB", 69, function(B) gwdsp(B %*% t(B), 69))
)

two_mode_rows <- list(
  list("cycle4", 1, cycle_count),
  list("sharedPop", 2, cycle_root),
  list("gwdspFB", 0, function(B) gwdsp(B %*% t(B), 0)),
  list("gwdspFB", 150, function(B) gwdsp(B %*% t(B), 150))
)

rows_frame <- function(rows, name, netType) {
  effects_frame(vapply(rows, `[[`, "", 1), name = name, netType = netType,
                parm = vapply(rows, `[[`, 1, 2))
}

expected_targets <- function(waves, rows) {
  sapply(seq_len(length(waves) - 1), function(p) {
    P <- period_networks(waves[[p]], waves[[p + 1]])
    rate <- ifelse(seq_len(length(waves) - 1) == p, sum(P$D), 0)
    c(rate, vapply(rows, function(row) row[[3]](P$C), 1))
  })
}

test_that("cycle statistics of a one-mode network equal their dense definitions", {
  withr::local_seed(114)
  waves <- lapply(1:3, function(i) random_wave(8, density = 0.6, missing = 0, structural = 0))
  groups <- local_network_groups(list(waves))
  model <- local_model(groups, list(rbind(rate_rows(1:2),
                                          rows_frame(one_mode_rows, "friendship", "oneMode"))))
  expected <- expected_targets(waves, one_mode_rows)
  # Dense enough waves that no statistic is 0 in every period.
  expect_true(all(rowSums(expected[-(1:2), ]) > 0))
  expect_equal(targets(groups, model$model, model$frames), expected)
})

test_that("cycle statistics of a two-mode network equal their dense definitions", {
  withr::local_seed(115)
  waves <- lapply(1:3, function(i) random_wave(7, 5, density = 0.5, missing = 0,
                                               structural = 0, one_mode = FALSE))
  groups <- local_groups(3, list(actor_sets(senders = 7, receivers = 5)))
  lv("Bipartite", groups, list(list(bipartite_network(
    "member", lapply(waves, wave_observation, one_mode = FALSE)))))
  model <- local_model(groups, list(rbind(
    rate_rows(1:2, name = "member", netType = "bipartite"),
    rows_frame(two_mode_rows, "member", "bipartite"))))
  expected <- expected_targets(waves, two_mode_rows)
  expect_true(all(rowSums(expected[-(1:2), ]) > 0))
  expect_equal(targets(groups, model$model, model$frames), expected)
})
