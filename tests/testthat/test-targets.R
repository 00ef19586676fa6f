# getTargets: observed target statistics, per-actor statistics and static
# change contributions, checked against the definitions of the statistics
# recomputed with dense matrix algebra.

# Two groups of 7 and 5 actors with 3 and 2 waves (3 periods in all), and a
# third group with a single wave, which has no period.
study_waves <- function() {
  list(lapply(1:3, function(i) random_wave(7)),
       lapply(1:2, function(i) random_wave(5)),
       list(random_wave(4)))
}

# The periods of the waves in the order of the result columns.
study_periods <- function(waves) {
  periods <- list()
  for (g in seq_along(waves)) {
    for (p in seq_len(length(waves[[g]]) - 1)) {
      periods[[length(periods) + 1]] <- list(group = g, period = p,
                                             P = period_networks(waves[[g]][[p]],
                                                                 waves[[g]][[p + 1]]))
    }
  }
  periods
}

every_effect_frame <- function() {
  rbind(rate_rows(1:2), rate_rows(1, group = 2L),
        effects_frame(rep(structural_effect_names, 3),
                      type = rep(c("eval", "endow", "creation"),
                                 each = length(structural_effect_names))),
        effects_frame(c(gmm_effect_names, "recip", "transTrip"), type = "gmm"))
}

test_that("getTargets is registered with six arguments", {
  symbol <- get("getTargets", envir = asNamespace("Lindvar"))
  expect_s3_class(symbol, "NativeSymbolInfo")
  expect_identical(symbol$numParameters, 6L)
})

test_that("target statistics equal their definitions on the cleaned observations", {
  withr::local_seed(11)
  for (replicate in 1:3) {
    waves <- study_waves()
    groups <- local_network_groups(waves)
    model <- local_model(groups, list(every_effect_frame()))
    frame <- model$frames[[1]]

    result <- targets(groups, model$model, model$frames)
    periods <- study_periods(waves)
    expect_true(is.matrix(result))
    expect_identical(dim(result), c(nrow(frame), 3L))
    expect_identical(names(attributes(result)), "dim")

    expected <- matrix(0, nrow(frame), length(periods))
    for (column in seq_along(periods)) {
      period <- periods[[column]]
      for (row in seq_len(nrow(frame))) {
        if (frame$type[row] == "rate") {
          own <- frame$group[row] == period$group && frame$period[row] == period$period
          expected[row, column] <- if (own) sum(period$P$D) else 0
        } else {
          expected[row, column] <- expected_statistic(frame$shortName[row], frame$type[row],
                                                      period$P)
        }
      }
    }
    expect_equal(result, expected)
  }
})

test_that("a symmetric network counts each tie once in density and each triangle once", {
  withr::local_seed(5)
  waves <- list(lapply(1:2, function(i) symmetric_wave(8)))
  groups <- local_network_groups(waves, symmetric = TRUE)
  model <- local_model(groups, list(rbind(
    rate_rows(1), effects_frame(c("density", "transTriads", "recip")))))
  C <- waves[[1]][[2]]$x
  expect_equal(targets(groups, model$model, model$frames)[, 1],
               c(sum(waves[[1]][[1]]$x != C), sum(C) / 2, sum((C %*% C) * C) / 6,
                 sum(C * t(C))))
})

test_that("two-mode networks give density statistics and distances", {
  withr::local_seed(3)
  for (shape in list(c(6, 4), c(4, 6))) {
    waves <- lapply(1:3, function(i) random_wave(shape[1], shape[2], one_mode = FALSE))
    groups <- local_groups(3, list(actor_sets(senders = shape[1], receivers = shape[2])))
    lv("Bipartite", groups, list(list(bipartite_network(
      "member", lapply(waves, wave_observation, one_mode = FALSE)))))
    model <- local_model(groups, list(rbind(
      rate_rows(1:2, name = "member", netType = "bipartite"),
      effects_frame(rep("density", 3), type = c("eval", "endow", "creation"), name = "member",
                    netType = "bipartite"))))
    expected <- sapply(1:2, function(p) {
      P <- period_networks(waves[[p]], waves[[p + 1]])
      c(if (p == 1) sum(P$D) else 0, if (p == 2) sum(P$D) else 0,
        sum(P$C), -sum(P$lost), sum(P$gained))
    })
    expect_equal(targets(groups, model$model, model$frames), expected)
  }
})

