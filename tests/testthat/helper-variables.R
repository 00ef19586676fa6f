# Builders of the R objects that Behavior, Continuous, ConstantCovariates,
# ChangingCovariates, DyadicCovariates, ChangingDyadicCovariates and
# ExogEvent read, one group element at a time. Pass a list of such objects
# per group, e.g. lv("Behavior", groups, list(list(behaviour_variable(...)))).
#
# The builders give well-formed objects; tests make malformed ones by editing
# the result (attr(x[[1]], "uponly") <- NULL, x[[2]] <- 1:3, ...).

# One flag per period: a single value is recycled, other lengths are kept.
per_period <- function(x, periods) {
  if (length(x) == 1) rep(as.logical(x), periods) else as.logical(x)
}

# "simMeans": one similarity mean per network, named by the network. Give a
# named numeric vector or a named list, e.g. c(friends = 0.3).
sim_means <- function(x = NULL) {
  if (is.null(x) || length(x) == 0) return(stats::setNames(numeric(0), character(0)))
  stopifnot(!is.null(names(x)))
  stats::setNames(as.double(unlist(x)), names(x))
}

# A behaviour variable (discrete, storage "integer", or continuous, storage
# "double"): a list of the actors x observations value matrix and the
# logical matrix of missing flags. NA in values marks a missing value; it is
# replaced by fill (the value the library stores) and flagged missing.
actor_variable <- function(name, values, node_set, storage,
                           uponly = FALSE, downonly = FALSE, simMean = 0,
                           simMeans = NULL, variance = NULL,
                           missing = is.na(values), fill = 0) {
  values <- as.matrix(values)
  missing <- matrix(as.logical(missing), nrow(values), ncol(values))
  periods <- max(ncol(values) - 1, 0)
  v <- values
  v[is.na(v)] <- fill
  storage.mode(v) <- storage
  dimnames(v) <- NULL
  attr(v, "nodeSet") <- node_set
  attr(v, "name") <- name
  attr(v, "uponly") <- per_period(uponly, periods)
  attr(v, "downonly") <- per_period(downonly, periods)
  attr(v, "simMean") <- as.double(simMean)
  attr(v, "simMeans") <- sim_means(simMeans)
  if (!is.null(variance)) attr(v, "variance") <- as.double(variance)
  list(v, missing)
}

behaviour_variable <- function(name, values, node_set = "actors", variance = 1, ...) {
  actor_variable(name, values, node_set, "integer", variance = variance, ...)
}

continuous_variable <- function(name, values, node_set = "actors", ...) {
  actor_variable(name, values, node_set, "double", ...)
}

# The attributes shared by constant and changing actor covariates. NA or NaN
# values stay in the object: the library imputes them. mean and range default
# to those of the observed values; imputationValues is left out when NULL.
covariate_object <- function(name, values, node_set, mean, centered,
                             imputationValues, simMean, simMeans, range) {
  storage.mode(values) <- "double"
  attr(values, "nodeSet") <- node_set
  attr(values, "name") <- name
  attr(values, "mean") <- as.double(mean)
  attr(values, "centered") <- as.logical(centered)
  if (!is.null(imputationValues)) {
    imputation <- as.double(imputationValues)
    if (is.matrix(values)) imputation <- matrix(imputation, nrow(values), ncol(values))
    attr(values, "imputationValues") <- imputation
  }
  attr(values, "simMean") <- as.double(simMean)
  attr(values, "simMeans") <- sim_means(simMeans)
  attr(values, "range") <- as.double(range)
  values
}

observed_mean <- function(values) {
  if (all(is.na(values))) 0 else mean(values, na.rm = TRUE)
}

observed_range <- function(values) {
  if (all(is.na(values))) 0 else diff(range(values, na.rm = TRUE))
}

