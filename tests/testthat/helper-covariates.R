# The actor attributes that covariate network effects read, as the
# statistics of a period see them, and the tie values of those effects
# recomputed with dense matrix algebra.

# An attribute at one period: x the values (missing ones as the library
# stores them), miss the missing flags, range and simMean for similarity.
attribute_view <- function(x, miss, range, simMean) {
  n <- length(x)
  one <- rep(1, n)
  list(x = x, miss = miss, E = outer(x, one), A = outer(one, x),
       ke = outer(!miss, one) * 1, ka = outer(one, !miss) * 1,
       kb = outer(!miss, !miss) * 1,
       S = 1 - abs(outer(x, x, "-")) / range - simMean)
}

# A constant covariate with NA values imputed by imputation (or the mean).
constant_view <- function(values, simMean = 0, imputation = mean(values, na.rm = TRUE)) {
  x <- values
  x[is.na(x)] <- rep_len(imputation, length(x))[is.na(x)]
  attribute_view(x, is.na(values), diff(range(values, na.rm = TRUE)), simMean)
}

# Column p of a changing covariate, NA imputed by the mean of all values.
changing_view <- function(values, p, simMean = 0) {
  x <- values[, p]
  x[is.na(x)] <- mean(values, na.rm = TRUE)
  attribute_view(x, is.na(values[, p]), diff(range(values, na.rm = TRUE)), simMean)
}

# A behaviour variable at the start of period p: observed values with NA
# as 0, centred on the mean of the observations' means.
behaviour_view <- function(values, p, simMean = 0) {
  overall <- mean(colMeans(values, na.rm = TRUE))
  x <- values[, p]
  x[is.na(x)] <- 0
  attribute_view(x - overall, is.na(values[, p]), diff(range(values, na.rm = TRUE)), simMean)
}

# Per short name the matrix of tie values over all (i, j), given the view v,
# the network B the effect reads and the internal parameter p; a statistic
# sums it over the ties of the network measured.
covariate_tie_values <- list(
  egoX = function(v, B, p) v$E * v$ke,
  egoLThresholdX = function(v, B, p) (v$E <= p + 1e-12) * v$ke,
  egoRThresholdX = function(v, B, p) (v$E >= p - 1e-12) * v$ke,
  egoSqX = function(v, B, p) v$E^2 * v$ke,
  altX = function(v, B, p) v$A * v$ka,
  altSqX = function(v, B, p) v$A^2 * v$ka,
  altLThresholdX = function(v, B, p) (v$A <= p + 1e-12) * v$ka,
  altRThresholdX = function(v, B, p) (v$A >= p - 1e-12) * v$ka,
  egoXaltX = function(v, B, p) v$E * v$A * v$kb,
  egoXaltXRecip = function(v, B, p) v$E * v$A * v$kb * t(B),
  simX = function(v, B, p) v$S * v$kb,
  simRecipX = function(v, B, p) v$S * v$kb * t(B),
  egoPlusAltX = function(v, B, p) (v$E + v$A) * v$kb,
  egoPlusAltSqX = function(v, B, p) (v$E^2 + v$A^2) * v$kb,
  diffX = function(v, B, p) (v$A - v$E) * v$kb,
  absDiffX = function(v, B, p) abs(v$A - v$E) * v$kb,
  diffSqX = function(v, B, p) (v$A - v$E)^2 * v$kb,
  egoDiffX = function(v, B, p) (v$A - v$E) * v$E * v$kb,
  sameX = function(v, B, p) (abs(v$A - v$E) < 1e-6) * v$kb,
  sameXRecip = function(v, B, p) (abs(v$A - v$E) < 1e-6) * v$kb * t(B),
  unequalX = function(v, B, p) (abs(v$A - v$E) >= 1e-6) * v$kb,
  higher = function(v, B, p) ifelse(v$kb == 1, (v$E > v$A) + 0.5 * (v$E == v$A), 0.5),
  altHigherEgoX = function(v, B, p) {
    1 - 2 * ifelse(v$kb == 1, (v$E > v$A) + 0.5 * (v$E == v$A), 0.5)
  }
)

# Same values (|a - b| < 1e-6) of every pair, as a 0/1 matrix.
same_values <- function(v) (abs(v$A - v$E) < 1e-6) * 1

activity_statistic <- function(same, reciprocal) {
  function(v, B, p, ...) {
    counted <- B * v$ka * (same_values(v) == same)
    if (reciprocal) counted <- counted * t(B)
    s <- rowSums(counted)
    (if (p == 2) s^1.5 else s^2) * !v$miss
  }
}

degree_difference <- function(positive, negative) {
  function(v, B, p, ...) {
    d <- rowSums(B) - floor(v$x)
    (positive * pmax(d, 0) + negative * pmax(-d, 0)) * !v$miss
  }
}

# Closed triplets e -> h -> j, e -> j counted for the tie e -> j: the
# two-paths through middle actors of the ego's value when group is TRUE.
two_paths <- function(v, B, group = FALSE) {
  if (group) (B * same_values(v)) %*% B else B %*% B
}

