test_that("routines are reached only through their registered symbols", {
  expect_s3_class(Lindvar:::setupData, "NativeSymbolInfo")
  expect_error(.Call("setupData", list(), list(), PACKAGE = "Lindvar"))
})

test_that("setupData creates one group per element and deleteData ends them", {
  empty <- lv("setupData", list(), list())
  expect_true(inherits(empty, "externalptr"))
  expect_null(lv("deleteData", empty))

  groups <- lv("setupData", list(3L, 2), list(actor_sets(pupils = 30, schools = 4), list()))
  expect_null(lv("deleteData", groups))
  # A deleted group list is refused, not read.
  expect_error(lv("deleteData", groups), "has been deleted")
})

test_that("setupData refuses malformed input with an R error", {
  cases <- list(
    list(1L, list()),
    list(list(3L), list(list(), list())),
    list(list("a"), list(list())),
    list(list(NA_integer_), list(list())),
    list(list(0L), list(list())),
    list(list(2L), list(list(1:3))),
    list(list(2L), list(list(structure(1:3, nodeSetName = 7))))
  )
  for (args in cases) {
    expect_error(do.call(lv, c("setupData", args)), "setupData")
  }
})

# The machine's memory in bytes from /proc/meminfo, or NA.
machine_memory <- function() {
  line <- grep("^MemTotal:", tryCatch(readLines("/proc/meminfo"), error = function(e) ""),
               value = TRUE)
  if (length(line) != 1) return(NA)
  as.numeric(gsub("[^0-9]", "", line)) * 1024
}

test_that("counts the library cannot hold are refused before anything is allocated", {
  # Periods are numbered over all groups together.
  expect_error(lv("setupData", list(1073741825L, 1073741825L),
                  list(actor_sets(a = 3), actor_sets(a = 3))),
               paste("setupData: group 2: the number of observations: the groups would have",
                     "more than 2147483647 periods together"), fixed = TRUE)
  # A flag per actor and observation: 2^31 - 1 of each (the actor vector is
  # a compact sequence in R) cannot be held anywhere.
  expect_error(lv("setupData", list(2147483647L),
                  list(list(structure(seq_len(2147483647L), nodeSetName = "a")))),
               paste("setupData: group 1: the number of observations: 2147483647 observations",
                     "of 2147483647 actors need more memory than this machine has"), fixed = TRUE)
  memory <- machine_memory()
  skip_if(is.na(memory) || memory > 64e9, "the machine's memory is unknown or large")
  # A list of events per observation alone takes some 100 GB.
  expect_error(lv("setupData", list(2147483647L), list(actor_sets(a = 3))),
               paste("setupData: group 1: the number of observations: 2147483647 observations",
                     "of 3 actors need more memory than this machine has"), fixed = TRUE)
  # Five networks per observation with a row per actor: some 90 GB for
  # 2^28 actors and two observations, whatever the ties.
  groups <- local_groups(2L, list(list(structure(seq_len(2^28), nodeSetName = "actors"))))
  empty <- list(net_observation(), net_observation())
  expect_error(lv("OneMode", groups, list(list(one_mode_network("friendship", empty)))),
               paste("OneMode: network \"friendship\": 2 observations of 268435456 actors",
                     "need more memory than this machine has"), fixed = TRUE)
  expect_error(lv("Bipartite", groups, list(list(
    bipartite_network("work", empty, node_set = c("actors", "actors"))))),
    paste("Bipartite: network \"work\": 2 observations of 268435456 x 268435456 actors",
          "need more memory than this machine has"), fixed = TRUE)
  # The session goes on, and so do realistic studies.
  small <- local_groups(c(40L, 2L), list(actor_sets(a = 5), actor_sets(a = 1000)))
  lv("OneMode", small, list(list(one_mode_network("friendship", rep(list(net_observation()), 40),
                                                  node_set = "a")),
                            list(one_mode_network("friendship", empty, node_set = "a"))))
  model <- local_model(small, list(rbind(rate_rows(1), effects_frame("density"))))
  expect_equal(dim(targets(small, model$model, model$frames)), c(2L, 40L))
})

test_that("pointers of one kind are refused where another is expected", {
  groups <- lv("setupData", list(2L), list(actor_sets(a = 3)))
  expect_error(lv("deleteModel", groups), "model pointer")
  expect_error(lv("deleteData", 42), "data pointer")
  lv("deleteData", groups)
})
