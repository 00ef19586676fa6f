# Studies with the behaviour variable "drink", and what its effects measure
# recomputed in plain R, independently of the library.

# Effect rows of "drink".
behaviour_rows <- function(shortName, type = "eval", initialValue = 0, parm = 0L) {
  effects_frame(shortName, type = type, name = "drink", netType = "behavior",
                initialValue = initialValue, parm = parm)
}

# Random start values on 1..5 in which both ends of the range occur.
random_values <- function(n) {
  x <- sample(1:5, n, replace = TRUE)
  x[1:2] <- c(1L, 5L)
  x
}

# The basic-rate rows of "drink", one per period.
behaviour_rate_rows <- function(period, initialValue = 1) {
  rate_rows(period, initialValue = initialValue, name = "drink", netType = "behavior")
}

# One group whose actors carry "drink" (values: actors x observations, NA
# for a missing value, stored as fill) and, when waves are given, the
# network "friendship"; events are the group's composition changes
# (composition_change objects). The data and the model of the frames are
# deleted when the calling test ends.
local_behaviour_study <- function(values, frames, waves = NULL, uponly = FALSE,
                                  downonly = FALSE, behModelType = NULL, events = NULL,
                                  fill = 3L, env = parent.frame()) {
  groups <- local_groups(ncol(values), list(actor_sets(actors = nrow(values))), env = env)
  if (!is.null(waves)) {
    lv("OneMode", groups, list(list(one_mode_network("friendship",
                                                     lapply(waves, wave_observation)))))
  }
  lv("Behavior", groups, list(list(behaviour_variable("drink", values, uponly = uponly,
                                                      downonly = downonly, fill = fill))))
  if (!is.null(events)) lv("ExogEvent", groups, list(events))
  model <- local_model(groups, frames, env = env)
  if (!is.null(behModelType)) {
    lv("setupModelOptions", groups, model$model, NULL, NULL, NULL, NULL, 0L, NULL, NULL,
       c(drink = as.integer(behModelType)), 0L, NULL)
  }
  list(groups = groups, model = model$model, frames = model$frames,
       theta = initial_theta(frames))
}

# The mean by which the library centres the values: the mean of the
# per-observation means of the non-missing values.
overall_mean <- function(values) mean(apply(values, 2, mean, na.rm = TRUE))

# What the statistics of period p read when the current values are current:
# z the current values centred, diff the start values minus the current
# ones, both 0 where the value is missing at either end; miss those actors.
behaviour_period <- function(values, p, current = values[, p + 1]) {
  miss <- is.na(values[, p]) | is.na(values[, p + 1])
  z <- current - overall_mean(values)
  diff <- values[, p] - current
  z[miss] <- 0
  diff[miss] <- 0
  list(z = z, diff = diff, miss = miss, distance = sum(abs(diff)))
}

# The statistic of a behaviour row of the given short name and type, parm
# its internal parameter.
expected_behaviour_statistic <- function(shortName, type, B, parm = 0) {
  z <- B$z
  ok <- !B$miss
  if (type == "endow") {
    decrease <- pmax(B$diff, 0)
    return(switch(shortName, linear = -sum(decrease),
                  quad = sum((z^2 - (z + decrease)^2)[decrease > 0])))
  }
  if (type == "creation") {
    increase <- pmax(-B$diff, 0)
    return(switch(shortName, linear = sum(increase)))
  }
  switch(shortName,
         linear = sum(z[ok]),
         quad = sum(z[ok]^2),
         avGroup = sum(z[ok]) * mean(z),
         totGroup = sum(z[ok]) * sum(z),
         simAllNear = {
           d <- abs(outer(z, z, "-"))
           w <- (parm - d) * (d < parm)
           diag(w) <- 0
           sum(w[ok, ])
         })
}

# The probabilities of -1, 0 and +1 of an actor at value v (centred c) under
# linear and quadratic shape effects with parameters beta = c(linear, quad).
behaviour_choice <- function(v, c, beta, range, absorbing = FALSE, uponly = FALSE,
                             downonly = FALSE) {
  u <- function(d) beta[1] * d + beta[2] * (2 * c + d) * d
  down <- v > range[1] && !uponly
  up <- v < range[2] && !downonly
  w <- c(if (down) exp(u(-1)) else 0, 1, if (up) exp(u(1)) else 0)
  if (absorbing && (v == range[1] || v == range[2])) w[2] <- 2
  w / sum(w)
}

