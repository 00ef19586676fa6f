# The fixed cost of a forwardModel call: one period of a one-mode network
# with the evaluation effects density, recip, transTrip, inPop and outAct,
# and a rate so small that the period holds almost no ministep, so that the
# time is that of setting up the period and of the statistics at its end.
#
# Run with the installed package, e.g. from dev/bench.sh, or
#   R_LIBS=_build/rlib Rscript bench/forwardFixedCost.R [sizes...]

suppressPackageStartupMessages(library(Lindvar))

script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))

call <- function(routine, ...) .Call(get(routine, envir = asNamespace("Lindvar")), ...)

args <- commandArgs(trailingOnly = TRUE)
sizes <- if (length(args) > 0) as.integer(args) else c(1000L, 10000L)
degree <- 10
calls <- 10

random_ties <- function(n, count) {
  cells <- unique(sample.int(n * n, round(count * 1.05)))
  i <- (cells - 1) %% n + 1
  j <- (cells - 1) %/% n + 1
  keep <- i != j
  ties <- cbind(i[keep], j[keep])[seq_len(count), , drop = FALSE]
  ties[order(ties[, 1], ties[, 2]), , drop = FALSE]
}

set.seed(1)
for (n in sizes) {
  ties <- random_ties(n, degree * n)
  frame <- effects_frame(c("Rate", "density", "recip", "transTrip", "inPop", "outAct"),
                         c("rate", "eval", "eval", "eval", "eval", "eval"), 0)
  built <- friendship_model(n, list(ties, ties), degree, frame)
  theta <- c(1e-9, -1.5, 1, 0.2, 0.02, -0.01)
  seed <- .Random.seed
  run <- function() {
    call("forwardModel", 0L, built$groups, NULL, 0L, built$model, list(built$frame), theta,
         seed, 0L, 0L,
         0L, NULL, NULL, NULL, NULL, NULL, NULL)
  }
  run()
  times <- vapply(seq_len(calls), function(k) system.time(run())[["elapsed"]], 1)
  cat(sprintf("%6d actors %7d ties  forwardModel fixed cost  median %8.1f ms  (min %6.1f)\n",
              n, nrow(ties), 1000 * median(times), 1000 * min(times)))
  call("deleteModel", built$model)
  call("deleteData", built$groups)
}
