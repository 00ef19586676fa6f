# getTargets of the degree popularity and activity effects, recomputed with
# dense matrix algebra. The waves have no missing or structural tie
# variables, so the cleaned networks of a period are the observed ones.

deg_in <- function(B) colSums(B)
deg_out <- function(B) rowSums(B)
deg_rec <- function(B) rowSums(B * t(B))
# A matrix over the ties (i, j) whose value depends on the alter j, resp. the
# ego i, only.
by_alter <- function(v) matrix(v, length(v), length(v), byrow = TRUE)
by_ego <- function(v) matrix(v, length(v), length(v))

# The centring value: the library's average degree over every observation of
# the group, in-degree and out-degree alike in a one-mode network. (The
# averages that the R side passes with the network are replaced by these.)
average_degree <- function(group) {
  sum(vapply(group, function(w) sum(w$x), 1)) / (nrow(group[[1]]$x) * length(group))
}

# Evaluation rows: the value of each tie (i, j) on the current network C,
# with S the observed start of the period and a the centring value.
degree_rows <- list(
  list("inPop", 0, function(C, S, a) by_alter(deg_in(C))),
  list("inPop.c", 0, function(C, S, a) by_alter(deg_in(C) - a)),
  list("inPopSqrt", 0, function(C, S, a) by_alter(sqrt(deg_in(C)))),
  list("outPop", 1, function(C, S, a) by_alter(deg_out(C))),
  list("outPop.c", 1, function(C, S, a) by_alter(deg_out(C) - a)),
  list("outPopSqrt", 1, function(C, S, a) by_alter(sqrt(deg_out(C)))),
  # An internal parameter of 0: the alter's out-degree at the start.
  list("outPop", 0, function(C, S, a) by_alter(deg_out(S))),
  list("outPopMore", 2, function(C, S, a) by_alter(pmax(deg_out(C) - 2, 0))),
  list("outPopSqrtMore", 2, function(C, S, a) by_alter(pmax(sqrt(deg_out(C)) - sqrt(2), 0))),
  list("outPopThreshold", 2, function(C, S, a) by_alter((deg_out(C) > 2) * 1)),
  list("reciPop", 0, function(C, S, a) by_alter(deg_rec(C))),
  list("reciPopSqrt", 0, function(C, S, a) by_alter(sqrt(deg_rec(C)))),
  list("inAct", 1, function(C, S, a) by_ego(deg_in(C))),
  list("inAct.c", 1, function(C, S, a) by_ego(deg_in(C) - a)),
  list("inActSqrt", 1, function(C, S, a) by_ego(sqrt(deg_in(C)))),
  list("inAct", 0, function(C, S, a) by_ego(deg_in(S))),
  list("outAct", 0, function(C, S, a) by_ego(deg_out(C))),
  list("outAct.c", 0, function(C, S, a) by_ego(deg_out(C) - a)),
  list("outActSqrt", 0, function(C, S, a) by_ego(sqrt(deg_out(C)))),
  list("reciAct", 0, function(C, S, a) by_ego(deg_rec(C))),
  list("reciAct", 2, function(C, S, a) by_ego(sqrt(deg_rec(C)))),
  list("degPlus", 0, function(C, S, a) by_alter(deg_in(C)) + by_ego(deg_out(C))),
  list("degPlus", 2, function(C, S, a) by_alter(sqrt(deg_in(C))) + by_ego(sqrt(deg_out(C)))),
  list("degPlus.c", 0, function(C, S, a) by_alter(deg_in(C)) + by_ego(deg_out(C)) - 2 * a),
  list("avDeg", 2, function(C, S, a) matrix(sum(C) / nrow(C) - 2, nrow(C), nrow(C)))
)

# Endowment and creation rows of the activity classes: each lost or gained
# tie counts a value of its sender on the observed start S.
sender_rows <- list(
  list("inAct", 1, function(S, a) deg_in(S)),
  list("inAct.c", 1, function(S, a) deg_in(S) - a),
  list("inActSqrt", 1, function(S, a) sqrt(deg_in(S))),
  list("outAct", 0, function(S, a) deg_out(S)),
  list("outAct.c", 0, function(S, a) deg_out(S) - a),
  list("outActSqrt", 0, function(S, a) sqrt(deg_out(S))),
  list("degPlus", 0, function(S, a) 2 * deg_in(S)),
  list("degPlus", 2, function(S, a) sqrt(deg_in(S))),
  list("degPlus.c", 0, function(S, a) 2 * deg_in(S) - 2 * a)
)

rows_frame <- function(rows, type) {
  effects_frame(vapply(rows, `[[`, "", 1), type = type, parm = vapply(rows, `[[`, 1, 2))
}

