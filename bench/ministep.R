# The cost of one network ministep, for comparison with a minimal standalone
# simulator of the same model: forwardModel on one period of a one-mode
# network with density, recip, transTrip, inPop and outAct, rate 5 per actor,
# from a uniform random network of round(n * degree) ties.
#
# Run with the installed package:
#   R_LIBS=_build/rlib Rscript bench/ministep.R [N [DEGREE [ROUNDS [SOL]]]]   (N: 1000)
# Prints one line per round and then the median, e.g.
#   n=1000 degree=10 ministeps=5021 fixed_ms=3.1 ns_per_ministep=41000.2
# Given the path of the standalone simulator SOL, each round runs it next for
# as many ministeps and prints the ratio of the two costs; the median ratio
# and its spread over the rounds end the output (bench/ministep-ratio.sh).
# The fixed cost of a call (setup and the statistics at the end of the
# period) is measured by a call whose rate makes no ministep and is removed
# before dividing by the number of ministeps.
# ROUNDS 0 makes one plain call and nothing else, for a profiler
# (bench/ministep-callgrind.sh); MINISTEP_RATE then shortens the run.

suppressPackageStartupMessages(library(Lindvar))

script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))

call <- function(routine, ...) .Call(get(routine, envir = asNamespace("Lindvar")), ...)

args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) >= 1) as.integer(args[1]) else 1000L
if (is.na(n) || n < 20) stop("usage: ministep.R [N [DEGREE [ROUNDS [SOL]]]], N >= 20")
degree <- if (length(args) >= 2) as.numeric(args[2]) else 10
rounds <- if (length(args) >= 3) as.integer(args[3]) else 1L
sol <- if (length(args) >= 4) args[4] else ""

# The reference's weights; the density weight keeps the mean degree near
# its start for these.
rate <- as.numeric(Sys.getenv("MINISTEP_RATE", "5"))
recip <- 1.5
transTrip <- 0.15
inPop <- 0.01
outAct <- -0.2
density <- 0.5 * log(degree / (n - 1 - degree)) - inPop * (degree + 1) -
  2 * outAct * degree - 6 * degree / (n - 1)

# round(n * degree) distinct ties i -> j, i != j, drawn uniformly.
set.seed(n)
count <- round(n * degree)
cells <- integer(0)
while (length(cells) < count) {
  more <- sample.int(n * n, count - length(cells) + 100)
  more <- more[(more - 1) %% n != (more - 1) %/% n]
  cells <- unique(c(cells, more))
}
cells <- sort(cells[seq_len(count)])
ties <- cbind((cells - 1) %/% n + 1, (cells - 1) %% n + 1)

groups <- call("setupData", list(2L), list(list(structure(seq_len(n), nodeSetName = "actors"))))
invisible(call("OneMode", groups, list(list(network("friendship", list(ties, ties), degree)))))
frame <- effects_frame(c("Rate", "density", "recip", "transTrip", "inPop", "outAct"),
                       c("rate", "eval", "eval", "eval", "eval", "eval"), 0)
created <- call("effects", groups, list(frame))
model <- created[[1]][[1]]
frame$effectPtr <- created[[2]][[1]]
frames <- list(frame)

forward <- function(theta, seed, returnChains = NULL) {
  call("forwardModel", 0L, groups, NULL, 0L, model, frames, theta, seed, 0L, 0L,
       0L, NULL, returnChains, NULL, NULL, NULL, NULL)
}

set.seed(1)
seed <- .Random.seed
theta <- c(rate, density, recip, transTrip, inPop, outAct)
if (rounds == 0) {
  invisible(forward(theta, seed))
  invisible(call("deleteModel", model))
  invisible(call("deleteData", groups))
  quit(save = "no")
}
idle <- theta
idle[1] <- 1e-12
ministeps <- length(forward(theta, seed, returnChains = 1L)[[7]][[1]][[1]])

# Elapsed seconds of one call, over a batch of calls that lasts about a
# second (the fixed cost: a third of one).
per_call <- function(theta, batch) {
  system.time(for (b in seq_len(batch)) forward(theta, seed))[["elapsed"]] / batch
}
batch <- max(1L, ceiling(1 / max(system.time(forward(theta, seed))[["elapsed"]], 1e-3)))
fixed_batch <- max(1L, ceiling(0.3 / max(system.time(forward(idle, seed))[["elapsed"]], 1e-4)))

# The standalone simulator's cost per ministep for as many ministeps.
reference <- function(round) {
  out <- system2(sol, c(n, degree, ministeps, round), stdout = TRUE)
  as.numeric(sub(".*ns_per_ministep=([0-9.eE+-]+).*", "\\1", out[length(out)]))
}

results <- numeric(0)
ratios <- numeric(0)
for (r in seq_len(rounds)) {
  fixed <- per_call(idle, fixed_batch)
  full <- per_call(theta, batch)
  ns <- 1e9 * (full - fixed) / ministeps
  results <- c(results, ns)
  line <- sprintf("n=%d degree=%g ministeps=%d fixed_ms=%.2f ns_per_ministep=%.1f",
                  n, degree, ministeps, 1e3 * fixed, ns)
  if (nzchar(sol)) {
    ref <- reference(r)
    ratios <- c(ratios, ns / ref)
    line <- sprintf("%s sol_ns_per_ministep=%.1f ratio=%.2f", line, ref, ns / ref)
  }
  cat(line, "\n", sep = "")
}
if (rounds > 1) cat(sprintf("median ns_per_ministep=%.1f\n", median(results)))
if (length(ratios) > 0) {
  q <- quantile(ratios, c(0.25, 0.75), names = FALSE)
  cat(sprintf("n=%d median ratio=%.2f quartiles=%.2f-%.2f range=%.2f-%.2f rounds=%d\n",
              n, median(ratios), q[1], q[2], min(ratios), max(ratios), length(ratios)))
}
invisible(call("deleteModel", model))
invisible(call("deleteData", groups))
