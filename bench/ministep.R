# The cost of one network ministep, for comparison with a minimal standalone
# simulator of the same model: forwardModel on one period of a one-mode
# network, rate 5 per actor, from a uniform random network of
# round(n * degree) ties. MINISTEP_MODEL chooses the model:
#   five (default): density, recip, transTrip, inPop and outAct (as sol);
#   ten: those and transRecTrip, cycle3, egoX, altX and simX of an actor
#        covariate of standard normal values rounded to 2 decimals (as sol10).
#
# Run with the installed package:
#   R_LIBS=_build/rlib Rscript bench/ministep.R [N [DEGREE [ROUNDS [SOL]]]]   (N: 1000)
# Prints one line per round and then the median, e.g.
#   n=1000 degree=10 ministeps=5021 fixed_ms=3.1 ns_per_ministep=41000.2
# Given the path of the standalone simulator SOL (of the same model), each
# round runs it next for as many ministeps and prints the ratio of the two
# costs; the median ratio and its spread over the rounds end the output
# (bench/ministep-ratio.sh).
# The fixed cost of a call (setup and the statistics at the end of the
# period) is measured by a call whose rate makes no ministep and is removed
# before dividing by the number of ministeps.
# ROUNDS 0 makes one plain call and nothing else, for a profiler
# (bench/ministep-callgrind.sh); MINISTEP_RATE then shortens the run.

suppressPackageStartupMessages(library(Lindvar))

script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))
source(file.path(dirname(script), "support", "ministep.R"))

args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) >= 1) as.integer(args[1]) else 1000L
if (is.na(n) || n < 20) stop("usage: ministep.R [N [DEGREE [ROUNDS [SOL]]]], N >= 20")
degree <- if (length(args) >= 2) as.numeric(args[2]) else 10
rounds <- if (length(args) >= 3) as.integer(args[3]) else 1L
sol <- if (length(args) >= 4) args[4] else ""
kind <- Sys.getenv("MINISTEP_MODEL", "five")
if (!kind %in% c("five", "ten")) stop("MINISTEP_MODEL: five or ten")

# The reference's model, start network and weights.
rate <- as.numeric(Sys.getenv("MINISTEP_RATE", "5"))
model <- reference_model(kind, n, degree, rate)
study <- ministep_study(n, model$ties, degree, model$frame, model$covariate)

set.seed(1)
seed <- .Random.seed
theta <- model$theta
if (rounds == 0) {
  invisible(forward(study, theta, seed))
  free_study(study)
  quit(save = "no")
}
timer <- ministep_timer(study, theta, seed)
ministeps <- timer$ministeps

# The standalone simulator's cost per ministep for as many ministeps.
reference <- function(round) {
  out <- system2(sol, c(n, degree, ministeps, round), stdout = TRUE)
  as.numeric(sub(".*ns_per_ministep=([0-9.eE+-]+).*", "\\1", out[length(out)]))
}

results <- numeric(0)
ratios <- numeric(0)
for (r in seq_len(rounds)) {
  timed <- timer$time()
  ns <- timed[["ns"]]
  results <- c(results, ns)
  line <- sprintf("model=%s n=%d degree=%g ministeps=%d fixed_ms=%.2f ns_per_ministep=%.1f",
                  kind, n, degree, ministeps, timed[["fixed_ms"]], ns)
  if (nzchar(sol)) {
    ref <- reference(r)
    ratios <- c(ratios, ns / ref)
    line <- sprintf("%s sol_ns_per_ministep=%.1f ratio=%.2f", line, ref, ns / ref)
  }
  cat(line, "\n", sep = "")
}
if (rounds > 1) cat(sprintf("median ns_per_ministep=%.1f\n", median(results)))
if (length(ratios) > 0) {
  cat(sprintf("model=%s n=%d ratio %s\n", kind, n, spread(ratios)))
}
free_study(study)
