# Builders of the network objects that OneMode and Bipartite read.
#
# A network is a list with one element per observation; its description sits
# in attributes ("name", "nodeSet", "uponly", "downonly", ... and for one-mode
# networks "symmetric", "balmean", "structmean", "averageInDegree",
# "settingsinfo"). An observation is a list of three integer matrices with
# three rows (ego, alter, value), actors from 1: tie values, missing tie
# variables, structural tie variables.

# A 3-row integer matrix of edge-list entries. Accepts NULL (no entries), a
# matrix with three rows, a matrix or data frame with three columns (one entry
# per row), or a list of c(ego, alter, value) triples.
edge_matrix <- function(entries = NULL) {
  if (is.null(entries) || length(entries) == 0) {
    return(matrix(integer(0), nrow = 3))
  }
  if (is.list(entries) && !is.data.frame(entries)) {
    entries <- do.call(cbind, lapply(entries, as.integer))
  } else if (is.data.frame(entries) || (is.matrix(entries) && nrow(entries) != 3)) {
    entries <- t(as.matrix(entries))
  }
  stopifnot(nrow(entries) == 3)
  m <- matrix(as.integer(entries), nrow = 3)
  rownames(m) <- NULL
  m
}

# One observation from edge lists.
net_observation <- function(ties = NULL, missing = NULL, structural = NULL) {
  list(edge_matrix(ties), edge_matrix(missing), edge_matrix(structural))
}

# One observation from an adjacency matrix: non-zero values become ties, NA
# marks a missing tie variable (value 0). structural, when given, is a
# logical (or 0/1) matrix of the same shape marking structural tie variables.
# The diagonal of a square matrix is skipped unless keep_diagonal is TRUE.
adjacency_observation <- function(adj, structural = NULL, keep_diagonal = FALSE) {
  entries <- function(mask, values) {
    if (nrow(adj) == ncol(adj) && !keep_diagonal) diag(mask) <- FALSE
    idx <- which(mask, arr.ind = TRUE)
    if (nrow(idx) == 0) return(NULL)
    idx <- idx[order(idx[, 1], idx[, 2]), , drop = FALSE]
    rbind(idx[, 1], idx[, 2], values[idx])
  }
  miss <- is.na(adj)
  ties <- entries(!miss & adj != 0, adj)
  missing <- entries(miss, matrix(1L, nrow(adj), ncol(adj)))
  fixed <- if (is.null(structural)) NULL else
    entries(structural != 0, matrix(1L, nrow(adj), ncol(adj)))
  net_observation(ties, missing, fixed)
}

# A setting description as "settingsinfo" holds it: a named list of
# character vectors. NULL fields are left out.
setting_info <- function(id, type, covar = "", only = "") {
  Filter(Negate(is.null), list(id = id, type = type, covar = covar, only = only))
}

# The universal and primary settings that any list of settings starts with.
basic_settings <- function(only = "") {
  list(setting_info("universal", "universal", only = only),
       setting_info("primary", "primary", only = only))
}

as_observation <- function(x, two_mode) {
  if (is.matrix(x)) adjacency_observation(x, keep_diagonal = two_mode) else x
}

# A network for OneMode (node_set of length 1) or Bipartite (senders, then
# receivers). observations: a list of observations as net_observation or
# adjacency_observation make them, or of adjacency matrices. uponly and
# downonly of length 1 are recycled to one flag per period; other lengths are
# kept as given.
network_object <- function(name, observations, node_set,
                           uponly = FALSE, downonly = FALSE,
                           symmetric = FALSE, balmean = 0, structmean = 0,
                           averageInDegree = 0, averageOutDegree = 0,
                           settings = NULL) {
  periods <- max(length(observations) - 1, 0)
  flags <- function(x) if (length(x) == 1) rep(as.logical(x), periods) else as.logical(x)
  x <- lapply(observations, as_observation, two_mode = length(node_set) == 2)
  attr(x, "name") <- name
  attr(x, "nodeSet") <- node_set
  attr(x, "uponly") <- flags(uponly)
  attr(x, "downonly") <- flags(downonly)
  attr(x, "averageOutDegree") <- as.double(averageOutDegree)
  if (length(node_set) == 1) {
    attr(x, "symmetric") <- as.logical(symmetric)
    attr(x, "balmean") <- as.double(balmean)
    attr(x, "structmean") <- as.double(structmean)
    attr(x, "averageInDegree") <- as.double(averageInDegree)
    attr(x, "settingsinfo") <- settings
  }
  x
}

one_mode_network <- function(name, observations, node_set = "actors", ...) {
  stopifnot(length(node_set) == 1)
  network_object(name, observations, node_set, ...)
}

bipartite_network <- function(name, observations, node_set = c("senders", "receivers"), ...) {
  stopifnot(length(node_set) == 2)
  network_object(name, observations, node_set, ...)
}

# A group list from setupData, deleted when the calling test ends.
# observations: one count per group; sets: one actor_sets() list per group.
local_groups <- function(observations, sets, env = parent.frame()) {
  groups <- lv("setupData", as.list(observations), sets)
  withr::defer(lv("deleteData", groups), envir = env)
  groups
}
