# getTargets of the generic effects that read actor attributes, recomputed
# from their definitions in plain R. An evaluation statistic of a period sums,
# over the ties of friendship observed at the end of the period, the value of
# the tie as the statistic reads it: missing attribute values left out, and
# in the forms conditional on an attribute 0 where the ego or the alter is
# missing. The functions read friendship itself, or advice (the first
# interaction name) as observed at the start of the period.

eq <- function(a, b) abs(a - b) < 1e-6
differ <- function(a, b) abs(a - b) > 1e-6
# Rounding halves away from zero.
rnd <- function(x) sign(x) * floor(abs(x) + 0.5)

# The matrix of f(e, j) over all egos and alters.
pairs <- function(n, f) {
  outer(seq_len(n), seq_len(n), Vectorize(f))
}

# An attribute as the statistics of a period read it: x its values
# (behaviour values centred), raw as stored, keep the not-missing flags,
# mean the value of actors without alters, and the similarity on the range
# of the observed values.
attribute_at <- function(view, raw, observed, simMean, mean = base::mean(observed, na.rm = TRUE)) {
  range <- diff(range(observed, na.rm = TRUE))
  list(x = view$x, raw = raw, keep = !view$miss, mean = mean,
       sim = function(a, b) 1 - abs(a - b) / range - simMean)
}

# The attribute over the alters (out-alters or in-alters) of actor i in the
# network N, missing ones left out.
alters_of <- function(N, v, i, out) {
  h <- which((if (out) N[i, ] else N[, i]) != 0)
  counted <- h[v$keep[h]]
  total <- sum(v$x[counted])
  list(total = total, degree = length(h), missing = length(h) > 0 && length(counted) == 0,
       average = if (length(counted) > 0) total / length(counted) else v$mean)
}

# Sums of the attribute over ties: of the alter's (pop) or the ego's (act)
# in-ties or out-ties; 0 for a missing alter.
degree_sum <- function(N, v, p, in_ties, of_ego) {
  kx <- v$keep * v$x
  sums <- if (in_ties) colSums(N * kx) else as.vector(N %*% kx)
  if (p >= 2) sums <- sqrt(sums)
  n <- nrow(N)
  per_pair <- if (of_ego) matrix(sums, n, n) else matrix(sums, n, n, byrow = TRUE)
  per_pair * matrix(v$keep, n, n, byrow = TRUE)
}

# In-ties of the alter from actors of the ego's value (same) or not; the
# ego counted as if it sent the tie; by the parameter divided by the size of
# the ego's category (same) or of the others, and square-rooted.
in_ties <- function(N, v, p, same, count_ego, ego_only = FALSE) {
  n <- nrow(N)
  category <- rnd(v$raw)
  size <- vapply(category, function(c) sum(category == c), 1)
  pairs(n, function(e, j) {
    a <- if (ego_only) e else j
    if (!v$keep[e]) return(0)
    x <- sum(N[, a] != 0 & v$keep & eq(v$x, v$x[e]) == same)
    if (same && count_ego && N[e, a] == 0) x <- x + 1
    if (p > 2) x <- if (same) x / size[e] else if (n - size[e] > 0) x / (n - size[e]) else 0
    if (p == 2 || p == 4) sqrt(x) else x
  })
}

out_ties <- function(N, v, p, ego_only) {
  pairs(nrow(N), function(e, j) {
    a <- if (ego_only) e else j
    x <- if (v$keep[e]) sum(N[a, ] != 0 & v$keep & eq(v$x, v$x[e])) else 0
    if (p == 2) sqrt(x) else x
  })
}

# Third actors h of the ego and the alter in N under a condition on h;
# missing alters and h left out unless the function reads no attribute.
stars <- function(N, v, condition, ego_out, alter_out, exclude = TRUE) {
  keep <- v$keep | !exclude
  pairs(nrow(N), function(e, j) {
    if (!keep[j]) return(0)
    by_ego <- if (ego_out) N[e, ] else N[, e]
    by_alter <- if (alter_out) N[j, ] else N[, j]
    sum(by_ego != 0 & by_alter != 0 & keep & condition(v$x, e, j))
  })
}

