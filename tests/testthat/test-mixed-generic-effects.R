# getTargets and forwardModel of the generic effects composed from functions
# of two networks, recomputed from their definitions in plain R. An
# evaluation statistic of a period sums, over the ties of the own network X
# observed at the end of the period, the value of the tie: read on X itself
# and on the other networks as observed at the start of the period (the
# forms for GMM on the other networks at the end). The waves have no
# missing or structural tie variables; the attribute and the dyadic
# covariates have missing values, which only the forms with a statistic of
# their own leave out.

mutual <- function(B) B * t(B)
either <- function(B) pmax(B, t(B))
# Counts in square roots near a parameter of 2, as indicators near 3.
counted <- function(C, p) {
  if (abs(p - 2) < 0.001) sqrt(C) else if (abs(p - 3) < 0.001) (C >= 1) * 1 else C
}
per_ego <- function(v, m) matrix(v, length(v), m)
per_alter <- function(v, n) matrix(v, n, length(v), byrow = TRUE)
# Each ego's row divided by its entry of by where that is positive.
divide <- function(x, by) x / ifelse(by > 0, by, 1)
no_diagonal <- function(S) {
  diag(S) <- 0
  S
}

# The library's degree averages of a network variable over all its waves.
degree_averages <- function(waves) {
  x <- lapply(waves, `[[`, "x")
  n <- nrow(x[[1]])
  m <- ncol(x[[1]])
  total <- sum(vapply(x, sum, 1))
  list(out = total / (n * length(x)), "in" = total / (m * length(x)),
       squared_in = sum(vapply(x, function(w) sum(colSums(w)^2), 1)) / (m * length(x)),
       m = m)
}

# The dyadic weights of the partners h that ego e shares with k in W, for
# every e and k: w by ego (parameters 1, 3, 4, 6), by partner (2, 3, 5, 6),
# square roots of the sums from 4 to 6; the partner k = e left out.
shared_weights <- function(W, w, p) {
  n <- nrow(W)
  by_ego <- p %in% c(1, 3, 4, 6)
  by_partner <- p %in% c(2, 3, 5, 6)
  E <- outer(seq_len(n), seq_len(n), Vectorize(function(e, k) {
    sum(W[e, ] * W[k, ] * (if (by_ego) w[e, ] else 1) * (if (by_partner) w[k, ] else 1))
  }))
  if (p >= 4 && p <= 6) E <- sqrt(E)
  no_diagonal(E)
}

