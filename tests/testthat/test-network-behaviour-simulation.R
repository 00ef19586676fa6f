# Simulated co-evolution of "friendship" and "drink" with network-dependent
# behaviour effects and exposure rate effects: the statistics that
# forwardModel returns recomputed in R from the returned networks and values
# (behaviour statistics read the observed start network of the period), the
# mean scores at the true parameters, and the errors of misplaced diffusion
# rate effects.

# Drink values on 0..4 (0 is no exposure), both ends present.
exposure_values <- function(n) random_values(n) - 1L

test_that("simulated statistics of network-dependent behaviour and exposure rate effects are those of the returned values", {
  withr::local_seed(41)
  n <- 10
  waves <- lapply(1:3, function(i) random_wave(n, structural = 0))
  values <- cbind(exposure_values(n), exposure_values(n), exposure_values(n))
  values[3, 1] <- NA
  values[6, 2] <- NA
  diffusion <- exposure_rows(c("avExposure", "totExposure", "totExposure"),
                             parm = c(0, 0, -2), initialValue = c(0.3, -0.1, 0.1))
  frames <- list(
    rbind(rate_rows(1:2, initialValue = 2),
          effects_frame(c("density", "recip"), initialValue = c(-1, 0.6))),
    rbind(behaviour_rate_rows(1:2, 2), diffusion,
          effects_frame(behaviour_effect_names, name = "drink", netType = "behavior",
                        interaction1 = "friendship",
                        initialValue = c(0.3, -0.1, 0.2, 0, 0.1, -0.1, 0.2, 0.1)),
          behaviour_rows("linear", initialValue = 0.2)))
  study <- local_behaviour_study(values, frames, waves = waves)
  r <- observed_range(values)
  for (run in 1:3) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            returnDeps = 1L)
    for (p in 1:2) {
      net <- edge_adjacency(result[[6]][[1]][[1]][[p]], n)
      drink <- result[[6]][[1]][[2]][[p]]
      P <- period_networks(waves[[p]], waves[[p + 1]], current = net)
      B <- behaviour_period(values, p, current = drink)
      expected <- c(sum(P$D) * (1:2 == p),
                    vapply(c("density", "recip"), expected_statistic, 0, type = "eval", P = P),
                    B$distance * (1:2 == p),
                    expected_exposure_statistics(diffusion, P$L, values[, p], B),
                    behaviour_statistics(P$L, B$z, B$miss, r, 0),
                    expected_behaviour_statistic("linear", "eval", B))
      expect_equal(result[[1]][, p], unname(expected), label = paste("run", run, "period", p))
    }
  }
})

test_that("mean scores of exposure rate effects are zero at the true parameters", {
  withr::local_seed(42)
  n <- 15
  reps <- 300
  wave <- random_wave(n, missing = 0, structural = 0)
  values <- cbind(exposure_values(n), exposure_values(n))
  frames <- list(
    rbind(rate_rows(1, initialValue = 2),
          effects_frame(c("density", "recip"), initialValue = c(-1, 0.7))),
    rbind(behaviour_rate_rows(1, 1.5),
          exposure_rows(c("avExposure", "totExposure", "susceptCovar"), parm = c(0, 0, 2),
                        interaction2 = c("", "", "cc"), initialValue = c(0.4, -0.15, 0.1)),
          behaviour_rows(c("linear", "quad"), initialValue = c(0.2, -0.2)),
          effects_frame("avAlt", name = "drink", netType = "behavior",
                        interaction1 = "friendship", initialValue = 0.3)))
  groups <- local_groups(2, list(actor_sets(actors = n)))
  lv("OneMode", groups, list(list(one_mode_network("friendship",
                                                   lapply(list(wave, wave), wave_observation)))))
  lv("Behavior", groups, list(list(behaviour_variable("drink", values, fill = 3L))))
  lv("ConstantCovariates", groups, list(list(constant_covariate("cc", rnorm(n)))))
  model <- local_model(groups, frames)
  theta <- initial_theta(frames)
  scores <- vapply(seq_len(reps), function(r) {
    forward_model(groups, model$model, model$frames, theta, scores = 1L)[[2]][, 1]
  }, numeric(length(theta)))
  expect_zero_mean_scores(scores)
})