same_as_ego <- function(x, e, j) eq(x, x[e])
other_than_ego <- function(x, e, j) !eq(x, x[e])
unlike_ego <- function(x, e, j) differ(x, x[e])
unlike_both <- function(x, e, j) differ(x, x[e]) & differ(x, x[j])
anyone <- function(x, e, j) TRUE

alter_average <- function(N, v, p, total) {
  pairs(nrow(N), function(e, j) {
    s <- alters_of(N, v, j, TRUE)
    if (s$missing) return(0)
    b <- if (total) s$total else s$average
    if (p != 2 || N[j, e] != 1) return(b)
    if (s$degree < 2) return(v$mean)
    if (total) b - v$x[e] else (b * s$degree - v$x[e]) / (s$degree - 1)
  })
}

in_alter_average <- function(N, v, total) {
  pairs(nrow(N), function(e, j) {
    s <- alters_of(N, v, j, FALSE)
    if (s$missing) return(0)
    b <- if (total) s$total else s$average
    if (N[e, j] != 1) return(b)
    if (total) return(b - v$x[e])
    if (s$degree < 2) v$mean else (b * s$degree - v$x[e]) / (s$degree - 1)
  })
}

average_similarity <- function(N, v) {
  pairs(nrow(N), function(e, j) {
    se <- alters_of(N, v, e, TRUE)
    sj <- alters_of(N, v, j, TRUE)
    if (se$missing || sj$missing) 0 else v$sim(se$average, sj$average)
  })
}

ego_similarity <- function(N, v, out) {
  pairs(nrow(N), function(e, j) {
    s <- alters_of(N, v, j, out)
    if (s$missing) return(0)
    if ((if (out) N[j, e] else N[e, j]) > 0) {
      s$degree <- s$degree - 1
      s$total <- s$total - v$x[e]
    }
    v$sim(v$x[e], if (s$degree <= 0) v$mean else s$total / s$degree)
  })
}

ego_share <- function(N, v, p, out) {
  pairs(nrow(N), function(e, j) {
    h <- which((if (out) N[j, ] else N[, j]) != 0)
    if (length(h) == 0 || !v$keep[e]) return(0)
    h <- h[h != e & v$keep[h]]
    matches <- sum(v$x[h] == v$x[e])
    if (rnd(p) == 0) (matches > 0) * 1 else if (length(h) > 0) matches / length(h) else 0
  })
}

# The two-attribute functions: v1 read at the ego, v2 at the alter.
same_categories <- function(N, v1, v2, p) {
  pairs(nrow(N), function(e, j) {
    (v1$keep[e] && v2$keep[j] && rnd(v1$raw[e]) == v2$raw[j] && rnd(v2$raw[j]) > 0) * 1
  })
}

category_ties <- function(N, v1, v2, p) {
  c1 <- rnd(v1$raw)
  c2 <- rnd(v2$raw)
  pairs(nrow(N), function(e, j) {
    if (!v1$keep[e] || c1[e] <= 0 || c2[j] < 1) return(0)
    x <- sum(N[c1 == c1[e] & v1$keep, c2 == c2[j] & v2$keep] != 0)
    if (p >= 3) x <- x / (sum(c1 == c1[e]) * sum(c2 == c2[j]))
    if (p == 2 || p == 4) sqrt(x) else x
  })
}

