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
