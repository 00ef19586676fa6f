# What the ministep benchmarks share: the start network and the actor
# covariate of the standalone references, the set-up of a one-period study,
# and the cost of one ministep of forwardModel with the fixed cost of a call
# removed. Sourced by bench/ministep.R and bench/ministep-effects.R after
# support/objects.R.

routine <- function(name, ...) .Call(get(name, envir = asNamespace("Lindvar")), ...)

# round(n * degree) distinct ties i -> j, i != j, drawn uniformly.
uniform_ties <- function(n, degree) {
  count <- round(n * degree)
  cells <- integer(0)
  while (length(cells) < count) {
    more <- sample.int(n * n, count - length(cells) + 100)
    more <- more[(more - 1) %% n != (more - 1) %/% n]
    cells <- unique(c(cells, more))
  }
  cells <- sort(cells[seq_len(count)])
  cbind((cells - 1) %/% n + 1, (cells - 1) %% n + 1)
}

# The references' actor covariate "x": standard normal values rounded to 2
# decimals, centred on their mean by the library; the similarity mean is
# that of 1 - |v_i - v_j| / range over ordered pairs i != j, summed over
# the sorted values (a dense sum would need n^2 memory).
reference_covariate <- function(n) {
  v <- round(rnorm(n), 2)
  range <- diff(range(v))
  if (range <= 0) range <- 1
  sorted <- sort(v)
  distances <- 2 * sum(sorted * (2 * seq_len(n) - n - 1))
  structure(v, nodeSet = "actors", name = "x", mean = mean(v), centered = FALSE,
            simMean = 1 - distances / range / (n * (n - 1)),
            simMeans = stats::setNames(numeric(0), character(0)), range = range)
}

# A dyadic covariate "w" on `count` random pairs i != j, standard normal
# values, centred by its mean over all pairs.
random_dyadic <- function(n, count) {
  cells <- sample.int(n * n, round(count * 1.05) + 10)
  i <- (cells - 1) %/% n + 1
  j <- (cells - 1) %% n + 1
  keep <- which(i != j)[seq_len(count)]
  sorted <- keep[order(i[keep], j[keep])]
  values <- rnorm(count)
  structure(list(matrix(as.double(rbind(i[sorted], j[sorted], values)), nrow = 3),
                 matrix(numeric(0), nrow = 3)),
            nodeSet = c("actors", "actors"), name = "w", mean = sum(values) / (n * (n - 1)))
}

# A behaviour variable "drink" of two observations, values drawn on 1..5.
random_behaviour <- function(n) {
  v <- matrix(sample(1:5, 2 * n, replace = TRUE), n, 2)
  storage.mode(v) <- "integer"
  attributes(v) <- c(attributes(v), list(nodeSet = "actors", name = "drink", uponly = FALSE,
    downonly = FALSE, simMean = 0, simMeans = stats::setNames(numeric(0), character(0)),
    variance = 1))
  list(v, matrix(FALSE, n, 2))
}

# One period of the network "friendship" among n actors from the ties (to
# the end ties, the same by default), with the optional covariates and
# behaviour variable, and the model of the effects frame (or list of
# frames, one per variable): list(groups, model, frames). Free with
# free_study.
ministep_study <- function(n, ties, degree, frame, covariate = NULL, dyadic = NULL,
                           behaviour = NULL, end = ties) {
  groups <- routine("setupData", list(2L),
                    list(list(structure(seq_len(n), nodeSetName = "actors"))))
  invisible(routine("OneMode", groups, list(list(network("friendship", list(ties, end),
                                                         degree)))))
  if (!is.null(covariate)) invisible(routine("ConstantCovariates", groups, list(list(covariate))))
  if (!is.null(dyadic)) invisible(routine("DyadicCovariates", groups, list(list(dyadic))))
  if (!is.null(behaviour)) invisible(routine("Behavior", groups, list(list(behaviour))))
  frames <- if (is.data.frame(frame)) list(frame) else frame
  created <- routine("effects", groups, frames)
  for (k in seq_along(frames)) frames[[k]]$effectPtr <- created[[2]][[k]]
  list(groups = groups, model = created[[1]][[1]], frames = frames)
}