# Each row: short name, parameter, what it reads ("own": friendship and the
# attribute as first interaction name; "other": advice and the attribute as
# second; "two": two attributes on friendship), the form ("hom" where ego
# and alter have equal values, "jump" where they differ, "plain", or "" for
# none) and the statistic's value of each tie (e, j) as a matrix, from the
# network N it reads, the attribute v (or v1, v2) and the parameter p.
own <- function(name, p, f, form = "") list(name, p, "own", form, f)
other <- function(name, p, f, form = "") list(name, p, "other", form, f)
two <- function(name, p, f) list(name, p, "two", "", f)
covariate_generic_rows <- list(
  own("inPopX", 0, function(N, v, p) degree_sum(N, v, p, TRUE, FALSE)),
  own("outPopX", 1, function(N, v, p) degree_sum(N, v, p, FALSE, FALSE)),
  own("inActX", 0, function(N, v, p) degree_sum(N, v, p, TRUE, TRUE)),
  own("outActX", 0, function(N, v, p) degree_sum(N, v, p, FALSE, TRUE)),
  other("inPopIntnX", 0, function(N, v, p) degree_sum(N, v, p, TRUE, FALSE)),
  other("inActIntnX", 0, function(N, v, p) degree_sum(N, v, p, TRUE, TRUE)),
  other("outPopIntnX", 0, function(N, v, p) degree_sum(N, v, p, FALSE, FALSE)),
  other("outActIntnX", 0, function(N, v, p) degree_sum(N, v, p, FALSE, TRUE)),
  own("sameXInPop", 0, function(N, v, p) in_ties(N, v, p, TRUE, TRUE)),
  own("diffXInPop", 2, function(N, v, p) in_ties(N, v, p, FALSE, TRUE)),
  other("sameXInPopIntn", 1, function(N, v, p) in_ties(N, v, p, TRUE, FALSE)),
  other("sameXInActIntn", 2, function(N, v, p) in_ties(N, v, p, TRUE, FALSE, TRUE)),
  other("sameXOutPopIntn", 2, function(N, v, p) out_ties(N, v, p, FALSE)),
  other("sameXOutActIntn", 0, function(N, v, p) out_ties(N, v, p, TRUE)),
  other("covNetNet", 0, function(N, v, p) stars(N, v, anyone, TRUE, TRUE, FALSE), "hom"),
  other("homCovNetNet", 0, function(N, v, p) stars(N, v, same_as_ego, TRUE, TRUE), "hom"),
  other("contrastCovNetNet", 0, function(N, v, p) stars(N, v, unlike_ego, TRUE, TRUE), "hom"),
  other("allDifCovNetNet", 0, function(N, v, p) stars(N, v, unlike_both, TRUE, TRUE), "hom"),
  other("jumpFrom", 0, function(N, v, p) stars(N, v, same_as_ego, TRUE, TRUE), "jump"),
  other("covNetNetIn", 0,
        function(N, v, p) stars(N, v, anyone, FALSE, FALSE, FALSE), "hom"),
  other("homCovNetNetIn", 0,
        function(N, v, p) stars(N, v, same_as_ego, FALSE, FALSE), "hom"),
  other("contrastCovNetNetIn", 0,
        function(N, v, p) stars(N, v, unlike_ego, FALSE, FALSE), "hom"),
  other("allDifCovNetNetIn", 0,
        function(N, v, p) stars(N, v, unlike_ego, FALSE, FALSE), "hom"),
  other("jumpSharedIn", 0, function(N, v, p) stars(N, v, same_as_ego, FALSE, FALSE), "jump"),
  other("sameWWClosure", 0, function(N, v, p) stars(N, v, same_as_ego, TRUE, FALSE), "plain"),
  other("diffWWClosure", 0,
        function(N, v, p) stars(N, v, other_than_ego, TRUE, FALSE), "plain"),
  other("jumpWWClosure", 0, function(N, v, p) stars(N, v, same_as_ego, TRUE, FALSE), "jump"),
  own("altDist2", 2, function(N, v, p) alter_average(N, v, p, FALSE)),
  own("altDist2", 1, function(N, v, p) alter_average(N, v, p, FALSE)),
  own("totDist2", 2, function(N, v, p) alter_average(N, v, p, TRUE)),
  other("altDist2W", 2, function(N, v, p) alter_average(N, v, p, FALSE)),
  other("totDist2W", 0, function(N, v, p) alter_average(N, v, p, TRUE)),
  own("altInDist2", 0, function(N, v, p) in_alter_average(N, v, FALSE)),
  own("totInDist2", 0, function(N, v, p) in_alter_average(N, v, TRUE)),
  other("altInDist2W", 0, function(N, v, p) in_alter_average(N, v, FALSE)),
  other("totInDist2W", 0, function(N, v, p) in_alter_average(N, v, TRUE)),
  own("simDist2", 0, function(N, v, p) average_similarity(N, v)),
  other("simDist2W", 0, function(N, v, p) average_similarity(N, v)),
  own("simEgoDist2", 0, function(N, v, p) ego_similarity(N, v, TRUE)),
  own("simEgoInDist2", 0, function(N, v, p) ego_similarity(N, v, FALSE)),
  other("simEgoDist2W", 0, function(N, v, p) ego_similarity(N, v, TRUE)),
  other("simEgoInDist2W", 0, function(N, v, p) ego_similarity(N, v, FALSE)),
  own("sameEgoDist2", 1, function(N, v, p) ego_share(N, v, p, TRUE)),
  own("sameEgoInDist2", 0, function(N, v, p) ego_share(N, v, p, FALSE)),
  two("sameXV", 0, same_categories),
  two("sameXVInPop", 1, category_ties),
  two("sameXVInPop2", 4, category_ties)
)

