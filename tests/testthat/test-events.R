# ExogEvent and Constraints: the routine contract. The stored events,
# activity flags and constraints are checked by the C++ tests.

test_that("ExogEvent reads the composition changes of each actor set", {
  groups <- local_groups(c(3, 2), list(actor_sets(actors = 5, schools = 2),
                                       actor_sets(actors = 5)))
  activity <- matrix(TRUE, 5, 3)
  activity[5, 2:3] <- FALSE
  expect_null(lv("ExogEvent", groups, list(
    list(composition_change("actors", activity, type = c(2, 1), period = c(1, 2),
                            actor = c(5, 1), time = c(0.4, 0.7)),
         composition_change("schools", matrix(TRUE, 2, 3))),
    list())))
})

test_that("malformed composition changes raise an R error and the session goes on", {
  groups <- local_groups(3, list(actor_sets(actors = 4)))
  good <- composition_change("actors", matrix(TRUE, 4, 3), type = 1, period = 2, actor = 3,
                             time = 0.5)
  with_events <- function(...) {
    x <- good
    changes <- list(...)
    for (i in names(changes)) x[[1]][[as.integer(i)]] <- changes[[i]]
    x
  }
  with_part <- function(i, value) {
    x <- good
    x[[i]] <- value
    x
  }
  cases <- list(
    "not a list" = 1:3,
    "no nodeSet" = unclass(structure(good, nodeSet = NULL)),
    "unknown actor set" = structure(good, nodeSet = "nobody"),
    "only the events" = structure(good[1], nodeSet = "actors"),
    "three event vectors" = with_part(1, good[[1]][1:3]),
    "unequal event vectors" = with_events(`4` = c(0.5, 0.6)),
    "period 0" = with_events(`2` = 0L),
    "period past the last" = with_events(`2` = 3L),
    "actor 0" = with_events(`3` = 0L),
    "actor beyond the set" = with_events(`3` = 5L),
    "NA actor" = with_events(`3` = NA_integer_),
    "NA type" = with_events(`1` = NA_integer_),
    "fractional period" = with_events(`2` = 1.5),
    "NaN time" = with_events(`4` = NaN),
    "text time" = with_events(`4` = "0.5"),
    "activity not logical" = with_part(2, matrix(1L, 4, 3)),
    "activity of too few actors" = with_part(2, matrix(TRUE, 3, 3)),
    "activity of too few observations" = with_part(2, matrix(TRUE, 4, 2)),
    "NA activity" = with_part(2, matrix(c(TRUE, NA), 4, 3))
  )
  for (label in names(cases)) {
    expect_error(lv("ExogEvent", groups, list(list(cases[[label]]))), info = label)
  }
  expect_error(lv("ExogEvent", groups, list(list(with_events(`3` = 9L)))),
               "ExogEvent: actor set 'actors': event 1: the actor 9 is not in the range [1,4]",
               fixed = TRUE)
  expect_error(lv("ExogEvent", groups, list()), "^wrong number of groups$")
  expect_null(lv("ExogEvent", groups, list(list(good))))
})

test_that("Constraints adds constraints between named networks of every group", {
  groups <- local_groups(c(2, 2), list(actor_sets(actors = 3), actor_sets(actors = 3)))
  ties <- list(matrix(0L, 3, 3), matrix(c(0L, 1L, 0L, 1L, 0L, 0L, 0L, 1L, 0L), 3, 3))
  networks <- list(one_mode_network("A", ties), one_mode_network("B", ties))
  lv("OneMode", groups, list(networks, networks))
  expect_null(do.call(lv, c("Constraints", list(groups), constraint_args())))
  expect_null(do.call(lv, c("Constraints", list(groups),
                            constraint_args(higher = list(c("A", "B")),
                                            disjoint = list(c("A", "B"), c("B", "A")),
                                            atLeastOne = list(c("B", "A"))))))
})

test_that("malformed constraints raise an R error before any group changes", {
  groups <- local_groups(c(2, 2), list(actor_sets(actors = 3), actor_sets(actors = 3)))
  ties <- list(matrix(0L, 3, 3), matrix(c(0L, 1L, 0L, 1L, 0L, 0L, 0L, 1L, 0L), 3, 3))
  lv("OneMode", groups, list(list(one_mode_network("A", ties), one_mode_network("B", ties)),
                             list(one_mode_network("A", ties))))
  constrain <- function(args) do.call(lv, c("Constraints", list(groups), args))
  cases <- list(
    "wrong number of arguments" = constraint_args()[1:5],
    "a number for a name" = replace(constraint_args(), 1:2, list(1, 2)),
    "NULL for a vector" = replace(constraint_args(), 3, list(NULL)),
    "NA name" = replace(constraint_args(), 1:2, list(NA_character_, "A")),
    "second vector shorter" = replace(constraint_args(), 5:6, list(c("A", "B"), "B")),
    "second vector longer" = replace(constraint_args(), 5:6, list("A", c("B", "A"))),
    "a network missing from group 2" = constraint_args(higher = list(c("A", "B"))),
    "no such network" = constraint_args(disjoint = list(c("A", "C")))
  )
  for (label in names(cases)) {
    expect_error(constrain(cases[[label]]), info = label)
  }
  expect_error(constrain(constraint_args(atLeastOne = list(c("A", "B")))),
               "Constraints: the at-least-one constraints: group 2 has no network named 'B'",
               fixed = TRUE)
  expect_error(do.call(lv, c("Constraints", list("groups"), constraint_args())), "data pointer")
  expect_null(constrain(constraint_args(higher = list(c("A", "A")))))
})
