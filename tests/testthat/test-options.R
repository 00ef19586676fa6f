# setupModelOptions and the "data.txt" dump: the routine contract. What the
# options set in the model and the data is checked by the C++ tests.

# Calls setupModelOptions with every option unset unless given.
set_options <- function(groups, model, maxDegree = NULL, universalOffset = NULL,
                        conditionalVariable = NULL, targets = NULL, printData = 0L,
                        parallelRun = NULL, modelType = NULL, behModelType = NULL,
                        simpleRates = 0L, normalizeSettingRates = NULL) {
  lv("setupModelOptions", groups, model, maxDegree, universalOffset, conditionalVariable,
     targets, printData, parallelRun, modelType, behModelType, simpleRates,
     normalizeSettingRates)
}

test_that("setupModelOptions takes every option", {
  groups <- local_study()
  model <- local_effects(groups, list(rate_rows(1)))[[1]][[1]]
  expect_null(set_options(groups, model))
  expect_null(set_options(groups, model, maxDegree = c(friendship = 3L),
                          universalOffset = c(friendship = 0.5),
                          conditionalVariable = "friendship", targets = c(4L, 6L, 2L),
                          parallelRun = FALSE, modelType = c(friendship = 7L),
                          behModelType = c(smoke = 2L), simpleRates = TRUE,
                          normalizeSettingRates = TRUE))
  # Targets may come as whole doubles; a behaviour variable may condition.
  expect_null(set_options(groups, model, conditionalVariable = "smoke", targets = c(1, 0, 2)))
})

test_that("names that a group lacks and malformed options are refused", {
  groups <- local_study()
  model <- local_effects(groups, list(rate_rows(1)))[[1]][[1]]
  routine <- "setupModelOptions: "
  cases <- list(
    list(list(maxDegree = c(nobody = 3L)),
         "maxDegree: group 1 has no network variable named \"nobody\""),
    list(list(universalOffset = c(smoke = 1)),
         "universalOffset: group 1 has no network variable named \"smoke\""),
    list(list(modelType = c(friendship = 2L, smoke = 3L)),
         "modelType: group 1 has no network variable named \"smoke\""),
    list(list(behModelType = c(friendship = 2L)),
         "behModelType: group 1 has no behavior variable named \"friendship\""),
    list(list(maxDegree = 3L), "maxDegree: expected a named vector of numbers"),
    list(list(conditionalVariable = "nobody", targets = 1:3),
         "the conditional variable: group 1 has no network or behavior variable named \"nobody\""),
    list(list(conditionalVariable = "friendship", targets = 1:2),
         "targets: expected one value for each of the 3 periods, found 2"),
    list(list(conditionalVariable = "friendship"),
         "targets: expected an integer vector, found NULL"),
    list(list(printData = NULL), "printData: expected an integer, found NULL"),
    list(list(simpleRates = "yes"), "simpleRates: expected an integer, found character"))
  for (case in cases) {
    expect_error(do.call(set_options, c(list(groups, model), case[[1]])),
                 paste0("^\\Q", routine, case[[2]], "\\E$"), perl = TRUE)
  }
  expect_error(set_options(model, model), "expected the data pointer made by setupData",
               fixed = TRUE)
  expect_error(set_options(groups, groups), "expected the model pointer made by effects",
               fixed = TRUE)
})

test_that("printData writes the first group to data.txt in the working directory", {
  withr::local_dir(withr::local_tempdir())
  groups <- local_groups(2, list(actor_sets(actors = 3)))
  lv("OneMode", groups, list(list(one_mode_network(
    "friendship", list(net_observation(list(c(1, 2, 1))), net_observation())))))
  model <- local_effects(groups, list(rate_rows(1)))[[1]][[1]]
  writeLines(rep("old", 100), "data.txt")
  expect_null(set_options(groups, model, printData = 1L))
  expect_identical(readLines("data.txt"),
                   c("2", "3", "friendship", "oneMode", "1", "0 1 1", "0", "0", "0 0",
                     "0", "0", "0", "0 0"))
  # Not asked for: left alone.
  unlink("data.txt")
  expect_null(set_options(groups, model, printData = 0L))
  expect_false(file.exists("data.txt"))
})

test_that("a continuous variable stops the dump with the library's exception", {
  withr::local_dir(withr::local_tempdir())
  groups <- local_groups(2, list(actor_sets(actors = 3)))
  lv("Continuous", groups, list(list(continuous_variable("height", matrix(c(1, 2, 3, 2, 1, 3), 3)))))
  model <- local_effects(groups, list(scale_rows(1)))[[1]][[1]]
  expect_output(
    expect_error(set_options(groups, model, printData = 1L),
                 "the library ended with an exception", fixed = TRUE),
    "Unexpected class of dependent variable", fixed = TRUE)
  expect_identical(readLines("data.txt"), c("2", "3", "height"))
})
