# What the behaviour effects of an actor attribute over a network measure,
# recomputed with matrix algebra. A period P holds N (the network the
# statistics read: the start less the ties missing at either end), x (the
# behaviour at the end centred, 0 where missing at either end), skip (those
# actors), diff (start minus end, 0 where skipped) and the attribute a: v
# its values (stored or imputed), lacks its missing flags at the period,
# lacks2 those at either end, mean the value standing in for absent alters.

# The attribute views of a constant covariate, column p of a changing one
# and a behaviour variable at the start of period p.
constant_attribute <- function(values) {
  m <- mean(values, na.rm = TRUE)
  list(v = ifelse(is.na(values), m, values), lacks = is.na(values),
       lacks2 = is.na(values), mean = m)
}

changing_attribute <- function(values, p) {
  m <- mean(values, na.rm = TRUE)
  x <- values[, p]
  list(v = ifelse(is.na(x), m, x), lacks = is.na(x), lacks2 = is.na(x), mean = m)
}

behaviour_attribute <- function(values, p) {
  x <- values[, p]
  list(v = ifelse(is.na(x), 0, x) - overall_mean(values), lacks = is.na(x),
       lacks2 = is.na(x) | is.na(values[, p + 1]), mean = 0)
}

# Per row i the total (or mean) of T[i, ] over the j that M[i, ] admits; 0
# where none is.
masked_figure <- function(M, T, average) {
  s <- rowSums(M * T)
  k <- rowSums(M)
  ifelse(k > 0, if (average) s / pmax(k, 1) else s, 0)
}

# T[i, j]: 1 where j shares i's value (same) or j's value.
attribute_terms <- function(a, same) {
  if (same) (abs(outer(a$v, a$v, "-")) < 1e-6) * 1 else outer(rep(1, length(a$v)), a$v)
}

# The extreme of the alters' values over the out-neighbours that do not
# lack the attribute, the mean where there are none.
alter_extreme <- function(N, a, f) {
  vapply(seq_len(nrow(N)), function(i) {
    j <- which(N[i, ] != 0 & !a$lacks)
    if (length(j) == 0) a$mean else f(a$v[j])
  }, 0)
}

# Whether all of i's out-neighbours (at least one) lack the attribute.
all_alters_lack <- function(N, a) {
  rowSums(N) > 0 & rowSums(N * outer(rep(1, nrow(N)), !a$lacks)) == 0
}

# The neighbourhood matrices of the average kinds: out-, in-neighbours and
# reciprocated partners.
neighbour_matrix <- function(N, kind) switch(kind, out = N, "in" = t(N), rec = N * t(N))

# Evaluation statistics: per short name a function of (P, a) giving the
# per-actor values (0 for skipped actors is applied by the caller).
covariate_behaviour_eval <- list(
  effFrom = function(P, a) P$x * a$v * !a$lacks2,
  minXAlt = function(P, a) P$x * alter_extreme(P$N, a, min),
  maxXAlt = function(P, a) P$x * alter_extreme(P$N, a, max)
)
contrast_forms <- list(degAbsContrX = c(1, 1), degPosContrX = c(1, 0), degNegContrX = c(0, 1))
for (name in names(contrast_forms)) local({
  f <- contrast_forms[[name]]
  covariate_behaviour_eval[[name]] <<- function(P, a) {
    k <- rowSums(P$N)
    P$x * (f[1] * pmax(k - a$v, 0) + f[2] * pmax(a$v - k, 0)) * !a$lacks2
  }
})
# Average kinds: name = (average, same, neighbours).
average_forms <- list(
  avXAlt = list(TRUE, FALSE, "out"), totXAlt = list(FALSE, FALSE, "out"),
  avXInAlt = list(TRUE, FALSE, "in"), totXInAlt = list(FALSE, FALSE, "in"),
  avSameXAlt = list(TRUE, TRUE, "out"), totSameXAlt = list(FALSE, TRUE, "out"),
  avSameXInAlt = list(TRUE, TRUE, "in"), totSameXInAlt = list(FALSE, TRUE, "in"),
  avXRecAlt = list(TRUE, FALSE, "rec"), totXRecAlt = list(FALSE, FALSE, "rec"),
  avSameXRecAlt = list(TRUE, TRUE, "rec"), totSameXRecAlt = list(FALSE, TRUE, "rec"))
for (name in names(average_forms)) local({
  f <- average_forms[[name]]
  covariate_behaviour_eval[[name]] <<- function(P, a) {
    present <- !P$skip & !a$lacks
    M <- neighbour_matrix(P$N, f[[3]]) * outer(rep(1, length(present)), present)
    P$x * masked_figure(M, attribute_terms(a, f[[2]]), f[[1]])
  }
})