# Per short name, the matrix of the values of the ties (e, j) from the
# study's view r of the period: X the own network, W the first interaction
# network at the start (W1 at the end), Z the second interaction network,
# the averages aX and aW of X and W, the attribute a and the dyadic weights
# w (all pairs) and wk (missing pairs 0).
mixed_values <- list(
  to = function(r, p) counted(r$W %*% r$X, p),
  to_gmm = function(r, p) counted(r$W1 %*% r$X, p),
  toBack = function(r, p) counted(t(r$W) %*% r$X, p),
  toRecip = function(r, p) counted(mutual(r$W) %*% r$X, p),
  mixedInXW = function(r, p) counted(t(r$X) %*% r$W, p),
  cl.XWX1 = function(r, p) r$X %*% r$W,
  cl.XWX2 = function(r, p) r$X %*% t(r$W),
  cl.XWX = function(r, p) r$X %*% (r$W + t(r$W)),
  transTrip.EE = function(r, p) mutual(r$X) %*% either(r$X),
  transTrip.FE = function(r, p) r$X %*% either(r$X),
  WWX.EE = function(r, p) mutual(r$W) %*% either(r$W),
  WWX.FR = function(r, p) r$W %*% mutual(r$W),
  WXX.FE = function(r, p) r$W %*% either(r$X),
  WXX.ER = function(r, p) mutual(r$W) %*% mutual(r$X),
  XWX.FE = function(r, p) r$X %*% either(r$W),
  XWX.ER = function(r, p) mutual(r$X) %*% mutual(r$W),
  outOutActIntn = function(r, p) {
    f <- if (p >= 2) sqrt else identity
    per_ego(r$W %*% (f(rowSums(r$X)) - f(r$aX$out)), ncol(r$X))
  },
  outOutAvIntn = function(r, p) {
    f <- if (p >= 2) sqrt else identity
    per_ego(divide(r$W %*% (f(rowSums(r$X)) - f(r$aX$out)), rowSums(r$W)), ncol(r$X))
  },
  outOutDist2ActIntn = function(r, p) {
    g <- if (p >= 2) sqrt else identity
    per_ego(no_diagonal(g(r$W %*% t(r$W))) %*% (rowSums(r$X) - r$aX$out), ncol(r$X))
  },
  avAlt.2M.tot = function(r, p) {
    g <- if (p >= 2) sqrt else identity
    G <- no_diagonal(g(r$W %*% t(r$W)))
    per_ego(divide(G %*% (rowSums(r$X) - r$aX$out), rowSums(G)), ncol(r$X))
  },
  inPopOutW = function(r, p) {
    f <- if (p %in% c(2, 4)) sqrt else identity
    centre <- if (p >= 3) f(r$aW$out) else 0
    d <- f(rowSums(r$W)) - centre
    per_alter(colSums(r$X * d), nrow(r$X)) - r$X * d
  },
  sharedTo = function(r, p) {
    f <- if (p %in% c(2, 4)) sqrt else identity
    a <- r$aW
    centre <- if (p >= 3) f((a$squared_in - a$"in") / (a$m - 1)) else 0
    no_diagonal(f(r$W %*% t(r$W)) - centre) %*% r$X
  },
  avAlt.2M.tie = function(r, p) {
    f <- if (p == 2) sqrt else identity
    G <- no_diagonal(f(r$W %*% t(r$W)))
    divide(G %*% r$X, rowSums(G))
  },
  sharedToU = function(r, p) shared_weights(r$W, r$w, p) %*% r$X,
  avAltU.2M.tie = function(r, p) {
    E <- shared_weights(r$W, r$w, p)
    total <- rowSums(E)
    (E %*% r$X) / ifelse(total != 0, total, 1)
  },
  from.w.ind = function(r, p) {
    d <- colSums(r$Z)
    f <- if (p == 2) sqrt(d) else if (p == -1) 1 / (d + 1) else d
    r$W %*% (f * t(r$W))
  },
  doubleOutAct = function(r, p) {
    both <- rowSums(r$X * r$W)
    r$W * (if (p >= 2) sqrt(both) else both)
  },
  toU = function(r, p) (r$X * r$wk) %*% r$W
)

# The closures: ego -> h in W and h -> j in X (WX) or the other way round
# (XW), counting h whose attribute equals the ego's (same) or not, h with a
# missing value left out; homogeneous and jump forms where the ego's and the
# alter's values are equal or not; 0 where either is missing.
closure <- function(wx, same, form = "") function(r, p) {
  a <- r$a
  first <- if (wx) r$W else r$X
  second <- if (wx) r$X else r$W
  equal <- abs(outer(a$x, a$x, "-")) < 1e-6
  values <- (first * 0)
  for (e in seq_len(nrow(first))) {
    h <- a$keep & (equal[e, ] == same)
    values[e, ] <- colSums(first[e, ] * h * second)
  }
  if (form == "hom") values <- values * equal
  if (form == "jump") values <- values * !equal
  values * outer(a$keep, a$keep)
}
mixed_values$sameWXClosure <- closure(TRUE, TRUE)
mixed_values$diffWXClosure <- closure(TRUE, FALSE)
mixed_values$homWXClosure <- closure(TRUE, TRUE, "hom")
mixed_values$jumpWXClosure <- closure(TRUE, TRUE, "jump")
mixed_values$sameXWClosure <- closure(FALSE, TRUE)
mixed_values$diffXWClosure <- closure(FALSE, FALSE)

