# getTargets and forwardModel of the behaviour effects of actor attributes
# and dyadic covariates over a network, recomputed with matrix algebra.

# A study of "drink" with the network "friendship" (three waves), the
# constant covariate "age", the changing covariate "mood" and the behaviour
# variable "smoke", all with missing values; frames for "drink" are given
# as effect rows.
local_covariate_behaviour_study <- function(rows, env = parent.frame()) {
  n <- 12
  waves <- lapply(1:3, function(i) {
    w <- random_wave(n, density = 0.4, missing = 0.05, structural = 0)
    # Reciprocated ties, for the reciprocated forms.
    w$x[lower.tri(w$x)] <- t(w$x)[lower.tri(w$x)] * rbinom(n * (n - 1) / 2, 1, 0.7)
    w
  })
  # Two actors without out-ties at the start of period 1.
  waves[[1]]$x[1:2, ] <- 0
  drink <- matrix(sample(1:5, 3 * n, replace = TRUE), n, 3)
  drink[c(3, 16, 29)] <- NA
  drink[1:2, ] <- c(1L, 5L)
  age <- sample(c(1, 2, 2, 3.5), n, replace = TRUE)
  age[c(4, 9)] <- NA
  mood <- matrix(sample(c(-1, 0.5, 2, 2), 2 * n, replace = TRUE), n, 2)
  mood[c(5, 14, 20)] <- NA
  smoke <- matrix(sample(1:4, 3 * n, replace = TRUE), n, 3)
  smoke[c(6, 19, 32)] <- NA
  smoke[1:2, ] <- c(1L, 4L)
  D <- matrix(sample(c(0, 1, 2), n * n, replace = TRUE), n, n)
  D[sample(n * n, 12)] <- NA
  diag(D) <- 0
  groups <- local_network_groups(list(waves), env = env)
  lv("ConstantCovariates", groups, list(list(constant_covariate("age", age))))
  lv("ChangingCovariates", groups, list(list(changing_covariate("mood", mood))))
  lv("DyadicCovariates", groups, list(list(dyadic_covariate("dist", D, mean = 0.8))))
  lv("Behavior", groups, list(list(behaviour_variable("drink", drink, simMean = 0.3,
                                                      variance = 1.3),
                                   behaviour_variable("smoke", smoke))))
  frames <- list(rate_rows(1:2),
                 rbind(behaviour_rate_rows(1:2), rows),
                 rate_rows(1:2, name = "smoke", netType = "behavior"))
  model <- local_model(groups, frames, env = env)
  list(groups = groups, model = model, waves = waves, drink = drink,
       period = function(p) covariate_behaviour_period(waves, drink, p, 0.3, 1.3, D, 0.8),
       views = function(p) list(age = constant_attribute(age), mood = changing_attribute(mood, p),
                                smoke = behaviour_attribute(smoke, p)))
}

test_that("targets of the alter covariate behaviour effects equal their matrix algebra", {
  withr::local_seed(2131)
  attributes <- c("age", "mood", "smoke")
  evals <- names(covariate_behaviour_eval)
  endows <- names(covariate_behaviour_endow)
  # The names of the network alone or with the dyadic covariate, measured
  # once; those of an attribute on each attribute.
  network <- c("varAlt", "avSimVarAlt", "indegAvGroup", "totInAltDist2_nc", "totGwdspFFAlt",
               "totGwdspFBAlt_nc")
  dyadic <- c("avWAlt", "totInAltW", "avAltW", "avSimW")
  single <- c(network, dyadic)
  rows <- data.frame(name = c(setdiff(evals, single), setdiff(endows, single), "avXAlt",
                              "effFrom"),
                     type = c(rep("eval", length(setdiff(evals, single))),
                              rep("endow", length(setdiff(endows, single))), "creation",
                              "creation"), stringsAsFactors = FALSE)
  rows <- rows[rep(seq_len(nrow(rows)), length(attributes)), ]
  rows$attribute <- rep(attributes, each = nrow(rows) / length(attributes))
  rows$interaction1 <- rows$attribute
  rows$interaction2 <- "friendship"
  alone <- data.frame(name = c(single, "varAlt", "avWAlt", "avWAlt"),
                      type = c(rep("eval", length(single)), "endow", "endow", "creation"),
                      attribute = "age", interaction1 = "friendship",
                      interaction2 = ifelse(c(single, "varAlt", "avWAlt", "avWAlt") %in% dyadic,
                                            "dist", ""), stringsAsFactors = FALSE)
  rows <- rbind(rows, alone)
  parm <- c(indegAvGroup = 3L, totGwdspFFAlt = 50L, avAltW = 2L)[rows$name]
  study <- local_covariate_behaviour_study(
    effects_frame(rows$name, type = rows$type, name = "drink", netType = "behavior",
                  interaction1 = rows$interaction1, interaction2 = rows$interaction2,
                  parm = ifelse(is.na(parm), 0L, parm)))
  result <- targets(study$groups, study$model$model, study$model$frames)
  counted <- character(0)
  for (p in 1:2) {
    P <- study$period(p)
    views <- study$views(p)
    expected <- mapply(function(name, type, attribute) {
      covariate_behaviour_statistic(name, type, P, views[[attribute]])
    }, rows$name, rows$type, rows$attribute)
    got <- result[2 + 2 + seq_len(nrow(rows)), p]
    for (k in seq_len(nrow(rows))) {
      expect_equal(got[k], unname(expected[k]), tolerance = 1e-10,
                   label = sprintf("%s %s of %s, period %d", rows$type[k], rows$name[k],
                                   rows$attribute[k], p))
    }
    counted <- c(counted, paste(rows$type, rows$name)[abs(expected) > 1e-9])
  }
  # Every row measures something somewhere.
  expect_setequal(unique(counted), unique(paste(rows$type, rows$name)))
})

