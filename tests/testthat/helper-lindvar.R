# Calls a registered routine of the library by name.
lv <- function(routine, ...) {
  .Call(get(routine, envir = asNamespace("Lindvar")), ...)
}

# The actor-set argument of setupData for one group: one vector per set,
# whose length is the number of actors and whose "nodeSetName" names it.
actor_sets <- function(...) {
  sizes <- list(...)
  lapply(names(sizes), function(name) {
    structure(seq_len(sizes[[name]]), nodeSetName = name)
  })
}
