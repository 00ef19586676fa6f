# What the readers store, read back from the "data.txt" dump of the first
# group, and the values they refuse because the simulation or the
# statistics could not use them.

# The dump of the first group after the calls, each list(routine, element
# of the first group); variable names a dependent variable of the group and
# its netType, for the model that setupModelOptions needs.
stored_dump <- function(observations, sets, calls, variable) {
  withr::local_dir(withr::local_tempdir())
  groups <- local_groups(observations, list(sets))
  for (call in calls) {
    expect_null(lv(call[[1]], groups, list(list(call[[2]]))))
  }
  model <- local_effects(groups, list(rate_rows(1, name = variable[1],
                                                netType = variable[2])))[[1]][[1]]
  lv("setupModelOptions", groups, model, NULL, NULL, NULL, NULL, 1L, NULL, NULL, NULL, 0L,
     NULL)
  readLines("data.txt")
}

empty_friendship <- one_mode_network("friendship", list(net_observation(), net_observation()))
empty_block <- c("0", "0", "0", "0 0")

test_that("the readers store what they are given", {
  cases <- list(
    "one-mode ties, missing and structural tie variables, flags" = list(
      sets = actor_sets(actors = 3), variable = c("friendship", "oneMode"),
      calls = list(list("OneMode", one_mode_network("friendship", list(
        # A valued tie stays where it is structural, and at the last
        # observation, which no period starts from.
        net_observation(list(c(1, 2, 1), c(2, 1, 1), c(3, 2, 11)), list(c(1, 3, 1)),
                        list(c(3, 2, 1))),
        net_observation(list(c(1, 3, 1), c(3, 2, 10)))), uponly = TRUE))),
      expected = c("2", "3", "friendship", "oneMode",
                   "3", "0 1 1", "1 0 1", "2 1 11", "1", "0 2 1", "1", "2 1 1", "1 0",
                   "2", "0 2 1", "2 1 10", "0", "0", "0 0")),
    "two-mode network with more receivers than senders" = list(
      sets = actor_sets(actors = 2, clubs = 5), variable = c("member", "bipartite"),
      calls = list(list("Bipartite", bipartite_network("member", list(
        net_observation(list(c(1, 5, 1), c(2, 4, 1), c(2, 1, 1)), list(c(1, 2, 1))),
        net_observation(list(c(2, 5, 1)))), node_set = c("actors", "clubs"),
        downonly = TRUE))),
      expected = c("2", "2", "member", "oneMode",
                   "3", "0 4 1", "1 0 1", "1 3 1", "1", "0 1 1", "0", "0 1",
                   "1", "1 4 1", "0", "0", "0 0")),
    "behaviour values, missing flags and similarity mean" = list(
      sets = actor_sets(actors = 3), variable = c("smoke", "behavior"),
      calls = list(list("Behavior", behaviour_variable(
        "smoke", matrix(c(1L, 2L, 3L, 3L, NA, 1L), 3), simMean = 0.25, uponly = TRUE))),
      expected = c("2", "3", "smoke", "behavior", "3",
                   "0 1", "1 2", "2 3", "0 0", "1 0", "2 0", "0.25", "1 0",
                   "0 3", "1 0", "2 1", "0 0", "1 1", "2 0", "0.25", "0 0")),
    "covariates of every kind, imputed and over two actor sets" = list(
      sets = actor_sets(actors = 3, clubs = 2), variable = c("friendship", "oneMode"),
      calls = list(
        list("OneMode", empty_friendship),
        list("ConstantCovariates", constant_covariate(
          "age", c(1, NaN, 3), imputationValues = c(0, 2.5, 0), simMean = 0.1, range = 2)),
        list("ConstantCovariates", constant_covariate("grade", c(NA, 2, 4), centered = TRUE,
                                                      mean = 5)),
        list("ConstantCovariates", constant_covariate("score", c(NA, 2, 4), mean = 3)),
        list("ChangingCovariates", changing_covariate("mood", matrix(c(5, NA, 7), 3, 1),
                                                      range = 4)),
        list("DyadicCovariates", dyadic_covariate(
          "distance", matrix(c(0, 1.5, NA, 2, 0, 3), 3, 2), node_set = c("actors", "clubs"),
          mean = 1.2)),
        list("ChangingDyadicCovariates", changing_dyadic_covariate(
          "contact", list(matrix(c(1, 0, 0, 0, 0, 4), 3, 2), NULL),
          node_set = c("actors", "clubs")))),
      expected = c("2", "3", "friendship", "oneMode", empty_block, empty_block,
                   "age", "constantcovariate", "3", "0 1", "1 2.5", "2 3", "0 0", "1 1",
                   "2 0", "0.1", "2",
                   "grade", "constantcovariate", "3", "0 0", "1 2", "2 4", "0 1", "1 0",
                   "2 0", "0", "2",
                   "score", "constantcovariate", "3", "0 3", "1 2", "2 4", "0 1", "1 0",
                   "2 0", "0", "2",
                   "mood", "changingcovariate", "3", "0 5", "1 6", "2 7", "0 0", "1 1",
                   "2 0", "0", "4",
                   "distance", "constantdyadiccovariate", "3",
                   "0 0 0", "0 0 0", "0 1 2", "0 1 0", "1 0 1.5", "1 0 0", "1 1 0", "1 1 0",
                   "2 0 0", "2 0 1", "2 1 3", "2 1 0", "1.2",
                   "contact", "changingdyadiccovariate", "3",
                   "0 0 1", "0 0 0", "0 1 0", "0 1 0", "1 0 0", "1 0 0", "1 1 0", "1 1 0",
                   "2 0 0", "2 0 0", "2 1 4", "2 1 0", "0")))
  for (name in names(cases)) {
    case <- cases[[name]]
    expect_identical(stored_dump(2, case$sets, case$calls, case$variable), case$expected,
                     info = name)
  }
})

