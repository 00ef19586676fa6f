# An interrupt from R's user stops a long call and leaves the group list and
# the model usable. The long calls run in a child R process, which this test
# signals as a user's Ctrl-C would; see child-interrupted-run.R.

# Waits up to limit seconds for a file of the work folder.
wait_for_file <- function(work, name, limit) {
  path <- file.path(work, name)
  deadline <- Sys.time() + limit
  while (!file.exists(path) && Sys.time() < deadline) Sys.sleep(0.05)
  file.exists(path)
}

test_that("an interrupt stops forwardModel with R's interrupt and the objects stay usable", {
  skip_on_os("windows")
  work <- withr::local_tempdir()
  log <- file.path(work, "child.log")
  libs <- paste(.libPaths(), collapse = .Platform$path.sep)
  system2(file.path(R.home("bin"), "Rscript"),
          c(shQuote(test_path("child-interrupted-run.R")), shQuote(test_path()),
            shQuote(work)),
          env = paste0("R_LIBS=", shQuote(libs)), stdout = log, stderr = log,
          wait = FALSE)
  pid <- NA
  withr::defer({
    if (!is.na(pid) && !file.exists(file.path(work, "done"))) {
      tools::pskill(pid, tools::SIGKILL)
    }
  })
  child_log <- function() paste(readLines(log, warn = FALSE), collapse = "\n")

  for (k in 1:2) {
    ready <- wait_for_file(work, paste0("ready", k), 120)
    expect_true(ready, label = paste("call", k, "started"))
    if (!ready) return(cat(child_log(), "\n"))
    pid <- as.integer(readLines(file.path(work, paste0("ready", k))))
    # Let the call get well into its ministeps.
    Sys.sleep(0.5)
    tools::pskill(pid, tools::SIGINT)
    stopped <- wait_for_file(work, paste0("stopped", k), 30)
    expect_true(stopped, label = paste("call", k, "stopped soon after the interrupt"))
    if (!stopped) return(cat(child_log(), "\n"))
  }
  expect_true(wait_for_file(work, "done", 120), label = child_log())
  result <- readRDS(file.path(work, "result.rds"))

  expect_identical(result$caught, c("interrupt", "condition"))
  expect_identical(result$resumed, "Lindvar: the call was interrupted and cannot resume")
  # The draws made before the interrupt stay drawn.
  expect_true(result$seedAdvanced)
  # Nothing of the stopped calls shows in later ones: with the same seed they
  # give what they gave before.
  expect_identical(result$afterCaught, result$before)
  expect_identical(result$afterResumed, result$before)
  expect_length(result$before$forward, 10)
  expect_identical(ncol(result$before$forward[[1]]), 9L)
})
