# getTargets of the generic effects composed from one-network functions,
# recomputed from their definitions with dense matrix algebra. The waves
# have no missing or structural tie variables, so an evaluation statistic of
# a period is the sum, over the ties of the own network X observed at its
# end, of the composition's value for the tie: read on X itself, or on the
# other network W as observed at the start of the period. The centring
# averages are those of the variable over all its observations.

by_alter <- function(v) matrix(v, length(v), length(v), byrow = TRUE)
by_ego <- function(v) matrix(v, length(v), length(v))
gw <- function(K, alpha) {
  a <- alpha / 100
  exp(a) * (1 - (1 - exp(-a))^K)
}
jaccard <- function(common, sizes) {
  either <- outer(sizes, sizes, "+") - common
  ifelse(either > 0, common / either, 0)
}
inverse <- function(x) ifelse(x == 0, 0, 1 / x)
log0 <- function(x) ifelse(x == 0, 0, log(x))
mutual <- function(B) B * t(B)
# Per actor h, the ordered pairs i != k with i -> h -> k and no tie i -> k.
betweenness <- function(B) {
  open <- (1 - B) * (1 - diag(nrow(B)))
  vapply(seq_len(nrow(B)), function(h) sum(outer(B[, h], B[h, ]) * open), 1)
}
# Per ego, the actors other than the ego and its receivers that send a tie to
# one of its receivers.
co_senders <- function(B) {
  reached <- (B %*% t(B)) > 0
  diag(reached) <- FALSE
  rowSums(reached & B == 0)
}

# Each row: short name, parameter, whether it reads the other network, and
# the value of every tie (e, j) as a matrix, from the network B it reads and
# that variable's averages a (in, out, reciprocal).
generic_rows <- list(
  list("outAct_ego", 0, FALSE, function(B, a) by_ego(rowSums(B) - a$out)),
  list("outAct_ego", 2, FALSE, function(B, a) by_ego(sqrt(rowSums(B)) - sqrt(a$out))),
  list("outActMore_ego", 2, FALSE, function(B, a) by_ego(pmax(rowSums(B) - 2, 0))),
  list("outActSqrtMore_ego", 1, FALSE,
       function(B, a) by_ego(pmax(sqrt(rowSums(B)) - 1, 0))),
  list("outMore_ego", 3, FALSE, function(B, a) by_ego((rowSums(B) > 3) * 1)),
  list("inAct_ego", 2, FALSE, function(B, a) by_ego(sqrt(colSums(B)) - sqrt(a$"in"))),
  list("reciAct_ego", 0, FALSE, function(B, a) by_ego(rowSums(mutual(B)) - a$reciprocal)),
  list("divOut_ego", 0, FALSE, function(B, a) by_ego(inverse(rowSums(B)))),
  list("divIn_ego", 2, FALSE, function(B, a) by_ego(inverse(sqrt(colSums(B))))),
  list("inPop_dya", 0, FALSE, function(B, a) by_alter(colSums(B) - a$"in")),
  list("gwespFF", 50, FALSE, function(B, a) gw(B %*% B, 50)),
  list("gwesp", 0, FALSE, function(B, a) gw(B %*% B, 0)),
  list("gwespFB", 80, FALSE, function(B, a) gw(B %*% t(B), 80)),
  list("gwespBF", 80, FALSE, function(B, a) gw(t(B) %*% B, 80)),
  list("gwespBB", 80, FALSE, function(B, a) gw(t(B %*% B), 80)),
  list("gwespRR", 80, FALSE, function(B, a) gw(mutual(B) %*% mutual(B), 80)),
  list("Jin", 0, FALSE, function(B, a) jaccard(t(B) %*% B, colSums(B))),
  list("Jout", 0, FALSE, function(B, a) jaccard(B %*% t(B), rowSums(B))),
  list("transTrip.FR", 0, FALSE, function(B, a) B %*% mutual(B)),
  list("crprod", 0, TRUE, function(B, a) B),
  list("crprodRecip", 0, TRUE, function(B, a) t(B)),
  list("crprodMutual", 0, TRUE, function(B, a) mutual(B)),
  list("inPopIntn", 2, TRUE, function(B, a) by_alter(sqrt(colSums(B)) - sqrt(a$"in"))),
  list("inActIntn", 0, TRUE, function(B, a) by_ego(colSums(B) - a$"in")),
  list("crprodInActIntn", 0, TRUE, function(B, a) B * by_ego(colSums(B) - a$"in")),
  list("outPopIntn", 0, TRUE, function(B, a) by_alter(rowSums(B) - a$out)),
  list("outActIntn", 0, TRUE, function(B, a) by_ego(log0(rowSums(B)) - log(a$out))),
  list("divOutEgoIntn", 0, TRUE, function(B, a) by_ego(inverse(rowSums(B)))),
  list("divInEgoIntn", 0, TRUE, function(B, a) by_ego(inverse(colSums(B)))),
  list("divOutAltIntn", 2, TRUE, function(B, a) by_alter(inverse(sqrt(rowSums(B))))),
  list("divInAltIntn", 0, TRUE, function(B, a) by_alter(inverse(colSums(B)))),
  list("absOutDiffIntn", 0, TRUE,
       function(B, a) abs(by_alter(rowSums(B)) - by_ego(rowSums(B)))),
  list("avDegIntn", 1, TRUE, function(B, a) by_ego(rep(sum(B) / nrow(B) - 1, nrow(B)))),
  list("JinMix", 0, TRUE, function(B, a) jaccard(t(B) %*% B, colSums(B))),
  list("JoutMix", 0, TRUE, function(B, a) jaccard(B %*% t(B), rowSums(B))),
  list("gwespFFMix", 40, TRUE, function(B, a) gw(B %*% B, 40)),
  list("gwespFBMix", 40, TRUE, function(B, a) gw(B %*% t(B), 40)),
  list("gwespMix", 40, TRUE, function(B, a) gw(B %*% t(B), 40)),
  list("gwespBFMix", 40, TRUE, function(B, a) gw(t(B) %*% B, 40)),
  list("gwespBBMix", 40, TRUE, function(B, a) gw(t(B %*% B), 40)),
  list("gwespRRMix", 40, TRUE, function(B, a) gw(mutual(B) %*% mutual(B), 40)),
  list("both", 0, TRUE,
       function(B, a) by_alter(colSums(B) - a$"in") * by_ego(colSums(B) - a$"in")),
  list("betweenPop", 2, TRUE, function(B, a) by_alter(sqrt(betweenness(B)))),
  list("from", 2, TRUE, function(B, a) sqrt(B %*% t(B))),
  list("fromMutual", 0, TRUE, function(B, a) mutual(B) %*% mutual(B)),
  list("fromAny", 0, TRUE, function(B, a) (B %*% t(B) > 0) * 1),
  list("dist2OutInActIntn", 0, TRUE, function(B, a) by_ego(B %*% (colSums(B) - a$"in"))),
  list("nDist2ActIntn", 0, TRUE, function(B, a) by_ego(co_senders(B))),
  list("closure", 0, TRUE, function(B, a) B %*% B),
  list("cyClosure", 0, TRUE, function(B, a) t(B %*% B)),
  list("sharedIn", 0, TRUE, function(B, a) t(B) %*% B)
)

