# The added cost per alter of each of the effects in common use: each is
# added alone to the five-effect model of bench/ministep.R (density, recip,
# transTrip, inPop, outAct) with a small weight, and forwardModel's cost per
# ministep with and without it is measured alternately in the same run, the
# fixed cost of a call removed from both. The table gives per effect the
# median difference divided by n, in ns per alter, and its spread.
#
# Run with the installed package, e.g. from dev/bench.sh, or
#   R_LIBS=_build/rlib Rscript bench/ministep-effects.R [N [ROUNDS [EFFECTS...]]]
# (N 1000, ROUNDS 3, all effects). The covariate effects read the actor
# covariate of sol10 (standard normal values rounded to 2 decimals); X and
# XRecip read a dyadic covariate of 10 n random pairs.

suppressPackageStartupMessages(library(Lindvar))

script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))
source(file.path(dirname(script), "support", "ministep.R"))

# shortName, covariate (x: actor, w: dyadic), internal parameter, weight.
added <- read.table(header = TRUE, stringsAsFactors = FALSE, text = "
effect       cov parm weight
transTies    -   0    0.05
transMedTrip -   0    0.05
transRecTrip -   0    -0.1
cycle3       -   0    -0.05
inPopSqrt    -   0    0.02
outPopSqrt   -   0    -0.02
inActSqrt    -   0    -0.02
outActSqrt   -   0    -0.02
reciAct      -   0    -0.01
inAct        -   0    -0.005
outPop       -   0    -0.005
outIso       -   0    0.1
isolateNet   -   0    0.1
antiIso      -   0    0.1
gwespFF      -   69   0.05
gwespBB      -   69   0.05
egoX         x   0    0.1
altX         x   0    0.1
simX         x   0    0.3
sameX        x   0    0.1
egoXaltX     x   0    0.05
diffX        x   0    0.05
higher       x   0    0.05
egoSqX       x   0    0.05
altSqX       x   0    0.05
simRecipX    x   0    0.3
sameXRecip   x   0    0.1
X            w   0    0.1
XRecip       w   0    0.1
")

args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) >= 1) as.integer(args[1]) else 1000L
rounds <- if (length(args) >= 2) as.integer(args[2]) else 3L
if (length(args) >= 3) added <- added[added$effect %in% args[-(1:2)], , drop = FALSE]
if (is.na(n) || n < 20 || is.na(rounds) || rounds < 1) {
  stop("usage: ministep-effects.R [N [ROUNDS [EFFECTS...]]], N >= 20")
}
degree <- 10
rate <- 5
base <- c(recip = 1.5, transTrip = 0.15, inPop = 0.01, outAct = -0.2)
density <- reference_density(n, degree, base[["inPop"]], base[["outAct"]])

set.seed(n)
ties <- uniform_ties(n, degree)
covariate <- reference_covariate(n)
dyadic <- random_dyadic(n, 10 * n)
set.seed(1)
seed <- .Random.seed

# The study and parameters of the five effects and the given extra rows.
study_of <- function(extra = added[0, ]) {
  names <- c("density", names(base), extra$effect)
  cov <- c(rep("", 1 + length(base)), ifelse(extra$cov == "-", "", extra$cov))
  frame <- effects_frame(c("Rate", names), c("rate", rep("eval", length(names))), 0,
                         interaction1 = c("", cov), parm = c(0L, rep(0L, 1 + length(base)), extra$parm))
  list(study = ministep_study(n, ties, degree, frame, covariate, dyadic),
       theta = unname(c(rate, density, base, extra$weight)))
}

# The same with its timer.
timed_study <- function(extra = added[0, ]) {
  s <- study_of(extra)
  list(study = s$study, degree = end_degree(s$study, s$theta, seed, n),
       timer = ministep_timer(s$study, s$theta, seed, seconds = 0.5))
}

# EFFECT_PROFILE names one effect (or "five" for none): one plain call of the
# five effects and that one, and nothing else, for a profiler
# (bench/ministep-effects-callgrind.sh); the rate then comes from
# MINISTEP_RATE.
profiled <- Sys.getenv("EFFECT_PROFILE", "")
if (nzchar(profiled)) {
  rate <- as.numeric(Sys.getenv("MINISTEP_RATE", "5"))
  s <- study_of(added[added$effect == profiled, , drop = FALSE])
  invisible(forward(s$study, s$theta, seed))
  quit(save = "no")
}

five <- timed_study()
cat(sprintf("n=%d degree=%g five-effect model: ministeps=%d end_degree=%.2f\n", n, degree,
            five$timer$ministeps, five$degree))
cat(sprintf("%-13s %9s %7s %10s %10s %12s  %s\n", "effect", "ministeps", "degree", "five_ns",
            "with_ns", "ns_per_alter", "spread of ns_per_alter"))
for (k in seq_len(nrow(added))) {
  with <- timed_study(added[k, ])
  base_ns <- numeric(0)
  with_ns <- numeric(0)
  for (r in seq_len(rounds)) {
    base_ns <- c(base_ns, five$timer$time()[["ns"]])
    with_ns <- c(with_ns, with$timer$time()[["ns"]])
  }
  per_alter <- (with_ns - base_ns) / n
  cat(sprintf("%-13s %9d %7.2f %10.0f %10.0f %12.2f  %s\n", added$effect[k],
              with$timer$ministeps, with$degree, median(base_ns), median(with_ns),
              median(per_alter), spread(per_alter)))
  free_study(with$study)
}
free_study(five$study)