# Endowment statistics (as the library reports them) of some of the names.
covariate_behaviour_endow <- list(
  effFrom = function(P, a) ifelse(P$diff > 0, -P$diff * a$v, 0),
  maxXAlt = function(P, a) {
    ifelse(P$diff >= 1 & !all_alters_lack(P$N, a), -P$diff * alter_extreme(P$N, a, max), 0)
  },
  avXAlt = function(P, a) {
    ok <- P$diff >= 1 & rowSums(P$N) > 0 & !all_alters_lack(P$N, a)
    ifelse(ok, -P$diff * masked_figure(P$N, attribute_terms(a, FALSE), TRUE), 0)
  },
  totSameXRecAlt = function(P, a) {
    R <- P$N * t(P$N)
    present <- !P$skip & !a$lacks
    M <- R * outer(rep(1, length(present)), present)
    ifelse(P$diff > 0 & rowSums(R) > 0, -P$diff * masked_figure(M, attribute_terms(a, TRUE),
                                                                 FALSE), 0)
  }
)

# The statistic of a row of the given type; a creation statistic is minus
# the endowment statistic of the negated differences.
covariate_behaviour_statistic <- function(name, type, P, a) {
  switch(type,
         eval = sum(covariate_behaviour_eval[[name]](P, a)[!P$skip]),
         endow = sum(covariate_behaviour_endow[[name]](P, a)),
         creation = -sum(covariate_behaviour_endow[[name]](
           utils::modifyList(P, list(diff = -P$diff)), a)))
}

# The period as the statistics of "drink" (similarity mean s, variance var)
# see it, with the dyadic covariate D (NA where missing) centred on its mean.
covariate_behaviour_period <- function(waves, drink, p, s, var, D, Dmean) {
  B <- behaviour_period(drink, p)
  start <- drink[, p]
  start[is.na(start)] <- 0
  list(N = period_networks(waves[[p]], waves[[p + 1]])$L, x = B$z, skip = B$miss,
       diff = B$diff, r = observed_range(drink), s = s, var = var, M = overall_mean(drink),
       S0 = start, W = ifelse(is.na(D), 0, D) - Dmean, Wmiss = is.na(D))
}

# The forms that read the behaviour of the alters, their similarity, the
# distance-two attribute, the dyadic covariate W (centred, with its missing
# flags Wmiss) or the network alone. P also holds r (the range), s (the
# similarity mean), var (the variance), M (the observed mean) and S0 (the
# start values, 0 where missing).
similarity_matrix <- function(P) 1 - abs(outer(P$x, P$x, "-")) / P$r - P$s

