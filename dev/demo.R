# A tour of the library from R, on made-up data: a friendship network of a
# few hundred actors and their drinking behaviour (values 1 to 5) observed at
# three waves. The second and third waves are simulated by the library itself
# with known parameters, network and behaviour together, so the model that
# generated the panel is known; simulating the panel again at those
# parameters must then reproduce its target statistics, up to chance.
#
# Run with the package installed (bash dev/demo.sh does both):
#   Rscript dev/demo.R [simulations]
# Everything goes through the registered .Call routines; the script builds
# its own R objects in the shapes the routines read.

suppressPackageStartupMessages(library(Lindvar))

args <- commandArgs(trailingOnly = TRUE)
simulations <- if (length(args) > 0) as.integer(args[1]) else 200L
actors <- 250L
set.seed(20241)

# The parameters that generate waves 2 and 3 and that the panel is simulated
# at. For the network: one basic rate per period (the expected number of
# opportunities to change a tie per actor), the evaluation effects, and a
# rate effect by which heavier drinkers change their ties more often. For
# the behaviour: one basic rate per period, a rate effect by which actors
# with more friends change their drinking less often, and its evaluation
# effects (a tendency down, and attraction to the values of the others
# within a distance of 2). Found by trial so that the network keeps about
# five ties per actor and each period brings some five to six hundred tie
# changes and about a hundred changes of drinking.
rates <- c(3, 2.5)
weights <- c(density = -2.4, recip = 2.2, transTrip = 0.3)
drinkRate <- 0.05
behaviourRates <- c(1.5, 1.2)
outRate <- -0.1
behaviourWeights <- c(linear = -0.15, simAllNear = 0.02)

## Builders of the R objects the routines read

# One observation of a network: three integer matrices of (ego, alter,
# value) columns, actors from 1 -- the ties, the missing tie variables and the
# structural tie variables (none of the last two here).
observation <- function(ties) {
  ties <- ties[order(ties[, 1], ties[, 2]), , drop = FALSE]
  none <- matrix(integer(0), nrow = 3)
  list(rbind(as.integer(ties[, 1]), as.integer(ties[, 2]), 1L), none, none)
}

# The network variable "friendship" among the actor set "actors": its
# observations with its description in attributes.
friendship <- function(waves) {
  periods <- length(waves) - 1
  degree <- mean(vapply(waves, nrow, 1L)) / actors
  x <- lapply(waves, observation)
  attributes(x) <- list(name = "friendship", nodeSet = "actors",
                        uponly = rep(FALSE, periods), downonly = rep(FALSE, periods),
                        averageOutDegree = degree, symmetric = FALSE, balmean = 0,
                        structmean = 0, averageInDegree = degree)
  x
}

# The behaviour variable "drink": the actors x waves matrix of values and
# the matrix of missing flags (none here), with its description in
# attributes of the first.
drink <- function(values) {
  periods <- ncol(values) - 1
  x <- values
  storage.mode(x) <- "integer"
  attributes(x) <- list(dim = dim(values), nodeSet = "actors", name = "drink",
                        uponly = rep(FALSE, periods), downonly = rep(FALSE, periods),
                        simMean = 0, simMeans = c(friendship = 0),
                        variance = stats::var(as.vector(values)))
  list(x, matrix(FALSE, nrow(values), ncol(values)))
}

# A group holding the waves of the friendship network and of drinking.
new_group <- function(waves, values) {
  groups <- .Call(Lindvar:::setupData, list(length(waves)),
                  list(list(structure(seq_len(actors), nodeSetName = "actors"))))
  .Call(Lindvar:::OneMode, groups, list(list(friendship(waves))))
  .Call(Lindvar:::Behavior, groups, list(list(drink(values))))
  groups
}

