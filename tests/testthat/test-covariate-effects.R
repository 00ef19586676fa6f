# getTargets and forwardModel of the network effects of actor attributes,
# recomputed with dense matrix algebra in R.

# Every short name with the internal parameter it is measured at.
covariate_rows <- function() {
  names <- names(covariate_ego_statistics)
  parm <- ifelse(grepl("Threshold", names), 2L, 0L)
  data.frame(name = names, parm = parm, stringsAsFactors = FALSE)
}

test_that("covariate statistics over waves equal their dense definitions", {
  withr::local_seed(125)
  n <- 9
  waves <- lapply(1:3, function(i) random_wave(n, density = 0.35))
  age <- sample(c(1, 2, 2, 3, 4.5), n, replace = TRUE)
  age[c(2, 7)] <- NA
  mood <- matrix(sample(c(-1, 0.5, 2, 2), 2 * n, replace = TRUE), n, 2)
  mood[c(3, 12, 14)] <- NA
  smoke <- matrix(sample(1:4, 3 * n, replace = TRUE), n, 3)
  smoke[c(1, 10, 20, 27)] <- NA
  smoke[5, 1] <- 1
  smoke[6, 1] <- 4
  imputed <- c(0, 2.5, 0, 0, 0, 0, 3, 0, 0)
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

  for (p in 1:2) {
    C <- period_networks(waves[[p]], waves[[p + 1]])$C
    views <- list(age = constant_view(age, 0.2, imputed), mood = changing_view(mood, p, 0.1),
                  smoke = behaviour_view(smoke, p, 0.3))
    expected <- unlist(lapply(attributes, function(a) {
      mapply(covariate_statistic, rows$name, MoreArgs = list(v = views[[a]], B = C),
             p = rows$parm)
    }))
    got <- result[-(1:2), p]
    expect_true(sum(expected != 0) > 0.8 * length(expected))
    for (k in seq_along(expected)) {
      expect_equal(got[k], unname(expected[k]), tolerance = 1e-10,
                   label = sprintf("%s of %s, period %d", rep(rows$name, 3)[k],
                                   rep(attributes, each = nrow(rows))[k], p))
    }
  }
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
