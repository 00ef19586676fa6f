# A tour of the library from R, on made-up data: a friendship network of a
# few hundred actors observed at three waves. The second and third waves are
# simulated by the library itself with known parameters, so the model that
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
# at: one basic rate per period (the expected number of opportunities to
# change a tie per actor), then the evaluation effects. Found by trial so
# that the network keeps about five ties per actor and each period brings
# some five to six hundred tie changes.
rates <- c(3, 2.5)
weights <- c(density = -2.4, recip = 2.2, transTrip = 0.3)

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

# A group holding the waves of the friendship network.
new_group <- function(waves) {
  groups <- .Call(Lindvar:::setupData, list(length(waves)),
                  list(list(structure(seq_len(actors), nodeSetName = "actors"))))
  .Call(Lindvar:::OneMode, groups, list(list(friendship(waves))))
  groups
}

# The effects data frame of the friendship network: one basic-rate row per
# period, then the three evaluation effects. The pointer columns are filled
# by the effects routine.
effects_frame <- function(periods) {
  shortName <- c(rep("Rate", periods), names(weights))
  rows <- length(shortName)
  frame <- data.frame(netType = "oneMode", name = "friendship", shortName = shortName,
                      parm = 0L, interaction1 = "", interaction2 = "",
                      initialValue = c(rates[seq_len(periods)], weights),
                      type = c(rep("rate", periods), rep("eval", length(weights))),
                      group = 1L, period = c(seq_len(periods), rep(1L, length(weights))),
                      rateType = "", setting = "", stringsAsFactors = FALSE)
  for (pointers in c("effectPtr", "effect1", "effect2", "effect3")) {
    frame[[pointers]] <- vector("list", rows)
  }
  frame
}

# The model of a group: effects turns the frame into effect descriptions
# and hands back a pointer to each, which later calls read from the frame.
new_model <- function(groups, frame) {
  created <- .Call(Lindvar:::effects, groups, list(frame))
  frame$effectPtr <- created[[2]][[1]]
  list(model = created[[1]][[1]], frames = list(frame))
}

# One simulation of every period with the parameters theta, drawing from
# R's own generator; only the simulated networks are asked for besides the
# statistics.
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

## Waves 2 and 3: each simulated from the one before

# A helper group of two observations, both the starting wave, has one
# period that starts from that wave; the simulation does not look at the
# end, so a copy will do. The simulated network of the period is the next
# wave.
next_wave <- function(ties, rate) {
  groups <- new_group(list(ties, ties))
  model <- new_model(groups, effects_frame(1L))
  result <- forward_model(groups, model, c(rate, weights), returnDeps = 1L)
  .Call(Lindvar:::deleteModel, model$model)
  .Call(Lindvar:::deleteData, groups)
  # Per group, per variable, per period: an edge list of (ego, alter, value).
  edges <- result[[6]][[1]][[1]][[1]]
  edges[, 1:2, drop = FALSE]
}
wave2 <- next_wave(wave1, rates[1])
wave3 <- next_wave(wave2, rates[2])
waves <- list(wave1, wave2, wave3)

# A few descriptives of the waves: ties, mutual dyads, and the ties changed
# since the wave before.
key <- function(ties) paste(ties[, 1], ties[, 2])
mutual <- function(ties) sum(key(ties) %in% key(ties[, 2:1, drop = FALSE])) / 2
changed <- function(a, b) length(union(setdiff(key(a), key(b)), setdiff(key(b), key(a))))
cat(sprintf("A friendship panel of %d actors, three waves\n\n", actors))
cat(sprintf("  wave  ties  ties per actor  mutual dyads  changed ties\n"))
for (w in seq_along(waves)) {
  cat(sprintf("  %4d %5d %15.2f %13d %13s\n", w, nrow(waves[[w]]), nrow(waves[[w]]) / actors,
              mutual(waves[[w]]),
              if (w == 1) "" else as.character(changed(waves[[w - 1]], waves[[w]]))))
}

## The panel and its target statistics

# The three waves in one group (two periods) and its model. The targets are
# the statistics of each period measured on the observed wave at its end; a
# rate row's target is the number of ties changed in its own period.
groups <- new_group(waves)
model <- new_model(groups, effects_frame(2L))
theta <- c(rates, weights)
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

# A rate row has a statistic only in its own period; every other row has
# one in each period.
frame <- model$frames[[1]]
table <- do.call(rbind, lapply(seq_len(nrow(frame)), function(row) {
  periods <- if (frame$type[row] == "rate") frame$period[row] else seq_len(ncol(target))
  do.call(rbind, lapply(periods, function(p) {
    simulated <- statistics[row, p, ]
    data.frame(effect = if (frame$type[row] == "rate") "rate" else frame$shortName[row],
               parameter = theta[row], period = p, target = target[row, p],
               mean = mean(simulated), sd = sd(simulated),
               deviation = (target[row, p] - mean(simulated)) / sd(simulated))
  }))
}))
table <- table[order(table$period), ]
names(table)[7] <- "(target - mean) / sd"
print(table, row.names = FALSE, digits = 3)
cat("\nEach period starts from its observed wave, and the wave at its end is itself one\n",
    "draw of this model: each deviation is roughly a standard normal draw, mostly\n",
    "between -2 and 2.\n", sep = "")

## Clean up: the model and then the data it was made for

invisible(.Call(Lindvar:::deleteModel, model$model))
invisible(.Call(Lindvar:::deleteData, groups))