# An effects data frame: one row per effect, the pointer columns filled by
# the effects routine.
frame_of <- function(netType, name, shortName, initialValue, type, period = 1L,
                     parm = 0L, interaction1 = "", rateType = "") {
  rows <- length(shortName)
  frame <- data.frame(netType = netType, name = name, shortName = shortName,
                      parm = as.integer(parm), interaction1 = interaction1,
                      interaction2 = "", initialValue = initialValue, type = type,
                      group = 1L, period = as.integer(period), rateType = rateType,
                      setting = "", stringsAsFactors = FALSE)
  for (pointers in c("effectPtr", "effect1", "effect2", "effect3")) {
    frame[[pointers]] <- vector("list", rows)
  }
  frame
}

# The effects data frames: for the friendship network one basic-rate row
# per period, the rate effect of drinking and the three evaluation effects;
# for drinking one basic-rate row per period, the rate effect of the
# out-degree and its two evaluation effects.
effects_frames <- function(periods) {
  p <- seq_len(periods)
  list(rbind(frame_of("oneMode", "friendship", "Rate", rates[p], "rate", period = p),
             frame_of("oneMode", "friendship", "drink", drinkRate, "rate",
                      interaction1 = "drink", rateType = "covariate"),
             frame_of("oneMode", "friendship", names(weights), weights, "eval")),
       rbind(frame_of("behavior", "drink", "Rate", behaviourRates[p], "rate", period = p),
             frame_of("behavior", "drink", "outRate", outRate, "rate",
                      interaction1 = "friendship", rateType = "structural"),
             frame_of("behavior", "drink", names(behaviourWeights), behaviourWeights,
                      "eval", parm = c(0L, 2L))))
}

# The parameter vector of the frames: their initial values in row order.
parameters <- function(frames) unlist(lapply(frames, `[[`, "initialValue"), use.names = FALSE)

# The model of a group: effects turns the frames into effect descriptions
# and hands back a pointer to each, which later calls read from the frames.
new_model <- function(groups, frames) {
  created <- .Call(Lindvar:::effects, groups, frames)
  for (k in seq_along(frames)) frames[[k]]$effectPtr <- created[[2]][[k]]
  list(model = created[[1]][[1]], frames = frames)
}

# One simulation of every period with the parameters theta, drawing from
# R's own generator; only the simulated networks and behaviour are asked
# for besides the statistics.
forward_model <- function(groups, model, theta, returnDeps = 0L) {
  .Call(Lindvar:::forwardModel, 0L, groups, NULL, 0L, model$model, model$frames, theta,
        NULL, returnDeps, 0L, 0L, NULL, NULL, NULL, NULL, NULL, NULL)
}

## Wave 1: a random sparse network with some reciprocity

# About four ties per actor to random others, and a quarter of them
# returned, which gives some five ties per actor, a fifth of them mutual.
random_ties <- function(count) {
  cells <- unique(sample.int(actors * actors, round(count * 1.2)))
  ego <- (cells - 1) %% actors + 1
  alter <- (cells - 1) %/% actors + 1
  keep <- ego != alter
  cbind(ego[keep], alter[keep])[seq_len(count), , drop = FALSE]
}
wave1 <- random_ties(4L * actors)
wave1 <- unique(rbind(wave1, wave1[sample.int(nrow(wave1), nrow(wave1) %/% 4), 2:1]))
drink1 <- sample(1:5, actors, replace = TRUE, prob = c(0.15, 0.25, 0.3, 0.2, 0.1))

## Waves 2 and 3: each simulated from the one before

# A helper group of two observations, both the starting wave, has one
# period that starts from that wave; the simulation does not look at the
# end, so a copy will do. The simulated network and values of the period are
# the next wave.
next_wave <- function(ties, values, period) {
  groups <- new_group(list(ties, ties), cbind(values, values))
  frames <- effects_frames(1L)
  frames[[1]]$initialValue[1] <- rates[period]
  frames[[2]]$initialValue[1] <- behaviourRates[period]
  model <- new_model(groups, frames)
  result <- forward_model(groups, model, parameters(frames), returnDeps = 1L)
  .Call(Lindvar:::deleteModel, model$model)
  .Call(Lindvar:::deleteData, groups)
  # Per group, per variable, per period: an edge list of (ego, alter,
  # value) for the network, the values for the behaviour.
  list(ties = result[[6]][[1]][[1]][[1]][, 1:2, drop = FALSE],
       values = result[[6]][[1]][[2]][[1]])
}
second <- next_wave(wave1, drink1, 1)
third <- next_wave(second$ties, second$values, 2)
waves <- list(wave1, second$ties, third$ties)
drinking <- cbind(drink1, second$values, third$values)