alter_forms <- list(
  avAltAltX = function(P, a) {
    M <- P$N * outer(rep(1, length(P$x)), !P$skip & !a$lacks)
    P$x * masked_figure(M, outer(rep(1, length(P$x)), a$v * P$x), TRUE)
  },
  totAltSameX = function(P, a) {
    M <- P$N * attribute_terms(a, TRUE) * outer(rep(1, length(P$x)), !P$skip & !a$lacks)
    P$x * masked_figure(M, outer(rep(1, length(P$x)), P$x), FALSE)
  },
  avRecAltSameX = function(P, a) {
    M <- P$N * t(P$N) * attribute_terms(a, TRUE) *
      outer(rep(1, length(P$x)), !P$skip & !a$lacks)
    P$x * masked_figure(M, outer(rep(1, length(P$x)), P$x), TRUE)
  },
  avSimAltX = function(P, a) {
    M <- P$N * outer(rep(1, length(P$x)), !P$skip & !a$lacks)
    masked_figure(M, similarity_matrix(P) * outer(rep(1, length(P$x)), a$v), TRUE)
  },
  totSimAltX = function(P, a) {
    M <- P$N * outer(rep(1, length(P$x)), !P$skip & !a$lacks)
    masked_figure(M, similarity_matrix(P) * outer(rep(1, length(P$x)), a$v), FALSE)
  },
  avXAltDist2 = function(P, a) P$x * distance_two(P$N, a, FALSE, TRUE, TRUE),
  totAXInAltDist2 = function(P, a) P$x * distance_two(P$N, a, TRUE, FALSE, TRUE),
  avAltEgoX = function(P, a) {
    P$x * masked_figure(P$N, outer(rep(1, length(P$x)), P$x), TRUE) * a$v * !a$lacks2
  },
  totSimEgoX = function(P, a) {
    M <- P$N * outer(rep(1, length(P$x)), !P$skip)
    masked_figure(M, similarity_matrix(P), FALSE) * a$v * !a$lacks2
  },
  avWAlt = function(P, a) {
    P$x * masked_figure(P$N * !P$Wmiss, P$W, TRUE)
  },
  totInAltW = function(P, a) {
    P$x * masked_figure(t(P$N) * !P$Wmiss, P$W * outer(rep(1, length(P$x)), P$x), FALSE)
  },
  avAltW = function(P, a) {
    M <- P$N * !P$Wmiss
    U <- rowSums(M * P$W * outer(rep(1, length(P$x)), P$x))
    G <- rowSums(M * P$W)
    P$x * ifelse(abs(G) > 1e-6, U / ifelse(abs(G) > 1e-6, G, 1), U)
  },
  avSimW = function(P, a) {
    M <- P$N * outer(rep(1, length(P$x)), !P$skip)
    s <- rowSums(M * similarity_matrix(P) * P$W)
    k <- rowSums(M * (P$W != 0))
    ifelse(k > 0, s / pmax(rowSums(M), 1), s)
  },
  varAlt = function(P, a) P$x * (alter_variance(P) - P$var) * (rowSums(P$N) > 0),
  avSimVarAlt = function(P, a) {
    M <- P$N * outer(rep(1, length(P$x)), !P$skip)
    k <- rowSums(P$N)
    ifelse(k > 0, (alter_variance(P) - P$var) * rowSums(M * similarity_matrix(P)) /
             pmax(k, 1), 0)
  },
  indegAvGroup = function(P, a) {
    w <- colSums(P$N)
    P$x * (if (sum(w) > 0) sum(w * P$x) / sum(w) else 0) + P$x * (P$M - 3)
  },
  totInAltDist2_nc = function(P, a) {
    raw <- P$x + P$M
    # For each tie i -> j the raw values of j's other in-neighbours.
    others <- (P$N %*% diag(drop(raw %*% P$N), length(raw))) - P$N * raw
    raw * rowSums(others)
  },
  totGwdspFFAlt = function(P, a) P$x * drop(gwdsp_weights(P$N %*% P$N, 50) %*% P$x),
  totGwdspFBAlt_nc = function(P, a) {
    raw <- P$x + P$M
    raw * drop(gwdsp_weights(P$N %*% t(P$N), 0) %*% raw)
  }
)
covariate_behaviour_eval <- c(covariate_behaviour_eval, alter_forms)

# The variance of the values of each actor's out-neighbours (0 without).
alter_variance <- function(P) {
  k <- pmax(rowSums(P$N), 1)
  drop(P$N %*% P$x^2) / k - (drop(P$N %*% P$x) / k)^2
}

# The gwdsp weights of the shared-partner counts (diagonal left out).
gwdsp_weights <- function(counts, p) {
  w <- ifelse(counts > 0, exp(p / 100) * (1 - (1 - exp(-p / 100))^counts), 0)
  diag(w) <- 0
  w
}

# For each actor the total (average) over its out-neighbours c of the total
# (average) attribute of c's other out- (in-) neighbours.
distance_two <- function(N, a, inward, outer, inner) {
  vapply(seq_len(nrow(N)), function(i) {
    outs <- which(N[i, ] != 0)
    if (length(outs) == 0) return(if (outer) a$mean else 0)
    figures <- vapply(outs, function(c) {
      h <- setdiff(which((if (inward) N[, c] else N[c, ]) != 0), i)
      if (!inner) sum(a$v[h]) else if (length(h) > 0) mean(a$v[h]) else a$mean
    }, 0)
    if (outer) mean(figures) else sum(figures)
  }, 0)
}

covariate_behaviour_endow <- c(covariate_behaviour_endow, list(
  varAlt = function(P, a) {
    start <- utils::modifyList(P, list(x = P$x + P$diff))
    ok <- P$diff > 0 & rowSums(P$N) > 0
    ifelse(ok, P$x * (alter_variance(P) - P$var) - start$x * (alter_variance(start) - P$var),
           0)
  },
  # The weights alone: minus the decrease times the average weight.
  avWAlt = function(P, a) {
    ok <- P$diff > 0 & rowSums(P$N) > 0
    ifelse(ok, -P$diff * masked_figure(P$N * !P$Wmiss, P$W, TRUE), 0)
  },
  totSimAltX = function(P, a) {
    n <- length(P$x)
    closer <- abs(outer(P$S0, P$S0, "-")) - abs(outer(P$S0 + P$diff, P$S0, "-"))
    ok <- P$diff > 0 & rowSums(P$N) > 0 & !all_alters_lack(P$N, a)
    ifelse(ok, -rowSums(P$N * closer * outer(rep(1, n), a$v)) / P$r, 0)
  }
))
