library(testthat)
library(Lindvar)

test_check("Lindvar")