# The generator of one actor's value over the range: a birth-death chain
# moving up and down at lambda times the choice probabilities.
behaviour_generator <- function(lambda, beta, mean, range, ...) {
  states <- range[1]:range[2]
  Q <- matrix(0, length(states), length(states))
  for (k in seq_along(states)) {
    p <- behaviour_choice(states[k], states[k] - mean, beta, range, ...)
    if (k > 1) Q[k, k - 1] <- lambda * p[1]
    if (k < length(states)) Q[k, k + 1] <- lambda * p[3]
    Q[k, k] <- -sum(Q[k, ])
  }
  Q
}

# The p-value of Pearson's chi-square for rows of observed counts against
# expected counts; within a row, cells expected below 5 are pooled (with the
# smallest other cell when their pool is still below 5).
pooled_chisq <- function(observed, expected) {
  statistic <- 0
  df <- 0
  for (r in seq_len(nrow(observed))) {
    o <- observed[r, ]
    e <- expected[r, ]
    small <- e < 5
    if (any(small)) {
      o <- c(o[!small], sum(o[small]))
      e <- c(e[!small], sum(e[small]))
      if (e[length(e)] < 5 && length(e) > 1) {
        k <- which.min(e[-length(e)])
        o[k] <- o[k] + o[length(o)]
        e[k] <- e[k] + e[length(e)]
        o <- o[-length(o)]
        e <- e[-length(e)]
      }
    }
    statistic <- statistic + sum((o - e)^2 / e)
    df <- df + length(e) - 1
  }
  stats::pchisq(statistic, df, lower.tail = FALSE)
}

# Diffusion rate rows of a behaviour variable on "friendship"; parm is the
# threshold.
exposure_rows <- function(shortName, parm = 0L, interaction2 = "", initialValue = 0,
                          name = "drink") {
  effects_frame(shortName, type = "rate", name = name, netType = "behavior", parm = parm,
                interaction1 = "friendship", interaction2 = interaction2,
                initialValue = initialValue, rateType = "diffusion")
}

# The exposure of each actor to the values z (0 for none) of its
# out-neighbours in N: their sum, 0 when fewer than |parm| of them are
# exposed, capped at |parm| when parm < 0; "avExposure" divides by the
# out-degree afterwards. "susceptCovar" is the total, without covariate.
exposure <- function(shortName, N, z, parm = 0) {
  out <- rowSums(N)
  total <- drop(N %*% z)
  exposed <- drop(N %*% (z > 0))
  t <- abs(parm)
  if (t > 0) total <- ifelse(exposed < t, 0, if (parm < 0) pmin(total, t) else total)
  switch(shortName,
         avExposure = ifelse(out > 0, total / pmax(out, 1), 0),
         totExposure = , susceptCovar = total)
}

# The rate statistics of diffusion rows for a period on the start network
# N: the sum over actors of the absolute change (behaviour_period's diff, 0
# where missing at either end) times the exposure to the start values (0
# where missing at the start).
expected_exposure_statistics <- function(rows, N, start, B) {
  z <- ifelse(is.na(start), 0, start)
  vapply(seq_len(nrow(rows)), function(k) {
    sum(abs(B$diff) * exposure(rows$shortName[k], N, z, rows$parm[k]))
  }, 0)
}

# The network-dependent behaviour effects measured against matrix algebra.
behaviour_effect_names <- c("avAlt", "totAlt", "avSim", "totSim", "indeg", "outdeg",
                            "isolate", "avAltDist2")

# The statistics of the names for a start network N (0/1, no NA), centred
# end values x (0 where missing), the flags of the actors missing at either
# end, the range r and the similarity mean s.
behaviour_statistics <- function(N, x, skip, r, s) {
  out <- rowSums(N)
  inn <- colSums(N)
  keep <- !skip
  per_out <- function(v) ifelse(out > 0, v / pmax(out, 1), 0)
  # Similarity of each actor to each alter, left out where the alter is
  # missing.
  S <- (1 - abs(outer(x, x, "-")) / r - s) * N
  S[, skip] <- 0
  present <- rowSums(N[, keep, drop = FALSE])
  # Each alter's total over its other out-neighbours (all but the ego),
  # divided by how many they are.
  Nx <- drop(N %*% x)
  others <- outer(rep(1, length(x)), out) - t(N)
  alter_sums <- (outer(rep(1, length(x)), Nx) - t(N) * x) /
    ifelse(others > 0, others, 1)
  dist2 <- x * per_out(rowSums(N * alter_sums))
  c(avAlt = sum((x * per_out(Nx))[keep]),
    totAlt = sum((x * Nx)[keep]),
    avSim = sum(ifelse(present > 0, rowSums(S) / pmax(present, 1), 0)[keep]),
    totSim = sum(rowSums(S)[keep]),
    indeg = sum((inn * x)[keep]),
    outdeg = sum((out * x)[keep]),
    isolate = sum((x * (inn == 0))[keep]),
    avAltDist2 = sum(dist2[keep]))
}
