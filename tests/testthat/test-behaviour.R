# Behavior and Continuous: the routine contract. What the readers store is
# checked by the C++ tests of the readers and, read back from the data dump,
# by test-reader-values.R.

behaviour_values <- function(n = 4, observations = 3) {
  matrix(rep_len(c(1L, 2L, 3L, 2L, 1L), n * observations), n, observations)
}

test_that("Behavior and Continuous read a variable per group element", {
  groups <- local_groups(c(3, 2), list(actor_sets(actors = 4), actor_sets(actors = 5)))
  values1 <- behaviour_values(4, 3)
  values1[2, 2] <- NA
  values2 <- behaviour_values(5, 2)
  expect_null(lv("Behavior", groups, list(
    list(behaviour_variable("drink", values1, uponly = c(TRUE, FALSE),
                            simMeans = c(friends = 0.4)),
         behaviour_variable("smoke", values1)),
    list(behaviour_variable("drink", values2, downonly = TRUE)))))
  expect_null(lv("Continuous", groups, list(
    list(continuous_variable("score", values1 + 0.5)),
    list(continuous_variable("score", values2 / 3, simMean = 0.2)))))
  # No variables at all is fine too.
  expect_null(lv("Behavior", groups, list(list(), list())))
})

test_that("the checks of the readers raise their R errors", {
  groups <- local_groups(c(3, 3), list(actor_sets(actors = 21), actor_sets(actors = 4)))
  good <- behaviour_variable("b", behaviour_values(4, 3))
  expect_error(lv("Behavior", groups, list(list(good))), "^wrong number of groups$")
  expect_error(lv("Behavior", groups, list(list(), list(good), list())),
               "^wrong number of groups$")
  expect_error(
    lv("Behavior", groups, list(list(behaviour_variable("b", behaviour_values(20, 3))), list())),
    "^wrong number of actors$")
  expect_error(
    lv("Continuous", groups, list(list(continuous_variable("c", behaviour_values(20, 3) + 0.5)),
                                  list())),
    "^wrong number of actors$")
  expect_error(lv("Behavior", groups, list(list(), list(behaviour_variable("b",
                                                                           behaviour_values(4, 2))))),
               "^wrong number of observations in Behavior$")
  expect_error(lv("Continuous", groups, list(list(), list(continuous_variable("c",
                                                                              behaviour_values(4, 4) / 2)))),
               "^wrong number of observations in Continuous$")
})

test_that("an all-equal variable ends the call with the library's exception", {
  groups <- local_groups(2, list(actor_sets(actors = 3)))
  flat <- behaviour_variable("flat", matrix(2L, 3, 2))
  expect_error(
    expect_output(lv("Behavior", groups, list(list(flat))),
                  "All observed values are equal for the behavior variable flat"),
    "the library ended with an exception")
})

test_that("malformed behaviour input raises an R error and the session goes on", {
  groups <- local_groups(3, list(actor_sets(actors = 4)))
  good <- behaviour_variable("b", behaviour_values(4, 3))
  edit <- function(f) { x <- good; f(x) }
  cases <- list(
    "not a list of variables" = list("Behavior", 1:3),
    "a variable that is no list" = list("Behavior", list(good[[1]])),
    "a variable without missing flags" = list("Behavior", list(list(good[[1]]))),
    "unknown actor set" = list("Behavior", list(behaviour_variable("b", behaviour_values(4, 3),
                                                                   node_set = "nobody"))),
    "no name" = list("Behavior", list(edit(function(x) { attr(x[[1]], "name") <- NULL; x }))),
    "name not character" = list("Behavior", list(edit(function(x) { attr(x[[1]], "name") <- 3; x }))),
    "double values" = list("Behavior", list(edit(function(x) { storage.mode(x[[1]]) <- "double"; x }))),
    "values without dim" = list("Behavior", list(edit(function(x) {
      x[[1]] <- structure(as.vector(x[[1]]), nodeSet = "actors", name = "b"); x }))),
    "NA value" = list("Behavior", list(edit(function(x) { x[[1]][2, 3] <- NA; x }))),
    "integer missing flags" = list("Behavior", list(edit(function(x) { x[[2]] <- x[[2]] + 0L; x }))),
    "NA missing flag" = list("Behavior", list(edit(function(x) { x[[2]][1, 1] <- NA; x }))),
    "missing flags of another size" = list("Behavior", list(edit(function(x) {
      x[[2]] <- matrix(FALSE, 4, 2); x }))),
    "uponly absent" = list("Behavior", list(edit(function(x) { attr(x[[1]], "uponly") <- NULL; x }))),
    "downonly too short" = list("Behavior", list(edit(function(x) {
      attr(x[[1]], "downonly") <- TRUE; x }))),
    "uponly NA" = list("Behavior", list(edit(function(x) {
      attr(x[[1]], "uponly") <- c(TRUE, NA); x }))),
    "simMean text" = list("Behavior", list(edit(function(x) { attr(x[[1]], "simMean") <- "a"; x }))),
    "simMean NA" = list("Behavior", list(edit(function(x) { attr(x[[1]], "simMean") <- NA_real_; x }))),
    "simMeans unnamed" = list("Behavior", list(edit(function(x) { attr(x[[1]], "simMeans") <- 0.2; x }))),
    "variance absent" = list("Behavior", list(edit(function(x) { attr(x[[1]], "variance") <- NULL; x }))),
    "continuous integer values" = list("Continuous", list(good)),
    "continuous NaN value" = list("Continuous", list(local({
      x <- continuous_variable("c", behaviour_values(4, 3) / 2)
      x[[1]][2, 1] <- NaN
      x
    })))
  )
  for (label in names(cases)) {
    case <- cases[[label]]
    expect_error(lv(case[[1]], groups, list(case[[2]])), info = label)
  }
  # The session and the group are still usable.
  expect_null(lv("Behavior", groups, list(list(good))))
})

test_that("messages of malformed input name the routine and the variable", {
  groups <- local_groups(3, list(actor_sets(actors = 4)))
  x <- behaviour_variable("drink", behaviour_values(4, 3))
  x[[1]][3, 2] <- NA
  expect_error(lv("Behavior", groups, list(list(x))),
               "Behavior: variable 'drink': the values: actor 3 at observation 2 is NA",
               fixed = TRUE)
  expect_error(lv("Behavior", groups, list(list(behaviour_variable("drink", behaviour_values(4, 3),
                                                                   node_set = "pupils")))),
               "Behavior: variable 'drink': the group has no actor set named 'pupils'",
               fixed = TRUE)
  expect_error(lv("Behavior", 1, list()), "data pointer")
})

test_that("a wave with every value missing is refused naming the variable", {
  groups <- local_groups(3, list(actor_sets(actors = 4)))
  for (kind in c("Behavior", "Continuous")) {
    x <- if (kind == "Behavior") behaviour_variable("b", behaviour_values(4, 3)) else
      continuous_variable("c", behaviour_values(4, 3) / 2)
    x[[2]][, 2] <- TRUE
    expect_error(lv(kind, groups, list(list(x))),
                 paste0(kind, ": variable '", if (kind == "Behavior") "b" else "c",
                        "': the missing flags: every value at observation 2 is missing"),
                 fixed = TRUE)
  }
  expect_null(lv("Continuous", groups, list(list(
    continuous_variable("c", behaviour_values(4, 3) / 2)))))
})