# The parameters that need attributes of categories 0 to 20 (or sums that
# are not negative) also run on those: square roots of sums, normalized
# in-tie counts.
category_rows <- list(
  own("inPopX", 2, function(N, v, p) degree_sum(N, v, p, TRUE, FALSE)),
  other("outActIntnX", 2, function(N, v, p) degree_sum(N, v, p, FALSE, TRUE)),
  own("sameXInPop", 3, function(N, v, p) in_ties(N, v, p, TRUE, TRUE)),
  own("diffXInPop", 4, function(N, v, p) in_ties(N, v, p, FALSE, TRUE)),
  other("sameXInActIntn", 3, function(N, v, p) in_ties(N, v, p, TRUE, FALSE, TRUE)),
  two("sameXVInPop", 3, category_ties),
  two("sameXVInPop2", 2, category_ties)
)

# friendship and advice over three waves, and the attributes: the constant covariate age (imputed where missing), the
# changing covariate mood and the behaviour variable smoke, each with
# missing values; level takes nonnegative values only.
local_attribute_study <- function(n, env = parent.frame()) {
  study <- local_two_variables(n, env = env)
  groups <- study$groups
  age <- sample(c(1, 2, 2, 3, 4.5), n, replace = TRUE)
  age[c(2, 7)] <- NA
  imputed <- rep(0, n)
  imputed[c(2, 7)] <- c(2.5, 2)
  mood <- matrix(sample(c(-1, 0.5, 2, 2), 2 * n, replace = TRUE), n, 2)
  mood[c(3, 12, 14)] <- NA
  level <- matrix(sample(c(0, 0.5, 1, 3, 3), 2 * n, replace = TRUE), n, 2)
  level[c(4, 13)] <- NA
  smoke <- matrix(sample(1:4, 3 * n, replace = TRUE), n, 3)
  smoke[c(1, 10, 20, 27)] <- NA
  smoke[5, 1] <- 1
  smoke[6, 1] <- 4
  lv("ConstantCovariates", groups, list(list(
    constant_covariate("age", age, simMean = 0.2, imputationValues = imputed))))
  lv("ChangingCovariates", groups, list(list(
    changing_covariate("mood", mood, simMean = 0.1),
    changing_covariate("level", level, simMean = 0.3))))
  lv("Behavior", groups, list(list(behaviour_variable("smoke", smoke, simMean = 0.3))))
  views <- function(p) {
    smoke_raw <- smoke[, p]
    smoke_raw[is.na(smoke_raw)] <- 0
    covariate <- function(view, values, simMean) attribute_at(view, view$x, values, simMean)
    list(age = covariate(constant_view(age, 0.2, imputed), age, 0.2),
         mood = covariate(changing_view(mood, p, 0.1), mood, 0.1),
         level = covariate(changing_view(level, p, 0.3), level, 0.3),
         smoke = attribute_at(behaviour_view(smoke, p, 0.3), smoke_raw, smoke, 0.3, mean = 0))
  }
  list(groups = groups, waves = study$waves, views = views)
}

# The frame of rows on the attributes: pairs of attribute names for the
# two-attribute rows.
attribute_frame <- function(rows, attributes) {
  expanded <- do.call(rbind, lapply(rows, function(row) {
    two <- row[[3]] == "two"
    data.frame(shortName = row[[1]], parm = row[[2]], reads = row[[3]],
               first = if (two) vapply(attributes$two, `[`, "", 1) else attributes$one,
               second = if (two) vapply(attributes$two, `[`, "", 2) else "",
               stringsAsFactors = FALSE)
  }))
  expanded$interaction1 <- ifelse(expanded$reads == "own", expanded$first,
                                  ifelse(expanded$reads == "other", "advice", expanded$first))
  expanded$interaction2 <- ifelse(expanded$reads == "other", expanded$first, expanded$second)
  expanded
}

