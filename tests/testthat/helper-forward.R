# Calls forwardModel with its 17 arguments by name; every request is off
# unless given.
forward_model <- function(groups, model, frames, theta, scores = 0L,
                          storedSeeds = NULL, useStoredSeeds = 0L, randomSeed = NULL,
                          returnDeps = 0L, returnSeeds = 0L, useStreams = 0L,
                          addChainToStore = NULL, returnChains = NULL,
                          returnLoglik = NULL, returnActorStatistics = NULL,
                          returnChangeContributions = NULL, returnDataFrame = NULL) {
  lv("forwardModel", scores, groups, storedSeeds, useStoredSeeds, model, frames, theta,
     randomSeed, returnDeps, returnSeeds, useStreams, addChainToStore, returnChains,
     returnLoglik, returnActorStatistics, returnChangeContributions, returnDataFrame)
}

# The parameter vector of frames: their "initialValue" columns in order.
initial_theta <- function(frames) {
  unlist(lapply(frames, `[[`, "initialValue"), use.names = FALSE)
}

# A study of one-mode waves of "friendship" (one list of waves per group),
# its group list and a model of the frames (deleted when the calling test
# ends). The default frames hold every basic rate and a few evaluation,
# endowment and creation rows.
local_forward_study <- function(waves, frames = NULL, env = parent.frame(), ...) {
  groups <- local_network_groups(waves, env = env, ...)
  if (is.null(frames)) {
    frames <- list(rbind(study_rate_rows(waves, initialValue = 3),
                         effects_frame(c("density", "recip", "transTrip"),
                                       initialValue = c(-1, 0.8, 0.2)),
                         effects_frame(c("density", "recip"), type = "endow",
                                       initialValue = 0.3),
                         effects_frame("transTrip", type = "creation",
                                       initialValue = 0.1)))
  }
  model <- local_model(groups, frames, env = env)
  list(groups = groups, model = model$model, frames = model$frames,
       theta = initial_theta(frames))
}

# One basic-rate row per period of every group of the waves.
study_rate_rows <- function(waves, initialValue = 1) {
  do.call(rbind, lapply(seq_along(waves), function(g) {
    periods <- length(waves[[g]]) - 1
    if (periods < 1) return(NULL)
    rate_rows(seq_len(periods), initialValue = initialValue, group = g)
  }))
}

# The n x n adjacency matrix of a simulated network's edge list.
edge_adjacency <- function(edges, n) {
  x <- matrix(0, n, n)
  x[edges[, 1:2, drop = FALSE]] <- edges[, 3]
  x
}

# Calls setupModelOptions with every option unset unless given.
forward_options <- function(groups, model, conditionalVariable = NULL, targets = NULL,
                            modelType = NULL) {
  lv("setupModelOptions", groups, model, NULL, NULL, conditionalVariable, targets, 0L,
     NULL, modelType, NULL, 0L, NULL)
}

# |observed - expected| in standard errors.
z_score <- function(observed, expected, se) abs(observed - expected) / se

# exp(A) by scaling and squaring with a Taylor series.
matrix_exp <- function(A, terms = 25) {
  s <- max(0, ceiling(log2(max(rowSums(abs(A))))) + 1)
  B <- A / 2^s
  term <- E <- diag(nrow(A))
  for (k in seq_len(terms)) {
    term <- term %*% B / k
    E <- E + term
  }
  for (k in seq_len(s)) E <- E %*% E
  E
}

# Expects the mean of every row of scores (rows x runs) to be 0 within four
# standard errors.
expect_zero_mean_scores <- function(scores,
                                    labels = paste("score of row", seq_len(nrow(scores)))) {
  for (k in seq_len(nrow(scores))) {
    expect_lt(z_score(mean(scores[k, ]), 0, sd(scores[k, ]) / sqrt(ncol(scores))), 4,
              label = labels[k])
  }
}
