# getTargets and forwardModel of the network effects of actor attributes,
# recomputed with dense matrix algebra in R.

# Every short name with the internal parameters it is measured at (the
# categorical activity effect apart: it needs category codes).
covariate_rows <- function() {
  names <- setdiff(names(covariate_ego_statistics), "homXOutAct2")
  parm <- ifelse(grepl("Threshold|outXMore", names), 2L,
                 ifelse(grepl("Cycle4|OutAct|ReciAct", names), 1L, 0L))
  rbind(data.frame(name = names, parm = parm, stringsAsFactors = FALSE),
        data.frame(name = c("sameXOutAct", "diffXReciAct", "crossXOutAct", "crossXOutAct",
                            "sameXCycle4", "sameInXCycle4"),
                   parm = c(2L, 2L, 2L, 3L, 2L, 2L), stringsAsFactors = FALSE))
}

test_that("covariate statistics over waves equal their dense definitions", {
  withr::local_seed(125)
  n <- 12
  waves <- lapply(1:3, function(i) {
    w <- random_wave(n, density = 0.55, missing = 0.05)
    # Reciprocated ties, for the reciprocal forms.
    w$x[lower.tri(w$x)] <- t(w$x)[lower.tri(w$x)] * rbinom(n * (n - 1) / 2, 1, 0.7)
    w$x[w$s] <- 0
    w
  })
  age <- sample(c(1, 2, 2, 3, 9.5), n, replace = TRUE)
  age[c(2, 7)] <- NA
  mood <- matrix(sample(c(-1, 0.5, 2, 2), 2 * n, replace = TRUE), n, 2)
  mood[c(3, 15, 20)] <- NA
  smoke <- matrix(sample(1:4, 3 * n, replace = TRUE), n, 3)
  smoke[c(1, 14, 26, 33)] <- NA
  smoke[5, 1] <- 1
  smoke[6, 1] <- 4
  imputed <- c(0, 2.5, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0)
  groups <- local_network_groups(list(waves))
  lv("ConstantCovariates", groups, list(list(
    constant_covariate("age", age, simMean = 0.2, imputationValues = imputed))))
  lv("ChangingCovariates", groups, list(list(changing_covariate("mood", mood, simMean = 0.1))))
  lv("Behavior", groups, list(list(behaviour_variable("smoke", smoke, simMean = 0.3))))
  rows <- covariate_rows()
  attributes <- c("age", "mood", "smoke")
  frame <- rbind(rate_rows(1:2),
                 effects_frame(rep(rows$name, 3), parm = rep(rows$parm, 3),
                               interaction1 = rep(attributes, each = nrow(rows))))
  model <- local_model(groups, list(frame))
  result <- targets(groups, model$model, model$frames)

  nonzero <- character(0)
  for (p in 1:2) {
    C <- period_networks(waves[[p]], waves[[p + 1]])$C
    unobserved <- is.na(waves[[p]]$x) | is.na(waves[[p + 1]]$x)
    views <- list(age = constant_view(age, 0.2, imputed), mood = changing_view(mood, p, 0.1),
                  smoke = behaviour_view(smoke, p, 0.3))
    expected <- unlist(lapply(attributes, function(a) {
      mapply(covariate_statistic, rows$name,
             MoreArgs = list(v = views[[a]], B = C, unobserved = unobserved), p = rows$parm)
    }))
    got <- result[-(1:2), p]
    nonzero <- c(nonzero, names(expected)[expected != 0])
    for (k in seq_along(expected)) {
      expect_equal(got[k], unname(expected[k]), tolerance = 1e-10,
                   label = sprintf("%s of %s, period %d", rep(rows$name, 3)[k],
                                   rep(attributes, each = nrow(rows))[k], p))
    }
  }
  # Every name is measured on some period and attribute where it counts.
  expect_setequal(unique(nonzero), unique(rows$name))
})

test_that("mean scores of a covariate model are zero at the true parameters", {
  withr::local_seed(126)
  reps <- 300
  n <- 10
  x0 <- matrix(rbinom(n * n, 1, 0.3), n, n)
  diag(x0) <- 0
  wave <- list(x = x0, s = matrix(FALSE, n, n))
  groups <- local_network_groups(list(list(wave, wave)))
  lv("ConstantCovariates", groups, list(list(
    constant_covariate("age", sample(c(1, 2, 2, 3, 5), n, replace = TRUE)))))
  effects <- c("density", "recip", "egoX", "altX", "simX", "sameX")
  frames <- list(rbind(rate_rows(1, initialValue = 2.5),
                       effects_frame(effects, initialValue = c(-1.2, 1, 0.3, -0.3, 0.8, 0.5),
                                     interaction1 = c("", "", rep("age", 4)))))
  model <- local_model(groups, frames)
  theta <- initial_theta(frames)
  scores <- vapply(seq_len(reps), function(r) {
    forward_model(groups, model$model, model$frames, theta, scores = 1L)[[2]][, 1]
  }, numeric(length(theta)))
  rows <- c("rate", effects)
  expect_true(all(apply(scores, 1, sd) > 0))
  for (i in seq_along(rows)) {
    expect_lt(z_score(mean(scores[i, ]), 0, sd(scores[i, ]) / sqrt(reps)), 4,
              label = paste("mean score of", rows[i]))
  }
})