# For ego i: counts[j] of three-paths i -> c <- d -> j (c != j, d != i)
# whose senders (i and d) or receivers (c and j) share a value.
three_paths <- function(v, B, i, receivers) {
  n <- nrow(B)
  counts <- numeric(n)
  for (c in which(B[i, ] != 0)) for (d in setdiff(which(B[, c] != 0), i)) {
    for (j in setdiff(which(B[d, ] != 0), c)) {
      keep <- if (receivers) !v$miss[c] && !v$miss[j] && abs(v$x[c] - v$x[j]) < 1e-6
              else !v$miss[i] && !v$miss[d] && abs(v$x[d] - v$x[i]) < 1e-6
      counts[j] <- counts[j] + keep
    }
  }
  counts
}

four_cycles <- function(receivers) {
  function(v, B, p, ...) {
    vapply(seq_len(nrow(B)), function(i) {
      counts <- three_paths(v, B, i, receivers)[B[i, ] != 0]
      if (p == 2) 0.5 * sum(sqrt(counts)) else 0.25 * sum(counts)
    }, 0)
  }
}

# Per short name the per-ego statistics on the network B (the effect's own
# network), given the view, the parameter and the tie variables unobserved
# at either end of the period.
covariate_ego_statistics <- c(
  lapply(covariate_tie_values, function(f) function(v, B, p, ...) rowSums(B * f(v, B, p))),
  list(
    sameXOutAct = activity_statistic(TRUE, FALSE),
    diffXOutAct = activity_statistic(FALSE, FALSE),
    sameXReciAct = activity_statistic(TRUE, TRUE),
    diffXReciAct = activity_statistic(FALSE, TRUE),
    crossXOutAct = function(v, B, p, ...) {
      S <- rowSums(B * same_values(v))
      O <- rowSums(B) - S
      if (p == 3) sqrt(S) * O else if (p == 2) S * sqrt(O) else S * O
    },
    homXOutAct = function(v, B, p, ...) {
      Bk <- B * v$ka
      rowSums(Bk * (Bk %*% same_values(v)))
    },
    altXOutAct = function(v, B, p, ...) rowSums(B * v$ka * v$A)^2,
    degAbsDiffX = degree_difference(TRUE, TRUE),
    degPosDiffX = degree_difference(TRUE, FALSE),
    degNegDiffX = degree_difference(FALSE, TRUE),
    outXMore = function(v, B, p, ...) pmax(0, rowSums(B * (v$A > 0)) - p),
    transTripX = function(v, B, p, ...) rowSums(B * v$ka * v$A * (B %*% t(B))),
    simXTransTrip = function(v, B, p, ...) rowSums(B * v$kb * v$S * two_paths(v, B)),
    sameXTransTrip = function(v, B, p, ...) {
      rowSums(B * v$kb * (trunc(v$A - v$E) == 0) * two_paths(v, B))
    },
    diffXTransTrip = function(v, B, p, ...) {
      rowSums(B * v$kb * (trunc(v$A - v$E) != 0) * two_paths(v, B))
    },
    sameXTransRecTrip = function(v, B, p, ...) {
      rowSums(B * t(B) * v$kb * (trunc(v$A - v$E) == 0) * two_paths(v, B))
    },
    diffXTransRecTrip = function(v, B, p, ...) {
      rowSums(B * t(B) * v$kb * (trunc(v$A - v$E) != 0) * two_paths(v, B))
    },
    homXTransTrip = function(v, B, p, ...) {
      rowSums(B * v$kb * same_values(v) * two_paths(v, B, group = TRUE))
    },
    homXTransRecTrip = function(v, B, p, ...) {
      rowSums(B * t(B) * v$kb * same_values(v) * two_paths(v, B, group = TRUE))
    },
    jumpXTransTrip = function(v, B, p, ...) {
      rowSums(B * v$kb * (abs(v$A - v$E) > 1e-6) * two_paths(v, B, group = TRUE))
    },
    sameXCycle4 = four_cycles(FALSE),
    sameInXCycle4 = four_cycles(TRUE),
    IndTies = function(v, B, p, unobserved = 0 * B, ...) {
      distance2 <- (B %*% B > 0) * (B == 0) * (unobserved == 0)
      diag(distance2) <- 0
      rowSums(distance2 * v$A)
    },
    # On category codes: per category v >= 1 the ego's ties into it times
    # those with present values, squared or to the power 1.5 (p 2 and 4),
    # divided by the category's size (3) or its root (4).
    homXOutAct2 = function(v, B, p, ...) {
      codes <- round(v$x)
      root <- p %in% c(2, 4)
      rowSums(sapply(setdiff(unique(codes), 0), function(k) {
        into <- rowSums(B[, codes == k, drop = FALSE])
        present <- rowSums(B[, codes == k & !v$miss, drop = FALSE])
        size <- sum(codes == k)
        present * (if (root) sqrt(into) else into) /
          (if (p > 2) (if (root) sqrt(size) else size) else 1)
      }))
    }
  ))

# The statistic of a short name on the network B.
covariate_statistic <- function(name, v, B, p = 0, ...) {
  sum(covariate_ego_statistics[[name]](v, B, p, ...))
}