free_study <- function(study) {
  invisible(routine("deleteModel", study$model))
  invisible(routine("deleteData", study$groups))
}

forward <- function(study, theta, seed, returnChains = NULL, returnDeps = 0L) {
  routine("forwardModel", 0L, study$groups, NULL, 0L, study$model, study$frames, theta, seed,
          returnDeps, 0L, 0L, NULL, returnChains, NULL, NULL, NULL, NULL)
}

# The mean out-degree at the end of the period that the call simulates.
end_degree <- function(study, theta, seed, n) {
  nrow(forward(study, theta, seed, returnDeps = 1L)[[6]][[1]][[1]][[1]]) / n
}

# A timer of one call of the study under theta from the seed: its number of
# ministeps, and a function that times batches of calls of about `seconds`
# and returns the nanoseconds per ministep after removing the fixed cost of
# a call, measured by a call whose rates (theta[rates], the first by
# default) make no ministep (batches of a third of the time), and that fixed
# cost in milliseconds.
ministep_timer <- function(study, theta, seed, seconds = 1, rates = 1) {
  idle <- theta
  idle[rates] <- 1e-12
  ministeps <- length(forward(study, theta, seed, returnChains = 1L)[[7]][[1]][[1]])
  per_call <- function(theta, batch) {
    system.time(for (b in seq_len(batch)) forward(study, theta, seed))[["elapsed"]] / batch
  }
  batch <- max(1L, ceiling(seconds / max(system.time(forward(study, theta, seed))[["elapsed"]],
                                         1e-3)))
  fixed_batch <- max(1L, ceiling(seconds / 3 /
                                   max(system.time(forward(study, idle, seed))[["elapsed"]], 1e-4)))
  list(ministeps = ministeps, time = function() {
    fixed <- per_call(idle, fixed_batch)
    full <- per_call(theta, batch)
    c(ns = 1e9 * (full - fixed) / ministeps, fixed_ms = 1e3 * fixed)
  })
}

# The density weight of the references: it keeps the mean degree near its
# start under their other weights.
reference_density <- function(n, degree, inPop, outAct) {
  0.5 * log(degree / (n - 1 - degree)) - inPop * (degree + 1) - 2 * outAct * degree -
    6 * degree / (n - 1)
}

# The references' model, kind "five" or "ten" (see bench/ministep.R), among
# n actors at the given degree and rate: the start ties and the covariate
# (NULL for five) drawn from seed n, the effects frame and theta.
reference_model <- function(kind, n, degree, rate) {
  weights <- c(recip = 1.5, transTrip = 0.15, inPop = 0.01, outAct = -0.2)
  if (kind == "ten") {
    weights <- c(weights, transRecTrip = -0.1, cycle3 = -0.05, egoX = 0.1, altX = 0.1, simX = 0.3)
  }
  density <- reference_density(n, degree, weights[["inPop"]], weights[["outAct"]])
  set.seed(n)
  ties <- uniform_ties(n, degree)
  covariate <- if (kind == "ten") reference_covariate(n) else NULL
  names <- c("density", names(weights))
  frame <- effects_frame(c("Rate", names), c("rate", rep("eval", length(names))), 0,
                         interaction1 = c("", ifelse(names %in% c("egoX", "altX", "simX"), "x", "")))
  list(ties = ties, covariate = covariate, frame = frame,
       theta = unname(c(rate, density, weights)))
}

# The median and the spread of a sample, as one line's end.
spread <- function(x, digits = 2) {
  q <- quantile(x, c(0.25, 0.75), names = FALSE)
  f <- paste0("%.", digits, "f")
  sprintf(paste0("median=", f, " quartiles=", f, "-", f, " range=", f, "-", f, " rounds=%d"),
          median(x), q[1], q[2], min(x), max(x), length(x))
}
