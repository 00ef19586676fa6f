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
  groups <- local_network_groups(list(waves), env = env)
  lv("ConstantCovariates", groups, list(list(constant_covariate("age", age))))
  lv("ChangingCovariates", groups, list(list(changing_covariate("mood", mood))))
  lv("Behavior", groups, list(list(behaviour_variable("drink", drink),
                                   behaviour_variable("smoke", smoke))))
  frames <- list(rate_rows(1:2),
                 rbind(behaviour_rate_rows(1:2), rows),
                 rate_rows(1:2, name = "smoke", netType = "behavior"))
  model <- local_model(groups, frames, env = env)
  list(groups = groups, model = model, waves = waves, drink = drink,
       views = function(p) list(age = constant_attribute(age), mood = changing_attribute(mood, p),
                                smoke = behaviour_attribute(smoke, p)))
}

test_that("targets of the alter covariate behaviour effects equal their matrix algebra", {
  withr::local_seed(2131)
  attributes <- c("age", "mood", "smoke")
  evals <- names(covariate_behaviour_eval)
  endows <- names(covariate_behaviour_endow)
  rows <- data.frame(name = c(evals, endows, "avXAlt", "effFrom"),
                     type = c(rep("eval", length(evals)), rep("endow", length(endows)),
                              "creation", "creation"), stringsAsFactors = FALSE)
  rows <- rows[rep(seq_len(nrow(rows)), length(attributes)), ]
  rows$attribute <- rep(attributes, each = nrow(rows) / length(attributes))
  study <- local_covariate_behaviour_study(
    effects_frame(rows$name, type = rows$type, name = "drink", netType = "behavior",
                  interaction1 = rows$attribute, interaction2 = "friendship"))
  result <- targets(study$groups, study$model$model, study$model$frames)
  counted <- character(0)
  for (p in 1:2) {
    P <- covariate_behaviour_period(study$waves, study$drink, p)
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