# The library's averages of a variable over all its waves.
averages <- function(waves) {
  n <- nrow(waves[[1]]$x)
  per_actor <- function(f) sum(vapply(waves, function(w) sum(f(w$x)), 1)) / (n * length(waves))
  list("in" = per_actor(identity), out = per_actor(identity),
       reciprocal = per_actor(mutual))
}

# The rows of the frames of the type, among the rows of all frames, which
# the targets list frame after frame.
rows_of_type <- function(frames, type) {
  unlist(lapply(frames, function(f) f$type == type))
}

generic_frame <- function(rows, type = "eval") {
  effects_frame(vapply(rows, `[[`, "", 1), type = type, parm = vapply(rows, `[[`, 1, 2),
                interaction1 = ifelse(vapply(rows, `[[`, TRUE, 3), "advice", ""))
}

test_that("generic statistics equal their definitions in dense matrix algebra", {
  withr::local_seed(81)
  for (replicate in 1:2) {
    study <- local_two_variables(8)
    waves <- study$waves
    frames <- list(rbind(rate_rows(1:2), generic_frame(generic_rows)),
                   rate_rows(1:2, name = "advice"))
    model <- local_model(study$groups, frames)
    actual <- targets(study$groups, model$model, model$frames)[rows_of_type(frames, "eval"), ]
    expected <- t(vapply(generic_rows, function(row) {
      vapply(1:2, function(p) {
        X <- waves$friendship[[p + 1]]$x
        read <- if (row[[3]]) "advice" else "friendship"
        B <- if (row[[3]]) waves$advice[[p]]$x else X
        sum(X * row[[4]](B, averages(waves[[read]])))
      }, 1)
    }, c(1, 1)))
    expect_equal(actual, expected, ignore_attr = TRUE)
    # Most statistics are not 0, so that a composition that gave nothing
    # would show.
    expect_gt(mean(expected != 0), 0.9)
  }
})

test_that("the forms for GMM read the other network at the end of the period", {
  withr::local_seed(82)
  study <- local_two_variables(7)
  waves <- study$waves
  gmm <- list(list("crprod_gmm", 0, TRUE), list("from_gmm", 2, TRUE),
              list("crprod", 0, TRUE))
  frames <- list(rbind(rate_rows(1:2), generic_frame(gmm, type = "gmm")),
                 rate_rows(1:2, name = "advice"))
  model <- local_model(study$groups, frames)
  actual <- targets(study$groups, model$model, model$frames)[rows_of_type(frames, "gmm"), ]
  expected <- t(vapply(1:2, function(p) {
    X <- waves$friendship[[p + 1]]$x
    W0 <- waves$advice[[p]]$x
    W1 <- waves$advice[[p + 1]]$x
    c(sum(X * W1), sum(X * sqrt(W1 %*% t(W1))), sum(X * W0))
  }, c(1, 1, 1)))
  expect_equal(unname(actual), t(expected))
})

test_that("generic effects refuse a missing other network and a negative gwesp weight", {
  withr::local_seed(83)
  study <- local_two_variables(5)
  cases <- list(
    list(effects_frame("crprod", interaction1 = "trust"), "Network 'trust' expected."),
    list(effects_frame("gwespFF", parm = -1),
         "Gwesp must have nonnegative internal effect parameter"))
  expect_target_errors(study$groups, cases)
  # The session goes on.
  frames <- list(rbind(rate_rows(1:2), effects_frame("crprod", interaction1 = "advice")),
                 rate_rows(1:2, name = "advice"))
  model <- local_model(study$groups, frames)
  actual <- targets(study$groups, model$model, model$frames)[rows_of_type(frames, "eval"), ]
  expect_equal(actual, vapply(1:2, function(p) {
    sum(study$waves$friendship[[p + 1]]$x * study$waves$advice[[p]]$x)
  }, 1))
})
