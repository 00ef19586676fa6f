# The maximum-likelihood routines as a client calls them, and the
# probability of a chain recomputed in plain R.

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
