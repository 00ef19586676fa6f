# Observed target statistics of a large one-mode network: getTargets beside
# the same three statistics (density, reciprocity, transitive triplets)
# computed with dense matrix algebra in R.
#
# Run with the installed package, e.g. from dev/bench.sh, or
#   R_LIBS=_build/rlib Rscript bench/targets.R [sizes...]
# Dense algebra needs n^2 memory and n^3 time; it is timed only up to
# LINDVAR_BENCH_DENSE_MAX actors (default 5000).

suppressPackageStartupMessages(library(Lindvar))

# The shared builders, found next to this script.
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "support", "objects.R"))

call <- function(routine, ...) .Call(get(routine, envir = asNamespace("Lindvar")), ...)

args <- commandArgs(trailingOnly = TRUE)
sizes <- if (length(args) > 0) as.integer(args) else c(2500L, 5000L, 10000L)
dense_max <- as.integer(Sys.getenv("LINDVAR_BENCH_DENSE_MAX", "5000"))
degree <- 10
repeats <- 3

# Distinct random ties (i, j), i != j, about degree per actor on average.
random_ties <- function(n, count) {
  cells <- unique(sample.int(n * n, round(count * 1.05)))
  i <- (cells - 1) %% n + 1
  j <- (cells - 1) %/% n + 1
  keep <- i != j
  cbind(i[keep], j[keep])[seq_len(count), , drop = FALSE]
}

structural <- c("density", "recip", "transTrip", "transTrip1", "transTrip2", "transTies",
                "cycle3", "transMedTrip", "transRecTrip", "transRecTrip2", "transTriads")
gmm <- c("newrecip", "realrecip", "persistrecip", "realtrans", "agreetrans")
every_effect <- rbind(effects_frame("Rate", "rate"),
                      effects_frame(rep(structural, 3),
                                    rep(c("eval", "endow", "creation"), each = 11)),
                      effects_frame(gmm, "gmm"))
three_effects <- effects_frame(c("density", "recip", "transTrip"), "eval")

# The median elapsed time of a few runs, in seconds per evaluation, and the
# last value. Each run evaluates the expression `times` times, so that runs
# on small networks last longer than the clock's resolution.
timed <- function(expr, runs = repeats, times = 1) {
  code <- substitute(expr)
  env <- parent.frame()
  value <- NULL
  elapsed <- vapply(seq_len(runs), function(r) {
    system.time(for (k in seq_len(times)) value <<- eval(code, env))[["elapsed"]]
  }, 1)
  list(time = median(elapsed) / times, value = value)
}

report <- function(n, ties, what, time) {
  cat(sprintf("%6d actors %7d ties  %-44s %9.4f s  %8.2f us/tie\n", n, ties, what, time,
              1e6 * time / ties))
}

set.seed(1)
for (n in sizes) {
  ties0 <- random_ties(n, degree * n)
  # The second wave: a tenth of the ties replaced by new ones.
  dropped <- sample.int(nrow(ties0), nrow(ties0) %/% 10)
  fresh <- random_ties(n, length(dropped) * 2)
  fresh <- fresh[!paste(fresh[, 1], fresh[, 2]) %in% paste(ties0[, 1], ties0[, 2]), ,
                 drop = FALSE][seq_along(dropped), , drop = FALSE]
  ties1 <- rbind(ties0[-dropped, , drop = FALSE], fresh)
  ties1 <- ties1[order(ties1[, 1], ties1[, 2]), , drop = FALSE]
  ties0 <- ties0[order(ties0[, 1], ties0[, 2]), , drop = FALSE]

  groups <- call("setupData", list(2L), list(list(structure(seq_len(n), nodeSetName = "actors"))))
  call("OneMode", groups, list(list(network("friendship", list(ties0, ties1), degree))))

  for (frame_case in list(list("getTargets, density + recip + transTrip", three_effects),
                          list("getTargets, every effect (39 rows)", every_effect))) {
    result <- call("effects", groups, list(frame_case[[2]]))
    frame <- frame_case[[2]]
    frame$effectPtr <- result[[2]][[1]]
    run <- timed(call("getTargets", groups, result[[1]][[1]], list(frame), NULL, NULL, NULL),
                 times = max(1, round(2e5 / nrow(ties1))))
    report(n, nrow(ties1), frame_case[[1]], run$time)
    if (identical(frame_case[[2]], three_effects)) ours <- run$value[, 1]
    call("deleteModel", result[[1]][[1]])
  }

  if (n <= dense_max) {
    X <- matrix(0, n, n)
    X[ties1] <- 1
    run <- timed(c(sum(X), sum(X * t(X)), sum((X %*% X) * X)), runs = 1)
    report(n, nrow(ties1), "dense algebra, density + recip + transTrip", run$time)
    if (!isTRUE(all.equal(run$value, ours))) {
      stop("getTargets and dense algebra disagree: ", paste(ours, collapse = " "), " / ",
           paste(run$value, collapse = " "))
    }
    rm(X)
    invisible(gc())
  } else {
    report(n, nrow(ties1), "dense algebra (skipped: LINDVAR_BENCH_DENSE_MAX)", NA)
  }
  call("deleteData", groups)
}
