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
  x[is.na(x)] <- imputation[is.na(x)]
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

# Per short name the per-ego statistics of the network B (the effect's own
# network), given the view and the parameter.
covariate_ego_statistics <- c(
  lapply(covariate_tie_values, function(f) function(v, B, p) rowSums(B * f(v, B, p))))

# The statistic of a short name on the network B.
covariate_statistic <- function(name, v, B, p = 0) {
  sum(covariate_ego_statistics[[name]](v, B, p))
}
