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

test_that("pointers of one kind are refused where another is expected", {
  groups <- lv("setupData", list(2L), list(actor_sets(a = 3)))
  expect_error(lv("deleteModel", groups), "model pointer")
  expect_error(lv("deleteData", 42), "data pointer")
  lv("deleteData", groups)
})