# A constant covariate: one value per actor.
constant_covariate <- function(name, values, node_set = "actors",
                               mean = observed_mean(values), centered = FALSE,
                               imputationValues = NULL, simMean = 0, simMeans = NULL,
                               range = observed_range(values)) {
  covariate_object(name, as.double(values), node_set, mean, centered,
                   imputationValues, simMean, simMeans, range)
}

# A changing covariate: an actors x periods matrix (observations - 1 columns).
changing_covariate <- function(name, values, node_set = "actors",
                               mean = observed_mean(values), centered = FALSE,
                               imputationValues = NULL, simMean = 0, simMeans = NULL,
                               range = observed_range(values)) {
  values <- as.matrix(values)
  dimnames(values) <- NULL
  covariate_object(name, values, node_set, mean, centered,
                   imputationValues, simMean, simMeans, range)
}

# A 3-row double matrix of (ego, alter, value) columns, actors from 1.
dyadic_triples <- function(ego = numeric(0), alter = numeric(0), value = numeric(0)) {
  stopifnot(length(ego) == length(alter), length(ego) == length(value))
  matrix(as.double(rbind(ego, alter, value)), nrow = 3)
}

# The pair that a dyadic covariate (or one observation of a changing one)
# holds: the values and the missing list, two dyadic_triples matrices. From
# a dense matrix x: its non-zero entries become values, its NA entries
# missing pairs (flag 1) whose stored value is fill (left out when 0). NULL
# gives an empty pair; a list is taken to be a pair already.
dyadic_pair <- function(x = NULL, fill = 0) {
  if (is.list(x)) return(x)
  if (is.null(x)) return(list(dyadic_triples(), dyadic_triples()))
  miss <- is.na(x)
  values <- x
  values[miss] <- fill
  nonzero <- which(values != 0, arr.ind = TRUE)
  nonzero <- nonzero[order(nonzero[, 1], nonzero[, 2]), , drop = FALSE]
  gaps <- which(miss, arr.ind = TRUE)
  gaps <- gaps[order(gaps[, 1], gaps[, 2]), , drop = FALSE]
  list(dyadic_triples(nonzero[, 1], nonzero[, 2], values[nonzero]),
       dyadic_triples(gaps[, 1], gaps[, 2], rep(1, nrow(gaps))))
}

# A constant dyadic covariate from a dense matrix (see dyadic_pair) or a
# pair. node_set: one name (both ends) or two (egos, then alters).
dyadic_covariate <- function(name, x, node_set = "actors", mean = 0) {
  structure(dyadic_pair(x), nodeSet = rep(node_set, length.out = 2), name = name,
            mean = as.double(mean))
}

# A changing dyadic covariate: one element per observation, each a dense
# matrix or a pair; the last element is not read by the library.
changing_dyadic_covariate <- function(name, observations, node_set = "actors", mean = 0) {
  structure(lapply(observations, dyadic_pair), nodeSet = rep(node_set, length.out = 2),
            name = name, mean = as.double(mean))
}

# The composition changes of one actor set for ExogEvent: the events (type 1
# joins, anything else leaves; period and actor from 1; time within the
# period) and the actors x observations logical activity matrix.
composition_change <- function(node_set, activity, type = integer(0), period = integer(0),
                               actor = integer(0), time = numeric(0)) {
  activity <- matrix(as.logical(activity), nrow(as.matrix(activity)))
  structure(list(list(as.integer(type), as.integer(period), as.integer(actor),
                      as.double(time)),
                 activity),
            nodeSet = node_set)
}

# The six name vectors of Constraints, empty unless given.
constraint_args <- function(higher = NULL, disjoint = NULL, atLeastOne = NULL) {
  side <- function(pairs, i) {
    if (is.null(pairs)) character(0) else vapply(pairs, `[`, "", i)
  }
  list(side(higher, 1), side(higher, 2), side(disjoint, 1), side(disjoint, 2),
       side(atLeastOne, 1), side(atLeastOne, 2))
}
