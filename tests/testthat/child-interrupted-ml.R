# Run by test-ml-routines.R in a child R process: a long mlPeriod call that
# a forked process interrupts as a user's Ctrl-C would, and the chain store
# read before and after it. Arguments: the folder of the test helpers and
# the file for the result.
args <- commandArgs(TRUE)
for (f in list.files(args[1], "^helper-.*[.]R$", full.names = TRUE)) source(f)

study <- ml_study(env = globalenv())
set.seed(3)
ml_make_chains(study)
before <- chain_probabilities(study)[[1]]
pid <- Sys.getpid()
signaller <- parallel::mcparallel({
  Sys.sleep(1)
  tools::pskill(pid, tools::SIGINT)
})
caught <- tryCatch({
  ml_period(study, steps = 2000000000L)
  "finished"
}, interrupt = function(condition) "interrupt")
result <- list(caught = caught, before = before, after = chain_probabilities(study)[[1]],
               second = tryCatch(chain_probabilities(study, 2L), error = conditionMessage))
parallel::mccollect(signaller)
saveRDS(result, args[2])
