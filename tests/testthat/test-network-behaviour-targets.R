# getTargets for the network-dependent behaviour effects and the exposure
# rate effects, against the statistics recomputed with matrix algebra from
# the observed data: the network of the period's start less the ties missing
# at either end; for evaluation effects the behaviour at the period's end
# centred by the observed mean (0 where the value is missing at either end),
# for rate effects each actor's absolute change weighed by its exposure to
# the start values (0 where missing at the start).

test_that("network-dependent behaviour and exposure rate targets equal their matrix-algebra definitions", {
  withr::local_seed(31)
  n <- 9
  waves <- lapply(1:3, function(i) random_wave(n, structural = 0))
  groups <- local_network_groups(list(waves))
  # Value 0 is no exposure.
  smoke <- matrix(sample(0:3, n * 3, replace = TRUE), n, 3)
  smoke[c(2, 14, 25)] <- NA
  simMean <- 0.3
  lv("Behavior", groups, list(list(behaviour_variable("smoke", smoke, simMean = simMean))))
  lv("ConstantCovariates", groups, list(list(constant_covariate("cc", rnorm(n)))))
  diffusion <- exposure_rows(c("avExposure", "totExposure", "avExposure", "totExposure",
                               "susceptCovar"),
                             parm = c(0, 0, 2, -2, 2), interaction2 = c("", "", "", "", "cc"),
                             name = "smoke")
  model <- local_model(groups, list(
    rate_rows(1:2),
    rbind(rate_rows(1:2, name = "smoke", netType = "behavior"),
          effects_frame(behaviour_effect_names, name = "smoke", netType = "behavior",
                        interaction1 = "friendship"),
          diffusion)))

  result <- targets(groups, model$model, model$frames)
  centre <- mean(colMeans(smoke, na.rm = TRUE))
  r <- observed_range(smoke)
  for (p in 1:2) {
    N <- period_networks(waves[[p]], waves[[p + 1]])$L
    skip <- is.na(smoke[, p]) | is.na(smoke[, p + 1])
    x <- ifelse(skip, 0, smoke[, p + 1] - centre)
    expect_equal(result[5:12, p],
                 unname(behaviour_statistics(N, x, skip, r, simMean)),
                 label = paste("period", p))
    expect_equal(result[-(1:12), p],
                 expected_exposure_statistics(diffusion, N, smoke[, p],
                                              behaviour_period(smoke, p)),
                 label = paste("exposure rate effects, period", p))
  }
})
