# User-defined interactions reach the statistics through the effect factory:
# their targets are products of the components' tie values, and components
# of another variable are refused with an R error that names them.

# The frames of the model with the interaction rows (and their pointers)
# appended to the variable's frame.
with_interactions <- function(model, interactions) {
  added <- lv("interactionEffects", model$model, list(interactions))
  interactions$effectPtr <- added[[1]][[1]]
  frame <- model$frames[[1]]
  list(rbind(frame, interactions[, names(frame)]))
}

test_that("interaction targets are the products of their components' tie values", {
  withr::local_seed(3)
  for (replicate in 1:3) {
    waves <- list(lapply(1:2, function(i) random_wave(7, missing = 0, structural = 0)))
    groups <- local_network_groups(waves)
    model <- local_model(groups, list(rbind(rate_rows(1),
                                            effects_frame(c("density", "recip", "transTrip")))))
    p <- model$frames[[1]]$effectPtr
    # recip x transTrip; density x transTrip (an ego effect times the other's
    # statistic); density x density x recip.
    interactions <- interaction_frame(rep("unspInt", 3), effect1 = p[c(3, 2, 2)],
                                      effect2 = p[c(4, 4, 2)],
                                      effect3 = list(NULL, NULL, p[[3]]))
    result <- targets(groups, model$model, with_interactions(model, interactions))
    C <- period_networks(waves[[1]][[1]], waves[[1]][[2]])$C
    expect_equal(result[5:7, 1],
                 c(sum(C * t(C) * (C %*% C)), sum(C * (C %*% C)), sum(C * t(C))))
  }
})

test_that("an interaction with a component of another variable is refused by name", {
  withr::local_seed(22)
  names <- c("friendship", "advice")
  groups <- local_groups(2, list(actor_sets(actors = 5)))
  lv("OneMode", groups, list(lapply(names, function(name) {
    one_mode_network(name, lapply(1:2, function(i) {
      wave_observation(random_wave(5, missing = 0, structural = 0))
    }))
  })))
  frames <- lapply(names, function(name) {
    rbind(rate_rows(1, name = name), effects_frame(c("density", "recip"), name = name))
  })
  model <- local_model(groups, frames)
  friendship <- model$frames[[1]]$effectPtr
  advice <- model$frames[[2]]$effectPtr
  lv("interactionEffects", model$model,
     list(interaction_frame("unspInt", effect1 = friendship[2], effect2 = advice[3])))
  expect_error(targets(groups, model$model, model$frames),
               paste("Interaction effect 'unspInt' of variable 'friendship': its component",
                     "'recip' is an effect of variable 'advice'."),
               fixed = TRUE)
  # The session goes on.
  other <- local_model(groups, frames)
  expect_identical(dim(targets(groups, other$model, other$frames)), c(6L, 1L))
})

test_that("behaviour interaction targets are the products of their components over the ego value", {
  withr::local_seed(41)
  n <- 10
  values <- cbind(random_values(n), random_values(n))
  values[c(3, 8), 1] <- NA
  values[5, 2] <- NA
  frames <- list(rbind(behaviour_rate_rows(1),
                       behaviour_rows(c("linear", "quad", "avGroup")),
                       behaviour_rows(c("linear", "quad"), type = "endow")))
  study <- local_behaviour_study(values, frames)
  p <- study$frames[[1]]$effectPtr
  # quad x quad (z^2 z^2 / z), linear x quad x avGroup (z z^2 / z (z m / z)),
  # and the endowment linear x quad, which has no per-actor form to multiply:
  # the evaluation rows only.
  interactions <- interaction_frame(rep("unspInt", 2), effect1 = p[c(3, 2)],
                                    effect2 = p[c(3, 3)], effect3 = list(NULL, p[[4]]),
                                    name = "drink")
  added <- lv("interactionEffects", study$model, list(interactions))
  interactions$effectPtr <- added[[1]][[1]]
  frame <- study$frames[[1]]
  observed <- targets(study$groups, study$model,
                      list(rbind(frame, interactions[, names(frame)])))
  B <- behaviour_period(values, 1)
  ok <- !B$miss
  expect_equal(observed[7:8, 1],
               c(sum(B$z[ok]^3), sum((B$z^2 * mean(B$z))[ok])))
})
