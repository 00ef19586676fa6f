# A study with every kind of data the likelihood routines take, at once:
# two groups (8 actors observed three times, 6 actors observed twice); the
# one-mode networks "friendship" (missing and structural tie variables) and
# "advice" (disjoint from friendship), the two-mode network "clubs" (actors
# x 3 clubs, missing tie variables) and the behaviour "drink" (a value
# missing at the start and one at the end). In group 1 actor 7 joins during
# period 1 and actor 8 leaves during period 2. With settings, friendship has
# them and its frame their rate rows.
#
# A chain cannot hold the changes of an actor who is absent at the start of
# its period: joinerChanges = FALSE gives actor 7 the same ties and value at
# its first observation as at its second.
ml_all_features_study <- function(seed = 3, settings = NULL, joinerChanges = FALSE,
                                  env = parent.frame()) {
  withr::local_seed(seed)
  sizes <- c(8, 6)
  observations <- c(3, 2)
  groups <- local_groups(observations,
                         lapply(sizes, function(n) actor_sets(actors = n, clubs = 3)),
                         env = env)
  data <- lapply(1:2, function(g) {
    n <- sizes[g]
    waves <- seq_len(observations[g])
    F <- lapply(waves, function(i) random_wave(n, density = 0.3, missing = 0.05,
                                               structural = 0.05))
    # No advice where friendship is, is missing or is ever structural.
    A <- lapply(waves, function(i) {
      w <- random_wave(n, density = 0.25, missing = 0, structural = 0)
      w$x[is.na(F[[i]]$x) | F[[i]]$x == 1] <- 0
      for (f in F) w$x[f$s] <- 0
      w
    })
    C <- lapply(waves, function(i) random_wave(n, 3, density = 0.4, missing = 0.05,
                                               structural = 0, one_mode = FALSE))
    V <- matrix(sample(1:4, n * length(waves), TRUE), n)
    V[2, 1] <- NA
    V[3, length(waves)] <- NA
    if (g == 1 && !joinerChanges) {
      for (k in 1:2) {
        W <- list(F, A)[[k]]
        for (part in c("x", "s")) {
          W[[1]][[part]][7, ] <- W[[2]][[part]][7, ]
          W[[1]][[part]][, 7] <- W[[2]][[part]][, 7]
        }
        if (k == 1) F <- W else A <- W
      }
      C[[1]]$x[7, ] <- C[[2]]$x[7, ]
      V[7, 1] <- V[7, 2]
    }
    list(F = F, A = A, C = C, V = V)
  })
  lv("OneMode", groups, lapply(data, function(d) list(
    one_mode_network("friendship", lapply(d$F, wave_observation), settings = settings),
    one_mode_network("advice", lapply(d$A, wave_observation)))))
  lv("Bipartite", groups, lapply(data, function(d) list(
    bipartite_network("clubs", lapply(d$C, wave_observation, one_mode = FALSE),
                      node_set = c("actors", "clubs")))))
  lv("Behavior", groups, lapply(data, function(d) list(
    behaviour_variable("drink", d$V, fill = 2L))))
  do.call(lv, c("Constraints", list(groups),
                constraint_args(disjoint = list(c("friendship", "advice")))))
  activity <- matrix(TRUE, 8, 3)
  activity[7, 1] <- FALSE
  activity[8, 3] <- FALSE
  lv("ExogEvent", groups, list(
    list(composition_change("actors", activity, type = c(1, 2), period = c(1, 2),
                            actor = c(7, 8), time = c(0.3, 0.6)),
         composition_change("clubs", matrix(TRUE, 3, 3))),
    list()))

  rates <- function(name, netType, value) {
    rbind(rate_rows(1:2, value, name = name, netType = netType),
          rate_rows(1, value, name = name, netType = netType, group = 2L))
  }
  frames <- list(
    rbind(rates("friendship", "oneMode", 2),
          if (!is.null(settings)) {
            rbind(rate_rows(1, 1, setting = "universal"), rate_rows(1, 2, setting = "primary"))
          },
          effects_frame(c("density", "recip", "transTrip"), initialValue = c(-1, 0.8, 0.2))),
    rbind(rates("advice", "oneMode", 1.5),
          effects_frame(c("density", "recip"), name = "advice", initialValue = c(-1.2, 0.5))),
    rbind(rates("clubs", "bipartite", 1.2),
          effects_frame("density", name = "clubs", netType = "bipartite",
                        initialValue = -0.5)),
    rbind(rates("drink", "behavior", 1.1),
          behaviour_rows(c("linear", "quad"), initialValue = c(0.2, -0.1))))
  model <- local_model(groups, frames, env = env)
  list(groups = groups, model = model$model, frames = model$frames,
       theta = initial_theta(frames), periods = 3,
       where = list(c(1L, 1L), c(1L, 2L), c(2L, 1L)))
}

# The outcome indexes of the eight step kinds (insertDiagonal,
# cancelDiagonal, permute, insertPermute, deletePermute, insertMissing,
# deleteMissing, move), and the number of times mlPeriod's result counts
# each kind as tried: accepted, rejected or aborted, in any variable.
ml_step_kinds <- list(0, 1, 2, c(3, 7), c(4, 8), 5, 6, 9)

ml_tries <- function(result) {
  counts <- as.vector(result[[8]]) + as.vector(result[[9]])
  variables <- length(counts) / 10
  per_outcome <- rowSums(matrix(counts, 10, variables)) + result[[10]]
  vapply(ml_step_kinds, function(i) sum(per_outcome[i + 1]), 0)
}
