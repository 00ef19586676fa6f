# A one-mode group of 50,000 actors with a few ties: past the size at which
# the number of tie variables, n (n - 1), no longer fits in an int.

# The waves of the group as edge lists (ego, alter, value), with the tie
# variable 3 -> 4 missing at both observations.
large_waves <- function(n) {
  list(list(ties = rbind(c(1, 2, 1), c(2, 1, 1), c(3, 1, 1), c(n, 7, 1), c(12345, n - 1, 1),
                         c(n - 1, 12345, 1))),
       list(ties = rbind(c(1, 2, 1), c(1, 3, 1), c(3, 1, 1), c(n, 7, 1), c(9, 10, 1),
                         c(10, 9, 1), c(12345, n - 1, 1))))
}

test_that("a group of 50,000 actors with a few ties has the statistics of its definitions", {
  withr::local_seed(50)
  n <- 50000L
  waves <- large_waves(n)
  groups <- local_groups(2L, list(actor_sets(actors = n)))
  observe <- function(w) net_observation(w$ties, missing = list(c(3, 4, 1)))
  lv("OneMode", groups, list(list(one_mode_network("friendship", lapply(waves, observe)))))
  names <- c("density", "recip", "transTrip", "inPop", "outAct")
  frame <- rbind(rate_rows(1, initialValue = 0.0005),
                 effects_frame(names, initialValue = c(-2, 1, 0, 0, 0)))
  model <- local_model(groups, list(frame))

  # Isolates add nothing to these statistics: the actors with ties stand for
  # the group, and the dense definitions apply to them.
  actors <- sort(unique(unlist(lapply(waves, function(w) w$ties[, 1:2]))))
  small <- lapply(waves, function(w) {
    x <- matrix(0, length(actors), length(actors))
    x[cbind(match(w$ties[, 1], actors), match(w$ties[, 2], actors))] <- w$ties[, 3]
    x[match(3, actors), match(4, actors)] <- NA
    list(x = x, s = matrix(FALSE, length(actors), length(actors)))
  })
  P <- period_networks(small[[1]], small[[2]])
  degree <- list(inPop = function(C) sum(colSums(C)^2), outAct = function(C) sum(rowSums(C)^2))
  expected <- c(sum(P$D), vapply(names, function(name) {
    if (name %in% names(degree)) degree[[name]](P$C) else expected_statistic(name, "eval", P)
  }, 1))
  result <- targets(groups, model$model, model$frames)
  expect_equal(result[, 1], unname(expected))

  # A simulated period, measured on the network it returns.
  result <- forward_model(groups, model$model, model$frames, initial_theta(list(frame)),
                          returnDeps = 1L)
  edges <- result[[6]][[1]][[1]][[1]]
  key <- function(i, j) paste(i, j)
  start <- key(waves[[1]]$ties[, 1], waves[[1]]$ties[, 2])
  end <- key(edges[, 1], edges[, 2])
  changed <- length(union(setdiff(start, end), setdiff(end, start)))
  expect_equal(result[[1]][1:3, 1],
               c(changed, nrow(edges), sum(key(edges[, 2], edges[, 1]) %in% end)))
  expect_equal(result[[1]][5:6, 1],
               c(sum(table(edges[, 2])^2), sum(table(edges[, 1])^2)))
})