# A study of friendship and advice among n actors, member and visit from
# the actors to m clubs, over three waves; the attribute age with missing
# values, and the dyadic covariates dist (with missing pairs) and close
# (nonnegative, for square roots of weight sums).
local_mixed_study <- function(n, m, drink = NULL, env = parent.frame()) {
  wave <- function(density, one_mode = TRUE) {
    random_wave(n, if (one_mode) n else m, density = density, missing = 0, structural = 0,
                one_mode = one_mode)
  }
  waves <- list(friendship = lapply(1:3, function(i) wave(0.35)),
                advice = lapply(1:3, function(i) wave(0.4)),
                member = lapply(1:3, function(i) wave(0.4, FALSE)),
                visit = lapply(1:3, function(i) wave(0.5, FALSE)))
  groups <- local_groups(3, list(actor_sets(actors = n, clubs = m)), env = env)
  two_mode <- function(name) {
    bipartite_network(name, lapply(waves[[name]], wave_observation, one_mode = FALSE),
                      node_set = c("actors", "clubs"))
  }
  lv("OneMode", groups, list(list(
    one_mode_network("friendship", lapply(waves$friendship, wave_observation)),
    one_mode_network("advice", lapply(waves$advice, wave_observation)))))
  lv("Bipartite", groups, list(list(two_mode("member"), two_mode("visit"))))
  age <- sample(c(1, 2, 2, 3), n, replace = TRUE)
  age[c(2, n - 1)] <- NA
  lv("ConstantCovariates", groups, list(list(constant_covariate("age", age))))
  if (!is.null(drink)) {
    lv("Behavior", groups, list(list(behaviour_variable("drink", drink, fill = 3L))))
  }
  dist <- matrix(sample(c(-1.5, 0.5, 1, 2), n * n, replace = TRUE) * rbinom(n * n, 1, 0.7), n, n)
  dist[matrix(runif(n * n), n, n) < 0.15] <- NA
  close <- matrix(sample(c(0, 1, 2), n * n, replace = TRUE), n, n)
  lv("DyadicCovariates", groups, list(list(
    dyadic_covariate("dist", dyadic_pair(dist, fill = 1.5), mean = 0.4),
    dyadic_covariate("close", close, mean = 0))))
  stored <- dist
  stored[is.na(dist)] <- 1.5
  weights <- list(dist = list(w = stored - 0.4, wk = ifelse(is.na(dist), 0, dist - 0.4)),
                  close = list(w = close, wk = close))
  averages <- lapply(waves, degree_averages)
  # What the rows read in period p, with the own network at the end X.
  view <- function(p, own, first, second, covariate, X = waves[[own]][[p + 1]]$x) {
    other <- function(name) if (name == own) X else waves[[name]][[p]]$x
    list(X = X, W = other(first), W1 = waves[[first]][[p + 1]]$x,
         Z = if (second %in% names(waves)) other(second) else NULL,
         aX = averages[[own]], aW = averages[[first]],
         a = list(x = ifelse(is.na(age), 0, age), keep = !is.na(age)),
         w = weights[[covariate]]$w, wk = weights[[covariate]]$wk)
  }
  list(groups = groups, waves = waves, view = view)
}

# Rows: short name, parameter, own network, first and second interaction
# names; the dyadic covariate for the weights where the second name is not
# one. rows[[k]]$type "gmm" for the forms on the second state.
mixed_row <- function(shortName, parm, own = "friendship", first = "advice", second = "",
                      type = "eval") {
  list(shortName = shortName, parm = parm, own = own, first = first, second = second,
       type = type)
}

one_mode_rows <- c(
  lapply(c(0, 2, 3), function(p) mixed_row("to", p)),
  list(mixed_row("toBack", 2), mixed_row("toRecip", 3), mixed_row("mixedInXW", 0),
       mixed_row("mixedInXW", 2)),
  lapply(c("cl.XWX1", "cl.XWX2", "cl.XWX", "transTrip.EE", "transTrip.FE", "WWX.EE",
           "WWX.FR", "WXX.FE", "WXX.ER", "XWX.FE", "XWX.ER"), mixed_row, parm = 0),
  list(mixed_row("outOutActIntn", 1), mixed_row("outOutActIntn", 2),
       mixed_row("outOutAvIntn", 2), mixed_row("outOutDist2ActIntn", 1),
       mixed_row("outOutDist2ActIntn", 2), mixed_row("avAlt.2M.tot", 2)),
  lapply(1:4, function(p) mixed_row("inPopOutW", p)),
  lapply(1:4, function(p) mixed_row("sharedTo", p)),
  list(mixed_row("avAlt.2M.tie", 1), mixed_row("avAlt.2M.tie", 2)),
  lapply(c(0, 1, 2, 3, 7), function(p) mixed_row("sharedToU", p, second = "dist")),
  list(mixed_row("sharedToU", 4, second = "close"), mixed_row("sharedToU", 6, second = "close"),
       mixed_row("avAltU.2M.tie", 3, second = "dist"),
       mixed_row("avAltU.2M.tie", 5, second = "close")),
  lapply(c(0, 2, -1), function(p) mixed_row("from.w.ind", p, second = "friendship")),
  list(mixed_row("doubleOutAct", 0), mixed_row("doubleOutAct", 2),
       mixed_row("toU", 0, second = "dist")),
  lapply(c("sameWXClosure", "diffWXClosure", "homWXClosure", "jumpWXClosure",
           "sameXWClosure", "diffXWClosure"), mixed_row, parm = 0, second = "age"))

