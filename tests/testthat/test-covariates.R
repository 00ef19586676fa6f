# The covariate routines: the routine contract. What the readers store
# (imputed values, missing flags, means, dyadic triples) is checked by the
# C++ tests of the readers and, read back from the data dump, by
# test-reader-values.R.

test_that("the four covariate routines read well-formed covariates", {
  groups <- local_groups(c(3, 4), list(actor_sets(actors = 3, schools = 2),
                                       actor_sets(actors = 4, schools = 2)))
  expect_null(lv("ConstantCovariates", groups, list(
    list(constant_covariate("age", c(1, NaN, 3), imputationValues = c(0, 2.5, 0)),
         constant_covariate("size", c(5, 6), node_set = "schools", simMeans = c(friends = 0.1))),
    list(constant_covariate("age", c(NA, 2, 3, 4), centered = TRUE)))))
  expect_null(lv("ChangingCovariates", groups, list(
    list(changing_covariate("mood", matrix(c(1, NA, 3, 4, 5, 6), 3, 2))),
    list(changing_covariate("mood", matrix(1:12, 4, 3), mean = 2)))))
  expect_null(lv("DyadicCovariates", groups, list(
    list(dyadic_covariate("distance", matrix(c(0, 1, NA, 2, 0, 3, 1, 1, 0), 3, 3), mean = 1.2),
         dyadic_covariate("member", matrix(c(1, 0, 0, 1, 1, 0), 3, 2),
                          node_set = c("actors", "schools"))),
    list(dyadic_covariate("distance", matrix(0, 4, 4))))))
  expect_null(lv("ChangingDyadicCovariates", groups, list(
    list(changing_dyadic_covariate("contact", list(diag(3), matrix(1, 3, 3), NULL))),
    list(changing_dyadic_covariate("contact", list(matrix(1, 4, 4)))))))
})

test_that("the checks of the readers raise their R errors", {
  groups <- local_groups(4, list(actor_sets(actors = 3)))
  expect_error(lv("ConstantCovariates", groups, list()), "^wrong number of groups$")
  expect_error(lv("ConstantCovariates", groups, list(list(constant_covariate("c", 1:4)))),
               "^wrong number of actors$")
  expect_error(lv("ChangingCovariates", groups, list(list(changing_covariate("c", matrix(1:6, 3, 2))))),
               "^wrong number of observations in Changing Covariate$")
  expect_error(lv("ChangingCovariates", groups, list(list(changing_covariate("c", matrix(1:12, 4, 3))))),
               "^wrong number of actors$")
  # Every changing covariate must have one column per period, not only the first.
  expect_error(lv("ChangingCovariates", groups, list(list(
    changing_covariate("c", matrix(1:9, 3, 3)), changing_covariate("d", matrix(1:3, 3, 1))))),
    "^wrong number of observations in Changing Covariate$")
  expect_error(lv("DyadicCovariates", groups, list(list(), list())), "^wrong number of groups$")
})