test_that("rate rows hold the distances of networks, behaviour and continuous variables", {
  withr::local_seed(8)
  waves <- lapply(1:3, function(i) random_wave(6))
  groups <- local_network_groups(list(waves))
  smoke <- matrix(sample(1:4, 18, replace = TRUE), 6, 3)
  smoke[c(2, 9, 16)] <- NA
  height <- matrix(round(rnorm(18), 2), 6, 3)
  height[c(4, 11)] <- NA
  lv("Behavior", groups, list(list(behaviour_variable("smoke", smoke))))
  lv("Continuous", groups, list(list(continuous_variable("height", height))))
  model <- local_model(groups, list(
    rate_rows(1:2),
    rate_rows(1:2, name = "smoke", netType = "behavior"),
    scale_rows(1:2)))

  changed <- function(x, p, f) {
    keep <- !is.na(x[, p]) & !is.na(x[, p + 1])
    sum(f(x[keep, p + 1] - x[keep, p]))
  }
  d <- sapply(1:2, function(p) sum(period_networks(waves[[p]], waves[[p + 1]])$D))
  s <- sapply(1:2, function(p) changed(smoke, p, abs))
  h <- sapply(1:2, function(p) changed(height, p, function(x) x^2))
  expect_equal(targets(groups, model$model, model$frames),
               rbind(c(d[1], 0), c(0, d[2]), c(s[1], 0), c(0, s[2]),
                     c(h[1], 0), c(0, h[2])))
})

test_that("network rate effects weigh the changed ties by the actor's quantity", {
  withr::local_seed(21)
  waves <- lapply(1:2, function(i) random_wave(7))
  advice <- lapply(1:2, function(i) random_wave(7))
  groups <- local_groups(2, list(actor_sets(actors = 7)))
  lv("OneMode", groups, list(list(
    one_mode_network("friendship", lapply(waves, wave_observation)),
    one_mode_network("advice", lapply(advice, wave_observation)))))
  age <- round(runif(7, 10, 20))
  status <- matrix(round(rnorm(7), 1), 7, 1)
  smoke <- matrix(sample(1:3, 14, replace = TRUE), 7, 2)
  lv("ConstantCovariates", groups, list(list(constant_covariate("age", age))))
  lv("ChangingCovariates", groups, list(list(changing_covariate("status", status))))
  lv("Behavior", groups, list(list(behaviour_variable("smoke", smoke))))

  degree_rates <- c("outRate", "inRate", "recipRate", "outRateInv", "inRateInv",
                    "recipRateInv", "outRateLog", "inRateLog", "recipRateLog")
  frame <- rbind(
    effects_frame(degree_rates, type = "rate", rateType = "structural"),
    effects_frame(c("outRate", "recipRateLog"), type = "rate", rateType = "structural",
                  interaction1 = "advice"),
    effects_frame(rep("covRate", 3), type = "rate", rateType = "covariate",
                  interaction1 = c("age", "status", "smoke")))
  model <- local_model(groups, list(frame))

  P <- period_networks(waves[[1]], waves[[2]])
  N <- P$L
  A <- period_networks(advice[[1]], advice[[2]])$L
  degrees <- function(N) {
    out <- rowSums(N)
    inn <- colSums(N)
    rec <- rowSums(N * t(N))
    list(out, inn, rec, 1 / (out + 1), 1 / (inn + 1), 1 / (rec + 1),
         log(out + 1), log(inn + 1), log(rec + 1))
  }
  changes <- rowSums(P$D)
  expect_gt(sum(changes), 0)
  expected <- c(vapply(degrees(N), function(f) sum(changes * f), 1),
                sum(changes * rowSums(A)), sum(changes * log(rowSums(A * t(A)) + 1)),
                sum(changes * age), sum(changes * status[, 1]), sum(changes * smoke[, 1]))
  expect_equal(targets(groups, model$model, model$frames)[, 1], expected)

  # A covariate rate effect naming nothing is an error of the library.
  broken <- local_model(groups, list(effects_frame("covRate", type = "rate",
                                                   rateType = "covariate",
                                                   interaction1 = "nothing")))
  expect_output(
    expect_error(targets(groups, broken$model, broken$frames),
                 "Lindvar: the library ended with an exception", fixed = TRUE),
    "(4) No individual covariate named 'nothing'.", fixed = TRUE)
})