# The statistic of every row of the frame in period p.
expected_statistics <- function(rows, cases, study, p) {
  X <- study$waves$friendship[[p + 1]]$x
  W <- study$waves$advice[[p]]$x
  views <- study$views(p)
  byname <- stats::setNames(rows, vapply(rows, function(r) paste(r[[1]], r[[2]]), ""))
  vapply(seq_len(nrow(cases)), function(k) {
    row <- byname[[paste(cases$shortName[k], cases$parm[k])]]
    if (row[[3]] == "two") {
      values <- row[[5]](X, views[[cases$interaction1[k]]], views[[cases$interaction2[k]]],
                         row[[2]])
    } else {
      v <- views[[if (row[[3]] == "own") cases$interaction1[k] else cases$interaction2[k]]]
      N <- if (row[[3]] == "own") X else W
      values <- row[[5]](N, v, row[[2]])
      n <- nrow(N)
      equal <- eq(outer(v$x, v$x, "-"), 0)
      if (row[[4]] == "hom") values <- values * equal
      if (row[[4]] == "jump") values <- values * !equal
      if (row[[4]] != "") values <- values * outer(v$keep, v$keep)
    }
    sum(X * values)
  }, 1)
}

expect_targets_of_rows <- function(rows, attributes, seed) {
  withr::local_seed(seed)
  study <- local_attribute_study(9)
  cases <- attribute_frame(rows, attributes)
  frames <- list(rbind(rate_rows(1:2),
                       effects_frame(cases$shortName, parm = cases$parm,
                                     interaction1 = cases$interaction1,
                                     interaction2 = cases$interaction2)),
                 rate_rows(1:2, name = "advice"))
  model <- local_model(study$groups, frames)
  actual <- targets(study$groups, model$model, model$frames)[-(1:2), ]
  actual <- actual[seq_len(nrow(cases)), ]
  for (p in 1:2) {
    expected <- expected_statistics(rows, cases, study, p)
    labels <- sprintf("%s (%s, %s) at parameter %d, period %d", cases$shortName,
                      cases$interaction1, cases$interaction2, cases$parm, p)
    for (k in seq_along(expected)) {
      expect_equal(actual[k, p], expected[k], tolerance = 1e-10, label = labels[k])
    }
    # Nearly every statistic differs from 0, so that a composition that gave
    # nothing would show.
    expect_gt(mean(expected != 0), 0.8)
  }
}

test_that("statistics of the attribute compositions equal their definitions in plain R", {
  expect_targets_of_rows(covariate_generic_rows,
                         list(one = c("age", "mood", "smoke"),
                              two = list(c("age", "smoke"), c("smoke", "level"))),
                         seed = 171)
})

test_that("square roots and categories of the compositions equal their definitions", {
  expect_targets_of_rows(category_rows,
                         list(one = c("age", "level"),
                              two = list(c("age", "smoke"), c("level", "age"))),
                         seed = 172)
})

test_that("an attribute that is not there, or out of categories, is an R error", {
  withr::local_seed(173)
  study <- local_attribute_study(9)
  cases <- list(
    list(effects_frame("inPopX", interaction1 = "height"),
         "Covariate or dependent behavior variable 'height' expected."),
    list(effects_frame("sameXV", interaction1 = "age", interaction2 = "weight"),
         "Covariate or dependent behavior variable 'weight' expected for second variable."),
    list(effects_frame("sameXVInPop", interaction1 = "mood", interaction2 = "age"),
         "sameXsameV: minimum of first covariate is negative"),
    list(effects_frame("covNetNet", interaction1 = "trust", interaction2 = "age"),
         "Network 'trust' expected."),
    list(effects_frame("inPopX", parm = 2, interaction1 = "smoke"),
         "param. 2 for mixed degree effect: only for covariate >= 0."))
  expect_target_errors(study$groups, cases)
})
