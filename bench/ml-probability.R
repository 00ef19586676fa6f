# The cost of the likelihood routines per ministep of a chain, for the
# ten-effect model of bench/ministep.R (MINISTEP_MODEL=five for the five),
# beside forwardModel's cost per ministep of the same model and n.
# The period runs from the start network to an end network that
# forwardModel simulates from it; mlMakeChains makes and burns in its chain,
# which the rounds then evaluate:
#   gcp:        getChainProbabilities, the log-likelihood alone;
#   gcp_scores: the same with scores;
#   mlp_loglik, mlp_scores, mlp_derivs: mlPeriod without steps, the
#               log-likelihood alone, with scores, with scores and derivatives;
#   mh_step_us: mlPeriod's added cost of one Metropolis-Hastings step, in µs.
# All but the last are in ns per ministep of the chain, the call's fixed cost
# included (small at these lengths).
#
# Run with the installed package:
#   R_LIBS=_build/rlib Rscript bench/ml-probability.R [N [ROUNDS [STEPS]]]   (N: 300)
# Prints one line per round and, for several rounds, the median and spread
# of each figure.

suppressPackageStartupMessages(library(Lindvar))

script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))
source(file.path(dirname(script), "support", "ministep.R"))

args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) >= 1) as.integer(args[1]) else 300L
if (is.na(n) || n < 20) stop("usage: ml-probability.R [N [ROUNDS [STEPS]]], N >= 20")
rounds <- if (length(args) >= 2) as.integer(args[2]) else 1L
steps <- if (length(args) >= 3) as.integer(args[3]) else 20L
kind <- Sys.getenv("MINISTEP_MODEL", "ten")
if (!kind %in% c("five", "ten")) stop("MINISTEP_MODEL: five or ten")
degree <- 10

model <- reference_model(kind, n, degree, rate = 5)
theta <- model$theta
simulated <- ministep_study(n, model$ties, degree, model$frame, model$covariate)
set.seed(1)
seed <- .Random.seed
timer <- ministep_timer(simulated, theta, seed)
end <- forward(simulated, theta, seed, returnDeps = 1L)[[6]][[1]][[1]][[1]][, 1:2, drop = FALSE]

# The chain's set-up reads the rate from the frame.
frame <- model$frame
frame$initialValue <- theta
study <- ministep_study(n, model$ties, degree, frame, model$covariate, end = end)
frames <- study$frames
set.seed(2)
invisible(routine("mlMakeChains", study$groups, study$model,
                  c(0.1, 0.1, 0.2, 0.2, 0.2, 0.05, 0.05), 0, 0, 2, 6, 3, NULL))

ml_period <- function(steps, derivatives = 0L, onlyLoglik = 0L, chain = 0L) {
  routine("mlPeriod", derivatives, study$groups, study$model, frames, theta, 1L, 1L,
          as.integer(steps), 0L, 1L, 0L, chain, 1L, onlyLoglik)
}
chain_length <- function() nrow(ml_period(0L, chain = 1L)[[6]][[1]])
probabilities <- function(scores) {
  routine("getChainProbabilities", study$groups, study$model, 1L, 1L, 1L, frames, theta, scores)
}

# Seconds per call of f in batches of about a second.
per_call <- function(f, seconds = 1) {
  batch <- max(1L, ceiling(seconds / max(system.time(f())[["elapsed"]], 1e-3)))
  system.time(for (b in seq_len(batch)) f())[["elapsed"]] / batch
}

figures <- NULL
for (r in seq_len(rounds)) {
  length <- chain_length()
  per_ministep <- function(f) 1e9 * per_call(f) / length
  row <- c(forward = timer$time()[["ns"]],
           gcp = per_ministep(function() probabilities(0L)),
           gcp_scores = per_ministep(function() probabilities(1L)),
           mlp_loglik = per_ministep(function() ml_period(0L, onlyLoglik = 1L)),
           mlp_scores = per_ministep(function() ml_period(0L)),
           mlp_derivs = per_ministep(function() ml_period(0L, derivatives = 1L)))
  still <- per_call(function() ml_period(0L, onlyLoglik = 1L))
  moving <- per_call(function() ml_period(steps, onlyLoglik = 1L))
  row <- c(row, mh_step_us = 1e6 * (moving - still) / steps)
  figures <- rbind(figures, row)
  cat(sprintf("model=%s n=%d chain=%d %s\n", kind, n, length,
              paste(sprintf("%s=%.1f", names(row), row), collapse = " ")))
}
if (rounds > 1) {
  for (name in colnames(figures)) cat(sprintf("%s %s\n", name, spread(figures[, name], 1)))
}
free_study(study)
free_study(simulated)
