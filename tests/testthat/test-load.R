test_that("loading the package registers the library without dynamic lookup", {
  dll <- getLoadedDLLs()[["Lindvar"]]
  expect_false(is.null(dll))
  expect_false(unclass(dll)$dynamicLookup)
})