test_that("values the simulation or the statistics cannot use are refused by name", {
  groups <- local_groups(3, list(actor_sets(actors = 3, clubs = 4)))
  obs <- net_observation
  empty <- obs()
  with_attr <- function(x, name, value) { attr(x, name) <- value; x }
  with_value_attr <- function(x, name, value) { attr(x[[1]], name) <- value; x }
  behaviour <- behaviour_variable("b", matrix(1:9, 3), simMeans = c(f = 0.1))
  continuous <- continuous_variable("h", matrix(as.double(1:9), 3))
  constant <- constant_covariate("c", c(1, NA, 3))
  tie_rule <- ", but a tie that the simulation may change (not structural) must be 0 or 1"
  cases <- list(
    list("OneMode", one_mode_network("f", list(obs(list(c(1, 2, 2))), empty, empty)),
         paste0("OneMode: network \"f\", observation 1: the tie from actor 1 to actor 2 has the value 2", tie_rule)),
    # A structural value coded in the tie without the structural flag.
    list("OneMode", one_mode_network("f", list(empty, obs(list(c(3, 1, 10))), empty)),
         paste0("OneMode: network \"f\", observation 2: the tie from actor 3 to actor 1 has the value 10", tie_rule)),
    list("Bipartite", bipartite_network("m", list(obs(list(c(3, 4, -2147483647))), empty, empty),
                                        node_set = c("actors", "clubs")),
         paste0("Bipartite: network \"m\", observation 1: the tie from actor 3 to actor 4 has the value -2147483647", tie_rule)),
    list("Behavior", behaviour_variable("b", matrix(c(-2147483647L, 0L, 2147483647L), 3, 3)),
         "Behavior: variable 'b': the values: they run from -2147483647 to 2147483647, so the 3 actors could change by 12884901882 in a period, more than 2147483647"),
    list("Behavior", behaviour_variable("b", matrix(c(0L, 1L, 715827883L), 3, 3)),
         "Behavior: variable 'b': the values: they run from 0 to 715827883, so the 3 actors could change by 2147483649 in a period, more than 2147483647"),
    list("Behavior", with_value_attr(behaviour, "simMean", NaN),
         "Behavior: variable 'b': \"simMean\": the value is NaN"),
    list("Behavior", with_value_attr(behaviour, "variance", NaN),
         "Behavior: variable 'b': \"variance\": the value is NaN"),
    list("Behavior", with_value_attr(behaviour, "variance", Inf),
         "Behavior: variable 'b': \"variance\": the value is Inf"),
    list("Behavior", with_value_attr(behaviour, "simMeans", c(f = NaN)),
         "Behavior: variable 'b': \"simMeans\": the value for 'f' is NaN"),
    list("Continuous", continuous_variable("h", matrix(c(1, Inf, 3, 1, 2, 3, 1, 2, 3), 3)),
         "Continuous: variable 'h': the values: actor 2 at observation 1 is Inf"),
    list("Continuous", with_value_attr(continuous, "simMean", -Inf),
         "Continuous: variable 'h': \"simMean\": the value is -Inf"),
    list("ConstantCovariates", constant_covariate("c", c(1, Inf, 3), mean = 2, range = 2),
         "ConstantCovariates: covariate 'c': the value of actor 2 is Inf"),
    list("ConstantCovariates", with_attr(constant, "mean", NaN),
         "ConstantCovariates: covariate 'c': \"mean\": the value is NaN"),
    list("ConstantCovariates", with_attr(constant, "range", NaN),
         "ConstantCovariates: covariate 'c': \"range\": the value is NaN"),
    list("ConstantCovariates", with_attr(constant, "simMean", Inf),
         "ConstantCovariates: covariate 'c': \"simMean\": the value is Inf"),
    list("ConstantCovariates", with_attr(constant, "imputationValues", c(0, -Inf, 0)),
         "ConstantCovariates: covariate 'c': \"imputationValues\": the imputation value of actor 2 is -Inf"),
    list("ChangingCovariates", changing_covariate("m", matrix(c(1, 2, 3, -Inf, 5, 6), 3, 2), mean = 3, range = 5),
         "ChangingCovariates: covariate 'm': the value of actor 1 at period 2 is -Inf"),
    list("DyadicCovariates", dyadic_covariate("d", matrix(c(0, Inf, 0, 0, 0, 0, 0, 0, 0), 3)),
         "DyadicCovariates: covariate 'd': the values: column 1: the value is Inf"),
    list("DyadicCovariates", dyadic_covariate("d", matrix(0, 3, 3), mean = NaN),
         "DyadicCovariates: covariate 'd': \"mean\": the value is NaN"),
    list("ChangingDyadicCovariates", changing_dyadic_covariate(
      "x", list(matrix(0, 3, 3), matrix(c(0, 0, -Inf, 0, 0, 0, 0, 0, 0), 3), NULL)),
      "ChangingDyadicCovariates: covariate 'x': observation 2: the values: column 1: the value is -Inf"))
  for (case in cases) {
    expect_error(lv(case[[1]], groups, list(list(case[[2]]))),
                 paste0("^\\Q", case[[3]], "\\E$"), perl = TRUE, info = case[[3]])
  }
  # The session goes on, and the same readers take well-formed objects.
  expect_null(lv("OneMode", groups, list(list(one_mode_network(
    "g", list(obs(list(c(1, 2, 1))), empty, obs(list(c(1, 2, 2)))))))))
  expect_null(lv("Behavior", groups, list(list(behaviour_variable("b2", matrix(1:9, 3))))))
  expect_null(lv("ConstantCovariates", groups, list(list(constant_covariate("c2", c(1, NA, 3))))))
})
