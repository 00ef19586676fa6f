# The cost of one ministep of a behaviour variable with the usual influence
# effects, from R: forwardModel on one period of "drink" (values 1..5, rate
# 5 per actor) with linear, quad, avSim, totSim, avAlt, totAlt, indeg and
# outdeg on the network "friendship" (a uniform random network of average
# out-degree 10, kept fixed by a rate near 0) and effFrom of the actor
# covariate of sol10. The fixed cost of a call (setup and the statistics
# at the end of the period) is measured by a call without ministeps and
# removed. These effects read the ego's ties only: the cost per ministep
# must not grow with n.
#
# Run with the installed package, e.g. from dev/bench.sh, or
#   R_LIBS=_build/rlib Rscript bench/ministep-behaviour.R [ROUNDS [SIZES...]]
# (3 rounds, sizes 1000 and 10000).

suppressPackageStartupMessages(library(Lindvar))

script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))
source(file.path(dirname(script), "support", "ministep.R"))

args <- commandArgs(trailingOnly = TRUE)
rounds <- if (length(args) >= 1) as.integer(args[1]) else 3L
sizes <- if (length(args) >= 2) as.integer(args[-1]) else c(1000L, 10000L)
influence <- c(avSim = 0.1, totSim = -0.05, avAlt = 0.05, totAlt = 0.02, indeg = 0.05,
               outdeg = -0.05)

for (n in sizes) {
  set.seed(n)
  ties <- uniform_ties(n, 10)
  covariate <- reference_covariate(n)
  net <- effects_frame(c("Rate", "density", "recip"), c("rate", "eval", "eval"))
  names <- c("Rate", "linear", "quad", names(influence), "effFrom")
  drink <- effects_frame(names, c("rate", rep("eval", length(names) - 1)),
                         interaction1 = c("", "", "", rep("friendship", length(influence)), "x"))
  drink$name <- "drink"
  drink$netType <- "behavior"
  study <- ministep_study(n, ties, 10, list(net, drink), covariate,
                          behaviour = random_behaviour(n))
  theta <- unname(c(1e-12, -2, 1, 5, 0.1, -0.2, influence, 0.1))
  set.seed(1)
  timer <- ministep_timer(study, theta, .Random.seed, seconds = 0.5, rates = c(1, 4))
  ns <- vapply(seq_len(rounds), function(r) timer$time()[["ns"]], 1)
  cat(sprintf("n=%d behaviour ministeps=%d fixed_ms=%.1f ns_per_ministep %s\n", n,
              timer$ministeps, timer$time()[["fixed_ms"]], spread(ns, 0)))
  free_study(study)
}
