# Run by test-interrupt.R in a child R process: builds a study, makes two
# long forwardModel calls that the parent interrupts, and after each one uses
# the same group list and model again. Arguments: the folder of the test
# helpers and a work folder, through which the two processes talk.
args <- commandArgs(TRUE)
work <- args[2]
for (f in list.files(args[1], "^helper-.*[.]R$", full.names = TRUE)) source(f)

# Tells the parent that a call is about to start (and whom to signal); the
# file appears at once, complete.
announce <- function(name) {
  tmp <- file.path(work, paste0(name, ".tmp"))
  writeLines(as.character(Sys.getpid()), tmp)
  invisible(file.rename(tmp, file.path(work, name)))
}

set.seed(11)
waves <- list(lapply(1:10, function(i) {
  random_wave(100, density = 0.1, missing = 0, structural = 0)
}))
study <- local_forward_study(waves, env = globalenv())
rate <- study$frames[[1]]$type == "rate"
# About 900000 ministeps in each of nine periods: hours at any plausible
# speed, and still below the step limit of a period.
slow <- replace(study$theta, rate, 9000)
quick <- replace(study$theta, rate, 2)
set.seed(5)
seed <- .Random.seed

use_again <- function() {
  list(forward = forward_model(study$groups, study$model, study$frames, quick,
                               scores = 1L, randomSeed = seed, returnDeps = 1L),
       targets = targets(study$groups, study$model, study$frames))
}
long_run <- function() forward_model(study$groups, study$model, study$frames, slow)

result <- list(before = use_again())

seedBefore <- .Random.seed
announce("ready1")
result$caught <- tryCatch({
  long_run()
  "finished"
}, interrupt = function(condition) class(condition))
announce("stopped1")
result$seedAdvanced <- !identical(seedBefore, .Random.seed)
result$afterCaught <- use_again()

# A handler that resumes the interrupt: the call cannot go on and fails.
announce("ready2")
result$resumed <- tryCatch(withCallingHandlers({
  long_run()
  "finished"
}, interrupt = function(condition) invokeRestart("resume")),
error = conditionMessage)
announce("stopped2")
result$afterResumed <- use_again()

saveRDS(result, file.path(work, "result.rds"))
announce("done")