test_that("setting distances count changed ties per setting, with and without normalisation", {
  withr::local_seed(4)
  n <- 8
  waves <- lapply(1:2, function(i) random_wave(n, density = 0.2, structural = 0))
  near <- matrix(rbinom(n * n, 1, 0.3), n, n)
  settings <- c(basic_settings(), list(setting_info("near", "dyadic", covar = "near")))
  groups <- local_groups(2, list(actor_sets(actors = n)))
  lv("DyadicCovariates", groups, list(list(dyadic_covariate("near", near))))
  # The settings are echoed as they are read.
  expect_output(lv("OneMode", groups, list(list(one_mode_network(
    "friendship", lapply(waves, wave_observation), settings = settings)))), "near dyadic")
  frame <- rbind(rate_rows(1), rate_rows(1, setting = "universal"),
                 rate_rows(1, setting = "primary"), rate_rows(1, setting = "near"))
  model <- local_model(groups, list(frame))

  P <- period_networks(waves[[1]], waves[[2]])
  U <- (P$L + t(P$L)) > 0
  primary <- U | (U %*% U) > 0
  # The changed ties by ego, then alter, the order in which the weights are
  # added up.
  ties <- which(P$D != 0, arr.ind = TRUE)
  ties <- ties[order(ties[, 1], ties[, 2]), , drop = FALSE]
  expect_gt(nrow(ties), 3)
  memberships <- cbind(TRUE, primary[ties], near[ties] != 0)
  plain <- colSums(memberships)
  counts <- c(0, 0, 0)
  for (t in seq_len(nrow(ties))) {
    counts <- counts + memberships[t, ] / sum(memberships[t, ])
  }
  normalised <- trunc(counts)
  expect_false(identical(normalised, plain))

  # Set quietly: the options routine echoes nothing for these arguments.
  options <- function(normalize) {
    lv("setupModelOptions", groups, model$model, NULL, NULL, NULL, NULL, 0L, NULL, NULL,
       NULL, 0L, normalize)
  }
  expect_equal(targets(groups, model$model, model$frames)[, 1],
               c(nrow(ties), plain))
  options(TRUE)
  expect_equal(targets(groups, model$model, model$frames)[, 1],
               c(nrow(ties), normalised))
  options(FALSE)
  expect_equal(targets(groups, model$model, model$frames)[, 1],
               c(nrow(ties), plain))
})

test_that("actor statistics hold per-sender values of the end of each period", {
  withr::local_seed(17)
  waves <- study_waves()
  groups <- local_network_groups(waves)
  model <- local_model(groups, list(every_effect_frame()))
  frame <- model$frames[[1]]
  result <- targets(groups, model$model, model$frames, actorStatistics = 1L)
  labelled <- frame[frame$type %in% c("eval", "endow", "creation"), ]

  expect_identical(attr(result, "effectNames"), labelled$shortName)
  expect_identical(attr(result, "effectTypes"), labelled$type)
  expect_identical(attr(result, "networkNames"), labelled$name)
  expect_identical(attr(result, "networkTypes"), labelled$netType)
  expect_length(result, 3)
  expect_identical(lengths(result), c(3L, 2L, 1L))
  for (g in seq_along(waves)) {
    # Observation 1 (the start of the first period) has only empty slots.
    expect_identical(result[[g]][[1]], vector("list", nrow(labelled)))
    for (p in seq_len(length(waves[[g]]) - 1)) {
      P <- period_networks(waves[[g]][[p]], waves[[g]][[p + 1]])
      expected <- Map(expected_actor_statistics, labelled$shortName, labelled$type,
                      list(P))
      expect_equal(result[[g]][[p + 1]], unname(expected))
    }
  }
})