test_that("covariate behaviour effects refuse what they cannot read", {
  withr::local_seed(2132)
  cases <- list(
    list("avXAlt", "nothing", "friendship",
         "Covariate or dependent behavior variable 'nothing' expected."),
    list("effFrom", "", "", "Covariate or dependent behavior variable '' expected."),
    list("maxXAlt", "age", "nonet", "Network 'nonet' expected."))
  for (case in cases) {
    study <- local_covariate_behaviour_study(
      effects_frame(case[[1]], name = "drink", netType = "behavior",
                    interaction1 = case[[2]], interaction2 = case[[3]]))
    expect_error(expect_output(targets(study$groups, study$model$model, study$model$frames),
                               case[[4]], fixed = TRUE),
                 "the library ended with an exception", info = case[[1]])
  }
})

test_that("simulated ends under covariate and dyadic-covariate effects follow each actor's chain", {
  withr::local_seed(2133)
  n <- 30
  reps <- 150
  lambda <- 1.4
  beta <- c(linear = 0.2, effFrom = 0.5, avXAlt = -0.4, avWAlt = 0.6)
  wave <- random_wave(n, density = 0.15, missing = 0, structural = 0)
  wave$x[1:3, ] <- 0
  values <- cbind(random_values(n), random_values(n))
  age <- sample(c(-1, 0, 0.5, 1.5), n, replace = TRUE)
  D <- matrix(sample(c(0, 1, 3), n * n, replace = TRUE), n, n)
  diag(D) <- 0
  groups <- local_network_groups(list(list(wave, wave)))
  lv("ConstantCovariates", groups, list(list(constant_covariate("age", age, mean = 0.25))))
  lv("DyadicCovariates", groups, list(list(dyadic_covariate("dist", D, mean = 1.2))))
  lv("Behavior", groups, list(list(behaviour_variable("drink", values))))
  # The network hardly ever changes: every actor's value follows its own
  # birth-death chain with a linear parameter of its own.
  frames <- list(rbind(rate_rows(1, initialValue = 1e-9), effects_frame("density")),
                 rbind(behaviour_rate_rows(1, lambda),
                       effects_frame(names(beta), name = "drink", netType = "behavior",
                                     interaction1 = c("", "age", "age", "friendship"),
                                     interaction2 = c("", "", "friendship", "dist"),
                                     initialValue = beta)))
  model <- local_model(groups, frames)
  theta <- initial_theta(frames)
  B <- wave$x
  out <- rowSums(B)
  alter_age <- ifelse(out > 0, drop(B %*% age) / pmax(out, 1), 0.25)
  alter_weight <- ifelse(out > 0, rowSums(B * (D - 1.2)) / pmax(out, 1), 0)
  slope <- beta[["linear"]] + beta[["effFrom"]] * age + beta[["avXAlt"]] * alter_age +
    beta[["avWAlt"]] * alter_weight
  ends <- function(slopes) {
    t(vapply(seq_len(n), function(i) {
      P <- matrix_exp(behaviour_generator(lambda, c(slopes[i], 0), 0, c(1, 5)))
      reps * P[values[i, 1], ]
    }, numeric(5)))
  }
  expected <- ends(slope)
  observed <- matrix(0, n, 5)
  for (r in seq_len(reps)) {
    result <- forward_model(groups, model$model, model$frames, theta, returnDeps = 1L)
    end <- result[[6]][[1]][[2]][[1]]
    observed[cbind(seq_len(n), end)] <- observed[cbind(seq_len(n), end)] + 1
  }
  expect_gt(pooled_chisq(observed, expected), 0.001)
  # A model without these effects would be told apart.
  expect_lt(pooled_chisq(observed, ends(rep(beta[["linear"]], n))), 0.001)
})
