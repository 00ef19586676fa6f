# Simulation throughput: forwardModel on one period of a one-mode network
# with the evaluation effects density, recip, transTrip, inPop and outAct, in
# ministeps per second and microseconds per ministep, for growing numbers of
# actors.
#
# Run with the installed package, e.g. from dev/bench.sh, or
#   R_LIBS=_build/rlib Rscript bench/forwardModel.R [sizes...]
#
# A ministep offers its actor every other actor as a choice, so its cost
# grows with n; it must grow no faster than that. Every run starts from the
# same .Random.seed and thus simulates the same chain, once the density
# weight is set: the trial runs that set it return the chain, whose length
# is the number of ministeps, and the timed runs ask for nothing beyond the
# statistics. The table shows the ties at the start and at the end of the
# period, and the density weight that kept them level.

suppressPackageStartupMessages(library(Lindvar))

# The shared builders, found next to this script.
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))

call <- function(routine, ...) .Call(get(routine, envir = asNamespace("Lindvar")), ...)

args <- commandArgs(trailingOnly = TRUE)
sizes <- if (length(args) > 0) as.integer(args) else c(100L, 1000L, 10000L)
degree <- 10
rate <- 5
recip <- 1
transTrip <- 0.2
# Small degree weights that cancel near the mean degree: choosing a tie rather
# than dropping one gains about (degree + 0.5) inPop + 2 degree outAct, close
# to 0 here, while the negative outAct keeps the out-degrees from spreading.
inPop <- 0.02
outAct <- -0.01

# Distinct random ties (i, j), i != j, about degree per actor on average;
# a fifth of them are returned, so that the start has some reciprocity.
random_ties <- function(n, count) {
  one_way <- round(count / 1.2)
  cells <- unique(sample.int(n * n, round(one_way * 1.05) + 10))
  i <- (cells - 1) %% n + 1
  j <- (cells - 1) %/% n + 1
  keep <- i != j
  ties <- cbind(i[keep], j[keep])[seq_len(one_way), , drop = FALSE]
  back <- ties[sample.int(one_way, count - one_way), 2:1, drop = FALSE]
  ties <- unique(rbind(ties, back))
  ties[order(ties[, 1], ties[, 2]), , drop = FALSE]
}

# The density weight that keeps the mean out-degree near its start. An
# actor adds one of its n - 1 - degree non-ties about as often as it drops
# one of its degree ties when exp(2 density) ~ degree / (n - 1 - degree); the
# ties that reciprocity and transitivity hold need a lower weight, by an
# amount that depends on n, which trial periods correct: the end ties grow by
# about half their number per unit of weight.
first_density <- function(n) 0.5 * log(degree / (n - 1 - degree)) - 0.3
corrected_density <- function(density, ties, end_ties) {
  density + (ties - end_ties) / (0.5 * ties)
}

forward <- function(groups, model, frames, theta, seed, returnChains = NULL,
                    returnDeps = 0L) {
  call("forwardModel", 0L, groups, NULL, 0L, model, frames, theta, seed, returnDeps, 0L,
       0L, NULL, returnChains, NULL, NULL, NULL, NULL)
}

# The median over a few samples of the elapsed time of one run, in seconds,
# and the last value. Each sample times a batch of runs of at least
# batch_steps expected ministeps, as one short run is below the clock's
# resolution.
batch_steps <- 50000
timed <- function(expr, n, samples = 3) {
  code <- substitute(expr)
  env <- parent.frame()
  batch <- max(1, ceiling(batch_steps / (rate * n)))
  value <- NULL
  times <- vapply(seq_len(samples), function(r) {
    system.time(for (b in seq_len(batch)) value <<- eval(code, env))[["elapsed"]] / batch
  }, 1)
  list(time = median(times), value = value)
}

cat(sprintf("%6s %7s %8s %9s %9s %10s %12s %10s\n", "actors", "ties", "density",
            "end ties", "ministeps", "run (s)", "ministeps/s", "us/step"))
set.seed(1)
rows <- list()
for (n in sizes) {
  ties <- random_ties(n, degree * n)
  groups <- call("setupData", list(2L), list(list(structure(seq_len(n), nodeSetName = "actors"))))
  call("OneMode", groups, list(list(network("friendship", list(ties, ties), degree))))
  frame <- effects_frame(c("Rate", "density", "recip", "transTrip", "inPop", "outAct"),
                         c("rate", "eval", "eval", "eval", "eval", "eval"), 0)
  created <- call("effects", groups, list(frame))
  model <- created[[1]][[1]]
  frame$effectPtr <- created[[2]][[1]]
  frames <- list(frame)
  set.seed(n)
  seed <- .Random.seed
  # The trial periods return the chain, which counts the ministeps of the
  # last one, and the network, whose ties tell how well the degree held.
  theta <- c(rate, first_density(n), recip, transTrip, inPop, outAct)
  for (trial in 1:3) {
    counted <- forward(groups, model, frames, theta, seed, returnChains = 1L,
                       returnDeps = 1L)
    end_ties <- nrow(counted[[6]][[1]][[1]][[1]])
    if (abs(end_ties - nrow(ties)) <= 0.02 * nrow(ties) || trial == 3) break
    theta[2] <- corrected_density(theta[2], nrow(ties), end_ties)
  }
  ministeps <- length(counted[[7]][[1]][[1]])
  run <- timed(forward(groups, model, frames, theta, seed), n)
  if (!identical(run$value[[1]], counted[[1]])) {
    stop("the timed runs simulated another chain than the counted one: ",
         paste(run$value[[1]], collapse = " "), " / ", paste(counted[[1]], collapse = " "))
  }
  cat(sprintf("%6d %7d %8.3f %9d %9d %10.4f %12.0f %10.3f\n", n, nrow(ties), theta[2],
              end_ties, ministeps, run$time, ministeps / run$time,
              1e6 * run$time / ministeps))
  rows[[length(rows) + 1]] <- c(n = n, us = 1e6 * run$time / ministeps)
  call("deleteModel", model)
  call("deleteData", groups)
}

# How the cost of a ministep grows with n: the exponent b of us ~ n^b
# between successive sizes (1 is linear).
if (length(rows) > 1) {
  table <- do.call(rbind, rows)
  cat("\ngrowth of us/step between sizes (exponent of n; 1 = linear):\n")
  for (k in seq_len(nrow(table) - 1)) {
    b <- log(table[k + 1, "us"] / table[k, "us"]) / log(table[k + 1, "n"] / table[k, "n"])
    cat(sprintf("  %6d -> %6d actors: %5.2f\n", table[k, "n"], table[k + 1, "n"], b))
  }
}
