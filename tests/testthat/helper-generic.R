# Studies for the generic effects, which read a network other than their own.

# Two one-mode variables on the same actors, friendship (the effects' own)
# and advice (their interaction name), over three waves.
local_two_variables <- function(n, env = parent.frame()) {
  waves <- list(
    friendship = lapply(1:3, function(i) random_wave(n, density = 0.35, missing = 0,
                                                    structural = 0)),
    advice = lapply(1:3, function(i) random_wave(n, density = 0.4, missing = 0,
                                                structural = 0)))
  groups <- local_groups(3, list(actor_sets(actors = n)), env = env)
  lv("OneMode", groups, list(list(
    one_mode_network("friendship", lapply(waves$friendship, wave_observation)),
    one_mode_network("advice", lapply(waves$advice, wave_observation)))))
  list(groups = groups, waves = waves)
}

# Each case, a frame of friendship rows and the message it prints, ends
# getTargets with an R error; advice has its rate rows.
expect_target_errors <- function(groups, cases) {
  for (case in cases) {
    frames <- list(rbind(rate_rows(1:2), case[[1]]), rate_rows(1:2, name = "advice"))
    model <- local_model(groups, frames)
    expect_error(expect_output(targets(groups, model$model, model$frames), case[[2]],
                               fixed = TRUE),
                 "the library ended with an exception")
  }
}
