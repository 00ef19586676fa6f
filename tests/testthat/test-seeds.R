# forwardModel: the generator states it installs, given as randomSeed or as
# stored seeds, are checked before R loads them. A malformed state makes R
# read outside the generator's state (a Mersenne-Twister position of NA
# kills the session), so each is refused with an R error naming the argument.

seed_study <- function(env = parent.frame()) {
  withr::local_seed(31)
  waves <- list(lapply(1:2, function(i) random_wave(5)))
  frames <- list(rbind(rate_rows(1, initialValue = 3),
                       effects_frame(c("density", "recip"), initialValue = c(-1, 1))))
  local_forward_study(waves, frames, env = env)
}

run_with <- function(study, ...) {
  forward_model(study$groups, study$model, study$frames, study$theta, returnDeps = 1L, ...)
}

kinds <- c("Wichmann-Hill", "Marsaglia-Multicarry", "Super-Duper", "Mersenne-Twister",
           "Knuth-TAOCP", "Knuth-TAOCP-2002", "L'Ecuyer-CMRG")

# The state of R's generator of that kind after set.seed(5) and draws draws.
# R warns of its weaker generators and methods; the tests want them anyway.
kind_seed <- function(kind, draws = 0, normal = "Inversion", sample = "Rejection") {
  suppressWarnings(withr::with_seed(5, {
    runif(draws)
    .Random.seed
  }, .rng_kind = kind, .rng_normal_kind = normal, .rng_sample_kind = sample))
}

test_that("malformed seeds are refused, naming the argument, and the session goes on", {
  withr::local_preserve_seed()
  study <- seed_study()
  mt <- kind_seed("Mersenne-Twister", draws = 3)
  knuth <- kind_seed("Knuth-TAOCP-2002", draws = 3)
  with <- function(x, i, value) { x[i] <- value; x }
  cases <- list(
    "empty" = list(integer(0), "expected the kind code and the state of R's generator, found an empty vector"),
    "NA code" = list(with(mt, 1, NA), "the kind code (element 1) NA is not one of R's generators"),
    "negative code" = list(with(mt, 1, -3L), "the kind code (element 1) -3 is not one of R's generators"),
    "no such uniform kind" = list(with(mt, 1, 10408L), "the kind code (element 1) 10408 names no uniform generator of R"),
    "no such normal kind" = list(with(mt, 1, 10603L), "the kind code (element 1) 10603 names no normal generator of R"),
    "no such sample kind" = list(with(mt, 1, 20403L), "the kind code (element 1) 20403 names no sampling method of R"),
    "user uniform, none loaded" = list(with(mt, 1, 10405L)[1], "the kind code (element 1) 10405 names the user-supplied uniform generator, but none is loaded"),
    "user normal, none loaded" = list(with(mt, 1, 10303L), "the kind code (element 1) 10303 names the user-supplied normal generator, but none is loaded"),
    "code alone" = list(mt[1], "the state of the generator of kind code 10403 has 625 integers after the code, found 0"),
    "too short" = list(mt[1:100], "the state of the generator of kind code 10403 has 625 integers after the code, found 99"),
    "too long" = list(c(mt, 1L), "the state of the generator of kind code 10403 has 625 integers after the code, found 626"),
    "L'Ecuyer too short" = list(kind_seed("L'Ecuyer-CMRG")[1:6], "the state of the generator of kind code 10407 has 6 integers after the code, found 5"),
    "position NA" = list(with(mt, 2, NA), "the position (element 2) NA is not in 1..624"),
    "position 0" = list(with(mt, 2, 0L), "the position (element 2) 0 is not in 1..624"),
    "position negative" = list(with(mt, 2, -600L), "the position (element 2) -600 is not in 1..624"),
    "position past the state" = list(with(mt, 2, 625L), "the position (element 2) 625 is not in 1..624"),
    "Knuth position" = list(with(knuth, 102, 101L), "the position (element 102) 101 is not in 1..100"),
    "Knuth position NA" = list(with(knuth, 102, NA), "the position (element 102) NA is not in 1..100"))
  set.seed(4)
  reference <- run_with(study)
  for (name in names(cases)) {
    seed <- cases[[name]][[1]]
    message <- cases[[name]][[2]]
    before <- get(".Random.seed", globalenv())
    expect_error(run_with(study, randomSeed = seed),
                 paste0("^\\QforwardModel: randomSeed: ", message, "\\E$"), perl = TRUE,
                 info = name)
    expect_error(run_with(study, useStoredSeeds = 1L, storedSeeds = list(list(seed))),
                 paste0("^\\QforwardModel: stored seeds, group 1, period 1: ", message, "\\E$"),
                 perl = TRUE, info = name)
    # Nothing was installed.
    expect_identical(get(".Random.seed", globalenv()), before, info = name)
  }
  set.seed(4)
  expect_identical(run_with(study), reference)
})

test_that("a seed of every generator R offers is accepted and installed as given", {
  withr::local_preserve_seed()
  study <- seed_study()
  seeds <- list()
  for (kind in kinds) {
    for (draws in c(0, 1, 250)) {
      seeds[[paste(kind, draws)]] <- kind_seed(kind, draws)
    }
  }
  # Other normal and sample kinds, as R codes them.
  for (normal in c("Buggy Kinderman-Ramage", "Ahrens-Dieter", "Box-Muller", "Kinderman-Ramage")) {
    seeds[[normal]] <- kind_seed("Mersenne-Twister", 2, normal = normal, sample = "Rounding")
  }
  for (name in names(seeds)) {
    seed <- seeds[[name]]
    # A given seed is installed and advanced by one draw; a stored seed is
    # installed as it is: the runs are those from R's own state so set.
    assign(".Random.seed", seed, globalenv())
    runif(1)
    advanced <- run_with(study)
    expect_identical(run_with(study, randomSeed = seed)[c(1, 6)], advanced[c(1, 6)],
                     info = name)
    assign(".Random.seed", seed, globalenv())
    installed <- run_with(study)
    expect_identical(run_with(study, useStoredSeeds = 1L, storedSeeds = list(list(seed)))[c(1, 6)],
                     installed[c(1, 6)], info = name)
  }
})

test_that("the seeds a run records are accepted when fed back, for every kind", {
  withr::local_preserve_seed()
  study <- seed_study()
  for (kind in kinds) {
    suppressWarnings(RNGkind(kind))
    set.seed(12)
    recorded <- run_with(study, returnSeeds = 1L)
    replayed <- run_with(study, useStoredSeeds = 1L, storedSeeds = recorded[[3]])
    expect_identical(replayed[c(1, 6)], recorded[c(1, 6)], info = kind)
  }
  RNGkind("default", "default", "default")
})