# A few descriptives of the waves: ties, mutual dyads, and the ties changed
# since the wave before.
key <- function(ties) paste(ties[, 1], ties[, 2])
mutual <- function(ties) sum(key(ties) %in% key(ties[, 2:1, drop = FALSE])) / 2
changed <- function(a, b) length(union(setdiff(key(a), key(b)), setdiff(key(b), key(a))))
cat(sprintf("A friendship and drinking panel of %d actors, three waves\n\n", actors))
cat(sprintf("  wave  ties  ties per actor  mutual dyads  changed ties  mean drink  changed drink\n"))
for (w in seq_along(waves)) {
  cat(sprintf("  %4d %5d %15.2f %13d %13s %11.2f %14s\n", w, nrow(waves[[w]]),
              nrow(waves[[w]]) / actors, mutual(waves[[w]]),
              if (w == 1) "" else as.character(changed(waves[[w - 1]], waves[[w]])),
              mean(drinking[, w]),
              if (w == 1) "" else as.character(sum(abs(drinking[, w] - drinking[, w - 1])))))
}

## The panel and its target statistics

# The three waves in one group (two periods) and its model. The targets are
# the statistics of each period measured on the observed wave at its end; a
# basic-rate row's target is the distance of its own period: the number of
# ties changed, or the sum of the changes of drinking.
groups <- new_group(waves, drinking)
model <- new_model(groups, effects_frames(2L))
theta <- parameters(model$frames)
target <- .Call(Lindvar:::getTargets, groups, model$model, model$frames, NULL, NULL, NULL)

## Simulations at the generating parameters

cat(sprintf("\nSimulating the panel %d times at the parameters that generated it\n",
            simulations))
statistics <- array(0, c(dim(target), simulations))
bar <- utils::txtProgressBar(min = 0, max = simulations, style = 3)
started <- proc.time()[["elapsed"]]
for (s in seq_len(simulations)) {
  # Rows: the effects rows; columns: the periods.
  statistics[, , s] <- forward_model(groups, model, theta)[[1]]
  utils::setTxtProgressBar(bar, s)
}
close(bar)
elapsed <- proc.time()[["elapsed"]] - started
cat(sprintf("%d simulations in %.1f s\n\n", simulations, elapsed))

## The table: each period's targets beside the simulated statistics

# A basic-rate row has a statistic only in its own period; every other row
# has one in each period. Rows are numbered over both frames.
frame <- do.call(rbind, lapply(model$frames, function(f) f[, c("name", "shortName", "type",
                                                               "period")]))
table <- do.call(rbind, lapply(seq_len(nrow(frame)), function(row) {
  basic <- frame$shortName[row] == "Rate"
  periods <- if (basic) frame$period[row] else seq_len(ncol(target))
  do.call(rbind, lapply(periods, function(p) {
    simulated <- statistics[row, p, ]
    data.frame(variable = frame$name[row],
               effect = if (basic) "rate" else frame$shortName[row],
               parameter = theta[row], period = p, target = target[row, p],
               mean = mean(simulated), sd = sd(simulated),
               deviation = (target[row, p] - mean(simulated)) / sd(simulated))
  }))
}))
table <- table[order(table$period), ]
names(table)[8] <- "(target - mean) / sd"
print(table, row.names = FALSE, digits = 3, width = 120)
cat("\nEach period starts from its observed wave, and the wave at its end is itself one\n",
    "draw of this model: each deviation is roughly a standard normal draw, mostly\n",
    "between -2 and 2.\n", sep = "")

## Clean up: the model and then the data it was made for

invisible(.Call(Lindvar:::deleteModel, model$model))
invisible(.Call(Lindvar:::deleteData, groups))