degree_frame <- function() {
  rbind(rate_rows(1:2), rate_rows(1, group = 2L),
        rows_frame(degree_rows, "eval"),
        rows_frame(sender_rows, "endow"), rows_frame(sender_rows, "creation"),
        # A class without an endowment override: its statistic reads the
        # network that the calculator binds (the start, resp. the end).
        effects_frame(rep("inPop.c", 2), type = c("endow", "creation")))
}

# Per labelled row (evaluation, endowment, creation) the per-sender values of
# the period P of a group with centring value a; endowment values are not
# negated.
degree_actor_statistics <- function(P, a) {
  S <- P$X0
  c(lapply(degree_rows, function(row) rowSums(row[[3]](P$C, S, a) * P$C)),
    lapply(sender_rows, function(row) rowSums(P$lost) * row[[3]](S, a)),
    lapply(sender_rows, function(row) rowSums(P$gained) * row[[3]](S, a)),
    list(rowSums((by_alter(deg_in(P$LS)) - a) * P$lost),
         rowSums((by_alter(deg_in(P$C)) - a) * P$gained)))
}

# Two groups of different density, so that each has its own centring value.
degree_waves <- function() {
  list(lapply(1:3, function(i) random_wave(8, density = 0.35, missing = 0, structural = 0)),
       lapply(1:2, function(i) random_wave(6, density = 0.6, missing = 0, structural = 0)))
}

degree_periods <- function(waves) {
  periods <- list()
  for (g in seq_along(waves)) {
    for (p in seq_len(length(waves[[g]]) - 1)) {
      periods[[length(periods) + 1]] <- list(
        group = g, period = p, a = average_degree(waves[[g]]),
        P = period_networks(waves[[g]][[p]], waves[[g]][[p + 1]]))
    }
  }
  periods
}

test_that("degree statistics equal their dense definitions on the observed waves", {
  withr::local_seed(31)
  for (replicate in 1:2) {
    waves <- degree_waves()
    groups <- local_network_groups(waves)
    model <- local_model(groups, list(degree_frame()))
    frame <- model$frames[[1]]
    labelled <- frame$type %in% c("eval", "endow", "creation")
    periods <- degree_periods(waves)

    expected <- sapply(periods, function(period) {
      rate <- frame$group == period$group & frame$period == period$period
      values <- vapply(degree_actor_statistics(period$P, period$a), sum, 1)
      sign <- ifelse(frame$type[labelled] == "endow", -1, 1)
      column <- numeric(nrow(frame))
      column[frame$type == "rate"] <- ifelse(rate[frame$type == "rate"], sum(period$P$D), 0)
      column[labelled] <- sign * values
      column
    })
    expect_gt(length(unique(vapply(periods, `[[`, 1, "a"))), 1)
    expect_equal(targets(groups, model$model, model$frames), expected)

    # Per-actor values at the end of each period add up to the same
    # statistics, the endowment overrides included.
    actors <- targets(groups, model$model, model$frames, actorStatistics = 1L)
    for (period in periods) {
      expect_equal(actors[[period$group]][[period$period + 1]],
                   degree_actor_statistics(period$P, period$a))
    }
  }
})

test_that("change contributions at the start of a period follow the degrees", {
  withr::local_seed(32)
  waves <- list(lapply(1:2, function(i) random_wave(7, missing = 0, structural = 0)))
  groups <- local_network_groups(waves)
  frame <- rbind(rate_rows(1),
                 effects_frame(c("inPop", "outAct.c", "reciAct", "avDeg"), parm = c(0, 0, 2, 1)))
  model <- local_model(groups, list(frame))
  slots <- targets(groups, model$model, model$frames, changeContributions = 1L)[[1]][[1]]
  X <- waves[[1]][[1]]$x
  n <- nrow(X)
  a <- average_degree(waves[[1]])
  # The change of each ego's statistic when its tie to the alter is toggled,
  # signed as the calculator reports it: negative where the tie exists.
  ego_statistics <- list(
    function(B) rowSums(by_alter(deg_in(B)) * B),
    function(B) deg_out(B) * (deg_out(B) - a),
    function(B) deg_out(B) * sqrt(deg_rec(B)),
    function(B) deg_out(B) * (sum(B) / n - 1)
  )
  for (e in seq_along(ego_statistics)) {
    expected <- matrix(0, n, n)
    for (i in seq_len(n)) {
      for (j in seq_len(n)[-i]) {
        toggled <- X
        toggled[i, j] <- 1 - X[i, j]
        expected[i, j] <- ego_statistics[[e]](toggled)[i] - ego_statistics[[e]](X)[i]
      }
    }
    expect_equal(slots[[e]], lapply(seq_len(n), function(i) expected[i, ]))
  }
})