test_that("the categorical activity statistics equal their dense definitions", {
  withr::local_seed(128)
  n <- 10
  waves <- lapply(1:3, function(i) random_wave(n, density = 0.45))
  grade <- sample(c(0, 1, 1, 2, 3, 3), n, replace = TRUE)
  grade[c(2, 9)] <- NA
  club <- matrix(sample(0:4, 2 * n, replace = TRUE), n, 2)
  club[c(4, 13)] <- NA
  groups <- local_network_groups(list(waves))
  imputed <- c(0, 3, 0, 0, 0, 0, 0, 0, 1, 0)
  lv("ConstantCovariates", groups, list(list(
    constant_covariate("grade", grade, imputationValues = imputed))))
  lv("ChangingCovariates", groups, list(list(changing_covariate("club", club))))
  frame <- rbind(rate_rows(1:2),
                 effects_frame(rep("homXOutAct2", 8), parm = rep(1:4, 2),
                               interaction1 = rep(c("grade", "club"), each = 4)))
  model <- local_model(groups, list(frame))
  result <- targets(groups, model$model, model$frames)
  for (p in 1:2) {
    C <- period_networks(waves[[p]], waves[[p + 1]])$C
    # Missing changing values are imputed by the mean, rounded to a code.
    views <- list(grade = constant_view(grade, imputation = imputed),
                  club = changing_view(club, p))
    expected <- c(sapply(1:4, function(q) covariate_statistic("homXOutAct2", views$grade, C, q)),
                  sapply(1:4, function(q) covariate_statistic("homXOutAct2", views$club, C, q)))
    expect_true(all(expected != 0))
    expect_equal(result[-(1:2), p], expected, tolerance = 1e-10)
  }
})

# The library prints the exception's message and ends the call with its R
# error.
test_that("covariate effects refuse what they cannot measure with an R error", {
  withr::local_seed(129)
  waves <- lapply(1:2, function(i) random_wave(5))
  groups <- local_network_groups(list(waves))
  lv("ConstantCovariates", groups, list(list(constant_covariate("age", c(1, 2, 3, 25, 5)))))
  lv("Behavior", groups, list(list(behaviour_variable("smoke", matrix(c(1:5, 5:1), 5, 2)))))
  cases <- list(
    list(effects_frame("egoX", interaction1 = "nothing"),
         "Covariate or dependent behavior variable 'nothing' expected."),
    list(effects_frame("homXOutAct2", parm = 1L, interaction1 = "smoke"),
         "homXOutAct2: not implemented for behavioral variables"),
    list(effects_frame("homXOutAct2", parm = 1L, interaction1 = "age"),
         "first covariate has a maximum which is too large"),
    list(effects_frame("crossXOutAct", type = "endow", interaction1 = "age"),
         "Endowment effect not supported."),
    list(effects_frame("IndTies", type = "creation", interaction1 = "age"),
         "CovariateIndirectTiesEffect: Endowment effect not supported"),
    list(effects_frame("outXMore", parm = 0L, interaction1 = "age"),
         "Parameter value must be at least 1"))
  for (case in cases) {
    model <- local_model(groups, list(rbind(rate_rows(1), case[[1]])))
    expect_error(expect_output(targets(groups, model$model, model$frames), case[[2]],
                               fixed = TRUE),
                 "the library ended with an exception", info = case[[1]]$shortName)
  }
  # The session goes on: a good model of the same groups is measured.
  model <- local_model(groups, list(rbind(rate_rows(1),
                                          effects_frame("altX", interaction1 = "smoke"))))
  expect_length(targets(groups, model$model, model$frames)[, 1], 2)
})

test_that("endowment and creation statistics count the lost and gained ties", {
  withr::local_seed(127)
  n <- 10
  waves <- lapply(1:2, function(i) random_wave(n, density = 0.5))
  age <- sample(c(1, 2, 2, 3, 5), n, replace = TRUE)
  age[4] <- NA
  smoke <- matrix(sample(1:3, 2 * n, replace = TRUE), n, 2)
  smoke[c(2, 15)] <- NA
  smoke[1, 1] <- 1
  smoke[3, 1] <- 3
  groups <- local_network_groups(list(waves))
  lv("ConstantCovariates", groups, list(list(constant_covariate("age", age))))
  lv("Behavior", groups, list(list(behaviour_variable("smoke", smoke))))
  names <- c("altX", "egoXaltXRecip", "simX", "higher")
  frame <- rbind(rate_rows(1),
                 effects_frame(rep(names, 4), type = rep(c("endow", "creation"), each = 8),
                               interaction1 = rep(rep(c("age", "smoke"), each = 4), 2)))
  model <- local_model(groups, list(frame))
  P <- period_networks(waves[[1]], waves[[2]])
  views <- list(age = constant_view(age), smoke = behaviour_view(smoke, 1))
  # The tie values read the effect's own network: the start less its
  # missing ties for endowment, the cleaned current one for creation.
  expected <- c(
    sapply(c("age", "smoke"), function(a) sapply(names, function(name) {
      -sum(P$lost * covariate_tie_values[[name]](views[[a]], P$LS, 0))
    })),
    sapply(c("age", "smoke"), function(a) sapply(names, function(name) {
      sum(P$gained * covariate_tie_values[[name]](views[[a]], P$C, 0))
    })))
  expect_true(sum(expected != 0) >= 14)
  expect_equal(targets(groups, model$model, model$frames)[-1, 1], unname(expected),
               tolerance = 1e-10)
})