test_that("static change contributions describe the choices at the start of each period", {
  withr::local_seed(9)
  waves <- study_waves()
  groups <- local_network_groups(waves)
  frame <- rbind(rate_rows(1), effects_frame(c("density", "recip", "transTrip")),
                 effects_frame("density", type = "endow"),
                 effects_frame("transTies"))
  model <- local_model(groups, list(frame))
  result <- targets(groups, model$model, model$frames, changeContributions = 1L)

  expect_identical(attr(result, "effectNames"),
                   c("density", "recip", "transTrip", "density", "transTies"))
  expect_identical(attr(result, "effectTypes"), c("eval", "eval", "eval", "endow", "eval"))
  expect_identical(lengths(result), c(2L, 1L, 0L))
  for (g in 1:2) {
    for (p in seq_len(length(waves[[g]]) - 1)) {
      # The cleaned copy of the observation at the start of the period.
      C <- period_networks(waves[[g]][[p]], waves[[g]][[p + 1]], waves[[g]][[p]]$x)$C
      signed <- function(change) {
        value <- ifelse(C != 0, -change, change)
        diag(value) <- 0
        lapply(seq_len(nrow(C)), function(i) value[i, ])
      }
      slots <- result[[g]][[p]]
      expect_length(slots, 5)
      expect_equal(slots[[1]], signed(matrix(1, nrow(C), nrow(C))))
      expect_equal(slots[[2]], signed(t(C)))
      expect_equal(slots[[3]], signed(C %*% C + C %*% t(C)))
      # Only evaluation rows have contributions.
      expect_null(slots[[4]])
      expect_length(slots[[5]], nrow(C))
    }
  }
})

test_that("two-mode change contributions mark the no-change position and beyond", {
  withr::local_seed(13)
  for (shape in list(c(6, 4), c(4, 6))) {
    n <- shape[1]
    m <- shape[2]
    waves <- lapply(1:2, function(i) random_wave(n, m, missing = 0, structural = 0,
                                                 one_mode = FALSE))
    groups <- local_groups(2, list(actor_sets(senders = n, receivers = m)))
    lv("Bipartite", groups, list(list(bipartite_network(
      "member", lapply(waves, wave_observation, one_mode = FALSE)))))
    model <- local_model(groups, list(effects_frame("density", name = "member",
                                                    netType = "bipartite")))
    egos <- targets(groups, model$model, model$frames, changeContributions = 1L)[[1]][[1]][[1]]
    X <- waves[[1]]$x
    expect_length(egos, n)
    for (i in seq_len(n)) {
      alters <- seq_len(min(n, m))
      expected <- rep(NaN, n)
      expected[alters] <- ifelse(X[i, alters] != 0, -1, 1)
      if (m < n) expected[m + 1] <- 0
      expect_identical(egos[[i]], expected)
    }
    # Actor statistics are kept for one-mode and behaviour variables only.
    actors <- targets(groups, model$model, model$frames, actorStatistics = 1L)
    expect_identical(actors[[1]][[2]], list(NULL))
  }
})

