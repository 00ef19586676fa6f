# The maximum-likelihood routines as a client calls them, and the
# probability of a chain recomputed in plain R.

# Six actors observed twice: "friendship" with tie variables missing at
# both observations and "drink" on 1..4 with a value missing at each.
ml_study <- function(env = parent.frame(), missingStartTie = TRUE, rateRows = NULL,
                     endValues = c(2L, 2L, 4L, 3L, 1L, 3L)) {
  withr::with_seed(5, {
    n <- 6
    w1 <- random_wave(n, density = 0.3, missing = 0.06, structural = 0)
    w2 <- random_wave(n, density = 0.3, missing = 0.06, structural = 0)
  })
  if (missingStartTie) w1$x[1, 2] <- NA else w1$x[is.na(w1$x)] <- 0
  values <- cbind(c(1L, 2L, 3L, 4L, 2L, 3L), endValues)
  values[2, 1] <- NA
  values[5, 2] <- NA
  frames <- list(
    rbind(rate_rows(1, initialValue = 1.5), rateRows,
          effects_frame(c("density", "recip"), initialValue = c(-0.8, 0.9))),
    rbind(behaviour_rate_rows(1, 1.2), behaviour_rows("linear", initialValue = 0.3)))
  study <- local_behaviour_study(values, frames, waves = list(w1, w2), env = env)
  study$waves <- list(w1, w2)
  study$values <- values
  study
}

# The R form of the study's start state and range for chain_loglik.
ml_start <- function(study) {
  X0 <- study$waves[[1]]$x
  X0[is.na(X0)] <- 0
  v0 <- study$values[, 1]
  v0[is.na(v0)] <- 3L
  list(X0 = X0, v0 = v0, range = range(study$values, na.rm = TRUE))
}

# The study with its first chain, under simple or general rates.
ml_chained_study <- function(simple, seed, env = parent.frame()) {
  study <- ml_study(env = env)
  if (simple) ml_simple_rates(study)
  set.seed(seed)
  ml_make_chains(study)
  study
}

# The central difference of f(theta) in the direction of parameter k.
central_difference <- function(f, theta, k, h = 1e-5) {
  up <- down <- theta
  up[k] <- up[k] + h
  down[k] <- down[k] - h
  (f(up) - f(down)) / (2 * h)
}

# insertDiagonal, cancelDiagonal, permute, insertPermute, deletePermute,
# insertRandomMissing, deleteRandomMissing; moves take the remaining 0.1.
ml_probabilities <- c(0.1, 0.1, 0.2, 0.2, 0.2, 0.05, 0.05)

# The settings arguments 3 to 8 of mlMakeChains and mlInitializeSubProcesses.
ml_settings <- function(groups_periods, probabilities = ml_probabilities,
                        missingNetwork = 0.05, missingBehavior = 0.05) {
  list(probabilities, rep(missingNetwork, groups_periods),
       rep(missingBehavior, groups_periods), 2, 6, 3)
}

ml_make_chains <- function(study, periods = 1, localML = NULL, settings = ml_settings(periods)) {
  do.call(lv, c(list("mlMakeChains", study$groups, study$model), settings, list(localML)))
}

ml_initialize <- function(study, chains, periods = 1, localML = NULL,
                          settings = ml_settings(periods)) {
  do.call(lv, c(list("mlInitializeSubProcesses", study$groups, study$model), settings,
                list(chains, localML)))
}

ml_period <- function(study, theta = study$theta, group = 1L, period = 1L, steps = 50L,
                      derivatives = 0L, keep = NULL, dataFrame = NULL, deps = NULL,
                      chain = NULL, loglik = NULL, onlyLoglik = NULL) {
  lv("mlPeriod", derivatives, study$groups, study$model, study$frames, theta, group, period,
     steps, keep, dataFrame, deps, chain, loglik, onlyLoglik)
}

chain_probabilities <- function(study, position = 1L, theta = study$theta, scores = 0L,
                                group = 1L, period = 1L) {
  lv("getChainProbabilities", study$groups, study$model, group, period, position,
     study$frames, theta, scores)
}

ml_simple_rates <- function(study) {
  lv("setupModelOptions", study$groups, study$model, NULL, NULL, NULL, NULL, 0L, NULL, NULL,
     NULL, 1L, NULL)
}

# The log-likelihood of a chain data frame (with its initial-state
# differences) of "friendship" under density and recip and of "drink" under
# linear, replayed from the start observation X0 (missing ties 0) and values
# v0 (missing ones stored as fill) on the range r: the log choice
# probability of every ministep in the state before it, and the rate part
# of the model: simple rates count the ministeps of each variable, general
# rates take the option-set probabilities and the normal density of the
# duration with constant reciprocal rates. theta: rate and the two network
# parameters, rate and the behaviour parameter.
chain_loglik <- function(chain, X0, v0, r, theta, simple) {
  X <- X0
  v <- v0
  step <- function(row, initial = FALSE) {
    ego <- row$Ego + 1
    if (row$Aspect == "Network") {
      alter <- row$Alter + 1
      if (!initial) {
        delta <- ifelse(X[ego, ] == 1, -1, 1) * (theta[2] + theta[3] * X[, ego])
        w <- exp(delta)
        w[ego] <- 1
        lp <- log(w[alter] / sum(w))
      }
      if (!row$Diagonal) X[ego, alter] <<- 1 - X[ego, alter]
    } else {
      if (!initial) {
        d <- -1:1
        w <- exp(theta[5] * d) * (v[ego] + d >= r[1] & v[ego] + d <= r[2])
        lp <- log(w[row$Diff + 2] / sum(w))
      }
      v[ego] <<- v[ego] + row$Diff
    }
    if (!initial) lp else 0
  }
  initial <- attr(chain, "initialStateDifferences")
  for (k in seq_len(nrow(initial))) step(initial[k, ], initial = TRUE)
  lc <- vapply(seq_len(nrow(chain)), function(k) step(chain[k, ]), 0)
  n <- nrow(X0)
  counts <- c(sum(chain$Aspect == "Network"), sum(chain$Aspect == "Behavior"))
  rates <- theta[c(1, 4)]
  if (simple) {
    return(sum(lc) + sum(counts * log(rates) - lfactorial(counts)) - n * sum(rates))
  }
  total <- n * sum(rates)
  los <- counts * log(rates / total)
  K <- nrow(chain)
  sum(lc) + sum(los) + dnorm(1, K / total, sqrt(K) / total, log = TRUE) + log(1 / total)
}

# Groups of six actors with "friendship" alone, observed as often as
# observations gives per group, and a model of density and recip: the
# same random waves for every call with the same seed.
ml_network_study <- function(observations = c(3, 2), seed = 7, env = parent.frame()) {
  waves <- withr::with_seed(seed, lapply(observations, function(count) {
    lapply(seq_len(count), function(i) random_wave(6, density = 0.3, missing = 0, structural = 0))
  }))
  frames <- list(rbind(study_rate_rows(waves, initialValue = 1.5),
                       effects_frame(c("density", "recip"), initialValue = c(-0.8, 0.9))))
  study <- local_forward_study(waves, frames = frames, env = env)
  study$periods <- sum(observations - 1)
  # The (group, period) of every period over all groups, in order.
  study$where <- do.call(rbind, lapply(seq_along(observations), function(g) {
    cbind(g, seq_len(observations[g] - 1))
  }))
  study
}

# Settings without missing-value proposals whose permutation length is
# fixed at length.
ml_fixed_length <- function(periods, length, probabilities = ml_probabilities) {
  list(probabilities, rep(0, periods), rep(0, periods), length, length, length)
}
