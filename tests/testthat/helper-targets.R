# Observed waves of networks for the target-statistics tests, and the
# statistics of the network effects recomputed from them with dense matrix
# algebra, independently of the library.

# One random wave: x the 0/1 tie matrix with NA where the tie variable is
# missing, s the logical mask of structural tie variables (never missing).
# In a one-mode wave the diagonal is 0 and neither missing nor structural.
random_wave <- function(n, m = n, density = 0.35, missing = 0.1, structural = 0.1,
                        one_mode = TRUE) {
  x <- matrix(rbinom(n * m, 1, density), n, m)
  u <- matrix(runif(n * m), n, m)
  s <- u < structural
  x[!s & u < structural + missing] <- NA
  if (one_mode) {
    diag(x) <- 0
    diag(s) <- FALSE
  }
  list(x = x, s = s)
}

# A symmetric one-mode wave without missing or structural tie variables.
symmetric_wave <- function(n, density = 0.4) {
  x <- matrix(0, n, n)
  x[upper.tri(x)] <- rbinom(n * (n - 1) / 2, 1, density)
  list(x = x + t(x), s = matrix(FALSE, n, n))
}

# The observation that OneMode or Bipartite reads from a wave.
wave_observation <- function(wave, one_mode = TRUE) {
  adjacency_observation(wave$x, structural = wave$s, keep_diagonal = !one_mode)
}

# The networks of the period from wave w0 to wave w1 on which the
# statistics are measured, when the current state is the observation w1:
#   X0, X1  the observed tie values (missing ones stored as 0)
#   C       the cleaned current network: ties missing at either end
#           removed, then the values observed at the end put back where the
#           end is structural, then those of the start where the start is
#   L       the start less the ties missing at either end
#   LS      the start less the ties missing at the start
#   lost    start ties that the current network (with structural values
#           restored, missing ties kept) lacks, except ties missing at the end
#   gained  ties of C absent at the start and not missing at the start
#   D       the changed tie variables, neither missing nor structural
period_networks <- function(w0, w1, current = w1$x) {
  X0 <- w0$x
  X0[is.na(X0)] <- 0
  X1 <- w1$x
  X1[is.na(X1)] <- 0
  X <- current
  X[is.na(X)] <- 0
  M0 <- is.na(w0$x)
  M1 <- is.na(w1$x)
  restore <- function(x) {
    x[w1$s] <- X1[w1$s]
    x[w0$s] <- X0[w0$s]
    x
  }
  C <- X
  C[M0 | M1] <- 0
  C <- restore(C)
  L <- X0
  L[M0 | M1] <- 0
  LS <- X0
  LS[M0] <- 0
  k <- restore(X)
  lost <- (X0 != 0 & k == 0 & !M1) * 1
  gained <- (C != 0 & X0 == 0 & !M0) * 1
  D <- ((restore(L) != 0) != (C != 0)) * 1
  list(X0 = X0, X1 = X1, C = C, L = L, LS = LS, lost = lost, gained = gained, D = D)
}

# The value of one tie (i, j) of each structural effect, as a matrix over
# all (i, j), on the network B that the effect reads.
tie_weights <- list(
  density = function(B) matrix(1, nrow(B), ncol(B)),
  recip = function(B) t(B),
  transTrip = function(B) B %*% B,
  transTrip1 = function(B) B %*% B,
  transTrip2 = function(B) B %*% B,
  transTies = function(B) (B %*% B > 0) * 1,
  cycle3 = function(B) t(B %*% B) / 3,
  transMedTrip = function(B) t(B) %*% B,
  transRecTrip = function(B) (B %*% B) * t(B),
  transRecTrip2 = function(B) B %*% (B * t(B)),
  transTriads = function(B) (B %*% B) / 6
)
structural_effect_names <- names(tie_weights)

# The GMM statistics on the cleaned current network C against the observed
# start S.
gmm_statistics <- list(
  newrecip = function(C, S) sum(C * t(C) * (S + t(S) == 0)),
  realrecip = function(C, S) sum(C * t(C) * (S + t(S) == 1)),
  persistrecip = function(C, S) sum(C * t(C) * (S + t(S) == 2)),
  realtrans = function(C, S) sum(C * (S == 0) * ((S * C) %*% (C * S))),
  agreetrans = function(C, S) sum(C * (S == 0) * ((S * C) %*% t(C * S)))
)
gmm_effect_names <- names(gmm_statistics)

# Per-sender values of an evaluation, endowment or creation row (the
# endowment values as the calculator keeps them, not negated).
expected_actor_statistics <- function(shortName, type, P) {
  w <- tie_weights[[shortName]]
  switch(type,
         eval = rowSums(w(P$C) * P$C),
         endow = rowSums(w(P$LS) * P$lost),
         creation = rowSums(w(P$C) * P$gained))
}

# The statistic of one effect row; endowment statistics are reported
# negated for networks.
expected_statistic <- function(shortName, type, P) {
  if (type == "gmm") {
    if (shortName %in% gmm_effect_names) return(gmm_statistics[[shortName]](P$C, P$X0))
    return(sum(tie_weights[[shortName]](P$C) * P$C))
  }
  total <- sum(expected_actor_statistics(shortName, type, P))
  if (type == "endow") -total else total
}

# The network waves of a study as one one-mode network per group, read into
# a new group list (deleted when the calling test ends).
local_network_groups <- function(waves, name = "friendship", env = parent.frame(),
                                 symmetric = FALSE, settings = NULL) {
  sizes <- vapply(waves, function(w) nrow(w[[1]]$x), 1L)
  groups <- local_groups(lengths(waves),
                         lapply(sizes, function(n) actor_sets(actors = n)), env = env)
  lv("OneMode", groups, lapply(waves, function(group) {
    list(one_mode_network(name, lapply(group, wave_observation), symmetric = symmetric,
                          settings = settings))
  }))
  groups
}

# The model of the frames and the frames with their effect pointers.
local_model <- function(groups, frames, env = parent.frame()) {
  result <- local_effects(groups, frames, env = env)
  list(model = result[[1]][[1]],
       frames = Map(with_pointers, frames, result[[2]]))
}

targets <- function(groups, model, frames, parallelRun = NULL, actorStatistics = NULL,
                    changeContributions = NULL) {
  lv("getTargets", groups, model, frames, parallelRun, actorStatistics, changeContributions)
}

# The number of evaluation, endowment and creation rows of the frames: the
# length of every list of slots.
labelled_rows <- function(frames) {
  sum(vapply(frames, function(f) sum(f$type %in% c("eval", "endow", "creation")), 1L))
}