test_that("the two variants are mutually exclusive, chosen before anything is read", {
  withr::local_seed(2)
  waves <- list(lapply(1:2, function(i) random_wave(4)))
  groups <- local_network_groups(waves)
  model <- local_model(groups, list(effects_frame("density")))
  message <- "returnActorStatistics and returnStaticChangeContributions are mutually exclusive"
  for (flags in list(list(1L, 1L), list(2L, NULL), list(NULL, 2), list(TRUE, TRUE))) {
    expect_error(targets(groups, model$model, model$frames, actorStatistics = flags[[1]],
                         changeContributions = flags[[2]]), message, fixed = TRUE)
    # Not even the pointers are looked at.
    expect_error(lv("getTargets", NULL, NULL, NULL, NULL, flags[[1]], flags[[2]]),
                 message, fixed = TRUE)
  }
  for (flags in list(list(NULL, NULL), list(0L, 0L), list(FALSE, 0))) {
    expect_true(is.matrix(targets(groups, model$model, model$frames,
                                  actorStatistics = flags[[1]],
                                  changeContributions = flags[[2]])))
  }
  expect_length(targets(groups, model$model, model$frames, actorStatistics = 1)[[1]], 2)
  expect_length(targets(groups, model$model, model$frames, changeContributions = TRUE)[[1]],
                1)
  for (bad in list("1", integer(0), NA, NA_real_, list(1))) {
    expect_error(targets(groups, model$model, model$frames, actorStatistics = bad),
                 "getTargets: returnActorStatistics: ", fixed = TRUE)
    expect_error(targets(groups, model$model, model$frames, changeContributions = bad),
                 "getTargets: returnStaticChangeContributions: ", fixed = TRUE)
  }
})

test_that("a model without labelled rows gives lists of empty slots and empty labels", {
  withr::local_seed(6)
  groups <- local_network_groups(list(lapply(1:3, function(i) random_wave(4))))
  model <- local_model(groups, list(rbind(rate_rows(1:2),
                                          effects_frame("newrecip", type = "gmm"))))
  for (variant in list(list(1L, NULL), list(NULL, 1L))) {
    result <- targets(groups, model$model, model$frames, actorStatistics = variant[[1]],
                      changeContributions = variant[[2]])
    for (label in c("effectNames", "effectTypes", "networkNames", "networkTypes")) {
      expect_identical(attr(result, label), character(0))
    }
    expect_identical(result[[1]], rep(list(list()), if (is.null(variant[[1]])) 2 else 3))
  }
  # Without any frame the matrix has no rows.
  expect_identical(dim(targets(groups, model$model, list())), c(0L, 2L))
})

test_that("faults in the arguments and frames raise clear errors", {
  withr::local_seed(7)
  groups <- local_network_groups(list(lapply(1:2, function(i) random_wave(4))))
  model <- local_model(groups, list(rbind(rate_rows(1), effects_frame("density"))))
  frames <- model$frames

  expect_error(targets(NULL, model$model, frames),
               "expected the data pointer made by setupData", fixed = TRUE)
  expect_error(targets(groups, groups, frames),
               "expected the model pointer made by effects", fixed = TRUE)
  expect_error(targets(groups, model$model, "frames"),
               "getTargets: the effects data frames: expected a list", fixed = TRUE)

  wrong_type <- frames
  wrong_type[[1]]$type[2] <- "bogus"
  expect_error(targets(groups, model$model, wrong_type), "invalid effect type bogus\n",
               fixed = TRUE)

  no_pointer <- frames
  no_pointer[[1]]$effectPtr[2] <- list(NULL)
  expect_error(targets(groups, model$model, no_pointer),
               "getTargets: frame 1, row 2, column \"effectPtr\": no effect pointer",
               fixed = TRUE)

  other <- local_model(groups, list(effects_frame("density")))
  foreign <- frames
  foreign[[1]]$effectPtr[2] <- other$frames[[1]]$effectPtr
  expect_error(targets(groups, model$model, foreign), "is not one of this model",
               fixed = TRUE)

  no_column <- frames
  no_column[[1]]$setting <- NULL
  expect_error(targets(groups, model$model, no_column), "cannot find setting col",
               fixed = TRUE)

  # A description that the calculator did not measure (its variable is not
  # in the data) is an error of the library.
  stranger <- local_model(groups, list(effects_frame("density", name = "stranger")))
  expect_output(expect_error(targets(groups, stranger$model, stranger$frames),
                             "Lindvar: the library ended with an exception", fixed = TRUE),
                "Unknown effect: The given effect is not part of the model.", fixed = TRUE)
})