# A two-mode own network with one-mode advice, and one-mode friendship with
# two-mode member.
mixed_two_mode_rows <- c(
  lapply(c(0, 2), function(p) mixed_row("to", p, own = "member")),
  list(mixed_row("toBack", 0, own = "member"), mixed_row("toRecip", 0, own = "member"),
       mixed_row("outOutActIntn", 2, own = "member"),
       mixed_row("outOutAvIntn", 1, own = "member"),
       mixed_row("outOutDist2ActIntn", 1, own = "member"),
       mixed_row("avAlt.2M.tot", 2, own = "member"),
       mixed_row("inPopOutW", 3, own = "member"),
       mixed_row("sharedTo", 3, own = "member"),
       mixed_row("avAlt.2M.tie", 1, own = "member"),
       mixed_row("sharedToU", 2, own = "member", second = "dist"),
       mixed_row("doubleOutAct", 0, own = "member", first = "visit"),
       mixed_row("doubleOutAct", 2, own = "member", first = "visit"),
       mixed_row("sharedTo", 1, first = "member"),
       mixed_row("sharedTo", 4, first = "member"),
       mixed_row("avAlt.2M.tie", 2, first = "member"),
       mixed_row("outOutDist2ActIntn", 2, first = "member")))

gmm_rows <- list(mixed_row("to_gmm", 0, type = "gmm"), mixed_row("to_gmm", 2, type = "gmm"),
                 mixed_row("to", 0, type = "gmm"))

# One frame per network variable: its rates and its rows.
mixed_frames <- function(rows) {
  lapply(c("friendship", "advice", "member", "visit"), function(name) {
    mine <- Filter(function(row) row$own == name, rows)
    net_type <- if (name %in% c("member", "visit")) "bipartite" else "oneMode"
    frame <- rate_rows(1:2, name = name, netType = net_type)
    if (length(mine) == 0) return(frame)
    field <- function(f, type) vapply(mine, `[[`, type, f)
    rbind(frame, effects_frame(field("shortName", ""), name = name, netType = net_type,
                               type = field("type", ""), parm = field("parm", 1),
                               interaction1 = field("first", ""),
                               interaction2 = field("second", "")))
  })
}

# The statistics of the rows in the order of the frames, per period.
expected_mixed <- function(study, rows) {
  order <- unlist(lapply(c("friendship", "advice", "member", "visit"), function(name) {
    which(vapply(rows, function(row) row$own == name, TRUE))
  }))
  vapply(1:2, function(p) {
    vapply(rows[order], function(row) {
      covariate <- if (row$second %in% c("dist", "close")) row$second else "dist"
      r <- study$view(p, row$own, row$first, row$second, covariate)
      sum(r$X * mixed_values[[row$shortName]](r, row$parm))
    }, 1)
  }, numeric(length(rows)))
}

expect_mixed_targets <- function(rows, seed) {
  withr::local_seed(seed)
  study <- local_mixed_study(9, 5)
  frames <- mixed_frames(rows)
  model <- local_model(study$groups, frames)
  rates <- unlist(lapply(frames, function(f) f$type == "rate"))
  actual <- targets(study$groups, model$model, model$frames)[!rates, , drop = FALSE]
  expected <- expected_mixed(study, rows)
  labels <- vapply(rows, function(row) {
    sprintf("%s %g (%s, %s, %s)", row$shortName, row$parm, row$own, row$first, row$second)
  }, "")
  for (k in seq_len(nrow(expected))) {
    expect_equal(actual[k, ], expected[k, ], tolerance = 1e-10, label = labels[k])
  }
  # Nearly every statistic differs from 0, so that a composition that gave
  # nothing would show.
  expect_gt(mean(expected != 0), 0.85)
}

test_that("statistics of two one-mode networks equal their definitions in plain R", {
  expect_mixed_targets(one_mode_rows, seed = 231)
  expect_mixed_targets(one_mode_rows, seed = 232)
})

test_that("statistics of a one-mode with a two-mode network equal their definitions", {
  expect_mixed_targets(mixed_two_mode_rows, seed = 233)
})

test_that("the forms for GMM read both networks at the end of the period", {
  expect_mixed_targets(gmm_rows, seed = 234)
})