test_that("malformed covariates raise an R error and the session goes on", {
  groups <- local_groups(3, list(actor_sets(actors = 3, schools = 2)))
  constant <- constant_covariate("c", c(1, NA, 3))
  changing <- changing_covariate("m", matrix(c(1, NA, 3, 4, 5, 6), 3, 2))
  dyadic <- dyadic_covariate("d", matrix(c(0, 1, NA, 2, 0, 3, 1, 1, 0), 3, 3))
  moving <- changing_dyadic_covariate("x", list(diag(3), matrix(1, 3, 3), NULL))
  with_attr <- function(x, name, value) { attr(x, name) <- value; x }
  with_pair <- function(x, i, value) {
    attrs <- attributes(x)
    x[[i]] <- value
    attributes(x) <- attrs
    x
  }
  cases <- list(
    list("ConstantCovariates", list(local({
      x <- 1:3
      attributes(x) <- attributes(constant)
      x
    })), "integer values"),
    list("ConstantCovariates", list(with_attr(constant, "nodeSet", "nobody")), "unknown set"),
    list("ConstantCovariates", list(with_attr(constant, "name", NULL)), "no name"),
    list("ConstantCovariates", list(with_attr(constant, "centered", NULL)), "no centered"),
    list("ConstantCovariates", list(with_attr(constant, "mean", NA_real_)), "NA mean"),
    list("ConstantCovariates", list(with_attr(constant, "mean", NaN)), "NaN mean used to impute"),
    list("ConstantCovariates", list(with_attr(constant, "imputationValues", c(0, 1))),
         "short imputation values"),
    list("ConstantCovariates", list(with_attr(constant, "imputationValues", c(0, NA, 0))),
         "NA imputation value where one is needed"),
    list("ConstantCovariates", list(with_attr(constant, "imputationValues", 1:3)),
         "integer imputation values"),
    list("ConstantCovariates", list(with_attr(constant, "range", NULL)), "no range"),
    list("ConstantCovariates", list(with_attr(constant, "simMean", "x")), "text simMean"),
    list("ConstantCovariates", list(with_attr(constant, "simMeans", c(1, 2))), "unnamed simMeans"),
    list("ChangingCovariates", list(as.vector(changing)), "no matrix"),
    list("ChangingCovariates", list(with_attr(changing, "nodeSet", "nobody")), "unknown set"),
    list("ChangingCovariates", list(with_attr(changing, "imputationValues", 1:3 + 0.5)),
         "imputation values of another size"),
    list("DyadicCovariates", list(unclass(dyadic[[1]])), "no pair"),
    list("DyadicCovariates", list(with_attr(dyadic, "nodeSet", "actors")), "one set name"),
    list("DyadicCovariates", list(with_attr(dyadic, "nodeSet", c("actors", "nobody"))),
         "unknown alter set"),
    list("DyadicCovariates", list(with_attr(dyadic, "mean", NULL)), "no mean"),
    list("DyadicCovariates", list(with_pair(dyadic, 2, NULL)), "no missing list"),
    list("DyadicCovariates", list(with_pair(dyadic, 1, matrix(1:3, 3))), "integer triples"),
    list("DyadicCovariates", list(with_pair(dyadic, 1, matrix(c(1, 2), 2))), "two rows"),
    list("DyadicCovariates", list(with_pair(dyadic, 1, dyadic_triples(4, 1, 1))), "ego too large"),
    list("DyadicCovariates", list(with_pair(dyadic, 1, dyadic_triples(1, 0.5, 1))), "alter 0"),
    list("DyadicCovariates", list(with_pair(dyadic, 1, dyadic_triples(NA, 1, 1))), "NA ego"),
    list("DyadicCovariates", list(with_pair(dyadic, 1, dyadic_triples(1, 2, NA))), "NA value"),
    list("DyadicCovariates", list(with_pair(dyadic, 2, dyadic_triples(1, 2, NA))), "NA flag"),
    list("DyadicCovariates", list(dyadic_covariate("d", matrix(1, 3, 2), c("actors", "schools")) |>
                                    with_pair(1, dyadic_triples(1, 3, 1))), "alter beyond second set"),
    list("ChangingDyadicCovariates", list(with_pair(moving, 1, dyadic_triples(1, 2, 3))),
         "an observation that is no pair"),
    list("ChangingDyadicCovariates", list(with_pair(moving, 2, list(dyadic_triples(9, 1, 1),
                                                                     dyadic_triples()))),
         "actor out of range in the second period"),
    list("ChangingDyadicCovariates", list(changing_dyadic_covariate("x", rep(list(NULL), 4))),
         "more observations than the group")
  )
  for (case in cases) {
    expect_error(lv(case[[1]], groups, list(case[[2]])), info = case[[3]])
  }
  # The last element of a changing dyadic covariate is never read.
  expect_null(lv("ChangingDyadicCovariates", groups,
                 list(list(with_pair(moving, 3, "not read")))))
  expect_null(lv("ConstantCovariates", groups, list(list(constant))))
})

test_that("messages of malformed covariates name the routine and the covariate", {
  groups <- local_groups(3, list(actor_sets(actors = 3)))
  d <- dyadic_covariate("distance", matrix(0, 3, 3))
  d[[1]] <- dyadic_triples(c(1, 2), c(2, 5), c(1, 1))
  expect_error(lv("DyadicCovariates", groups, list(list(d))),
               "DyadicCovariates: covariate 'distance': the values: column 2: the alter 5 is not in the range [1,3]",
               fixed = TRUE)
  x <- constant_covariate("age", c(1, NA, 3), imputationValues = c(0, NA, 0))
  expect_error(lv("ConstantCovariates", groups, list(list(x))),
               "ConstantCovariates: covariate 'age': \"imputationValues\": the value of actor 2 is missing",
               fixed = TRUE)
})
