# The R objects that the benchmarks hand to the library: observations of a
# one-mode network among the actor set "actors" and effects data frames.
# Sourced by the bench/*.R scripts.

observation <- function(ties) {
  list(rbind(as.integer(ties[, 1]), as.integer(ties[, 2]), 1L),
       matrix(integer(0), nrow = 3), matrix(integer(0), nrow = 3))
}

# The network variable with its waves (tie matrices of two columns); degree
# is the average degree the attributes report.
network <- function(name, waves, degree) {
  x <- lapply(waves, observation)
  periods <- length(waves) - 1
  attributes(x) <- list(name = name, nodeSet = "actors", uponly = rep(FALSE, periods),
                        downonly = rep(FALSE, periods), averageOutDegree = degree,
                        symmetric = FALSE, balmean = 0, structmean = 0,
                        averageInDegree = degree)
  x
}

# One row per shortName of the variable "friendship" in period 1; interaction1
# names the covariate of a covariate effect.
effects_frame <- function(shortName, type, initialValue = 0, interaction1 = "", parm = 0L) {
  k <- length(shortName)
  frame <- data.frame(netType = "oneMode", name = "friendship", shortName = shortName,
                      parm = as.integer(parm), interaction1 = interaction1, interaction2 = "",
                      initialValue = initialValue, type = type, group = 1L, period = 1L,
                      rateType = "", setting = "", stringsAsFactors = FALSE)
  for (pointers in c("effectPtr", "effect1", "effect2", "effect3")) {
    frame[[pointers]] <- vector("list", k)
  }
  frame
}

# A group of n actors observing the friendship waves, and a model of the
# effects frame on it: list(groups, model, frame), the frame's effect
# pointers set. Free both with deleteModel and deleteData.
friendship_model <- function(n, waves, degree, frame) {
  routine <- function(name, ...) .Call(get(name, envir = asNamespace("Lindvar")), ...)
  groups <- routine("setupData", list(2L),
                    list(list(structure(seq_len(n), nodeSetName = "actors"))))
  routine("OneMode", groups, list(list(network("friendship", waves, degree))))
  created <- routine("effects", groups, list(frame))
  frame$effectPtr <- created[[2]][[1]]
  list(groups = groups, model = created[[1]][[1]], frame = frame)
}