test_that("compositions of two networks refuse what they cannot read, with an R error", {
  withr::local_seed(235)
  study <- local_mixed_study(6, 3)
  cases <- list(
    list(mixed_row("avAlt.2M.tie", 3), "sharedTo_Av can only have parameters 1 or 2"),
    list(mixed_row("doubleOutAct", 0, own = "member", first = "advice"),
         "doubleOutAct cannot be used for two-mode networks with different second modes."),
    list(mixed_row("toU", 0, second = "trust"), "Dyadic covariate variable 'trust' expected."),
    list(mixed_row("to", 0, first = "trust"), "Network 'trust' expected."),
    list(mixed_row("sharedToU", 1, first = "member", second = "dist"),
         "Networks combined with dyadic covariate of incorrect second dimension."))
  for (case in cases) {
    frames <- mixed_frames(list(case[[1]]))
    model <- local_model(study$groups, frames)
    expect_error(expect_output(targets(study$groups, model$model, model$frames), case[[2]],
                               fixed = TRUE),
                 "the library ended with an exception")
  }
  # The session goes on.
  frames <- mixed_frames(list(mixed_row("to", 0)))
  model <- local_model(study$groups, frames)
  expect_length(targets(study$groups, model$model, model$frames), 2 * 9)
})

test_that("a model of two networks and a behaviour: targets, and simulated statistics of its returned state", {
  withr::local_seed(236)
  n <- 10
  drink <- cbind(random_values(n), random_values(n), random_values(n))
  drink[c(4, 15)] <- NA
  study <- local_mixed_study(n, 4, drink = drink)
  rows <- list(mixed_row("to", 0), mixed_row("doubleOutAct", 0), mixed_row("sharedTo", 1),
               mixed_row("cl.XWX", 0), mixed_row("sameWXClosure", 0, second = "age"),
               mixed_row("toU", 0, second = "dist"))
  frames <- mixed_frames(rows)
  frames[[1]] <- rbind(frames[[1]][1:2, ], effects_frame("density", initialValue = -1.2),
                       frames[[1]][-(1:2), ])
  frames[[1]]$initialValue[-(1:3)] <- 0.15
  frames[[1]]$initialValue[1:2] <- 2
  behaviour <- effects_frame(c("linear", "FFDeg", "outdegMixedPop"), name = "drink",
                             netType = "behavior", interaction1 = "friendship",
                             interaction2 = "advice", initialValue = c(0.1, 0.2, -0.1))
  frames[[5]] <- rbind(behaviour_rate_rows(1:2, 2), behaviour)
  model <- local_model(study$groups, frames)
  theta <- initial_theta(frames)
  network_rows <- which(unlist(lapply(frames, function(f) f$name == "friendship" &
                                                         f$type == "eval")))[-1]
  behaviour_rows <- which(unlist(lapply(frames, function(f) f$name == "drink" &
                                                           f$type == "eval")))
  # The statistics of the rows with the own network at the end X and the
  # behaviour values at the end.
  expected_statistics <- function(p, X, values) {
    network <- vapply(rows, function(row) {
      covariate <- if (row$second %in% c("dist", "close")) row$second else "dist"
      v <- study$view(p, row$own, row$first, row$second, covariate, X = X)
      sum(X * mixed_values[[row$shortName]](v, row$parm))
    }, 1)
    # The behaviour statistics read both networks observed at the start.
    F0 <- study$waves$friendship[[p]]$x
    A0 <- study$waves$advice[[p]]$x
    z <- behaviour_period(drink, p, current = values)$z
    list(network = network,
         behaviour = c(sum(z), sum(rowSums(F0 * A0) * z), sum(drop(F0 %*% colSums(A0)) * z)))
  }
  observed <- targets(study$groups, model$model, model$frames)
  for (p in 1:2) {
    expected <- expected_statistics(p, study$waves$friendship[[p + 1]]$x, drink[, p + 1])
    expect_equal(observed[network_rows, p], expected$network, label = paste("targets", p))
    expect_equal(observed[behaviour_rows, p], expected$behaviour, label = paste("targets", p))
    expect_gt(sum(expected$network != 0) + sum(expected$behaviour != 0), 7)
  }
  for (r in 1:3) {
    result <- forward_model(study$groups, model$model, model$frames, theta, returnDeps = 1L)
    for (p in 1:2) {
      X <- edge_adjacency(result[[6]][[1]][[1]][[p]], n)
      values <- result[[6]][[1]][[5]][[p]]
      expect_true(all(values %in% 1:5))
      # The simulated own network is read with the other networks observed
      # at the start of the period.
      expected <- expected_statistics(p, X, values)
      expect_equal(result[[1]][network_rows, p], expected$network,
                   label = paste("network statistics, run", r, "period", p))
      expect_equal(result[[1]][behaviour_rows, p], expected$behaviour,
                   label = paste("behaviour statistics, run", r, "period", p))
    }
  }
})
