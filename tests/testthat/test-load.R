test_that("the library registers its routines and forbids dynamic lookup", {
  dll <- getLoadedDLLs()[["Lindvar"]]
  expect_false(is.null(dll))
  info <- unclass(dll)
  expect_false(info$dynamicLookup)
  expect_true(info$forceSymbols)
})
