# The likelihood routines on what used to hang or return a silent -Inf or
# NaN: burn-ins under which insertions are (nearly) always accepted,
# networks with settings, basic rates that are not positive, actors who join
# during a period; a study with every kind of data at once; and the seven
# proposal probabilities, each driving the step kind of its own name.

# Evaluates expr, ending it with an R error after the given seconds: a loop
# that would not end fails the test instead of hanging it.
within_seconds <- function(seconds, expr) {
  setTimeLimit(elapsed = seconds, transient = TRUE)
  on.exit(setTimeLimit(elapsed = Inf, transient = FALSE))
  # The library ends an interrupted call with R's interrupt.
  tryCatch(expr, interrupt = function(condition) {
    stop("the call did not end within ", seconds, " seconds")
  })
}

# The study of ml_study with the basic rate of friendship replaced.
ml_study_with_rate <- function(rate, env = parent.frame()) {
  study <- ml_study(env = env)
  frames <- lapply(study$frames, function(frame) {
    frame$effectPtr <- vector("list", nrow(frame))
    frame
  })
  frames[[1]]$initialValue[1] <- rate
  model <- local_model(study$groups, frames, env = env)
  study$model <- model$model
  study$frames <- model$frames
  study$theta <- initial_theta(frames)
  study
}

test_that("a burn-in that insertions would never end is an R error naming the probabilities or the rates", {
  # Three actors who rarely change: nearly every proposed diagonal ministep
  # is accepted when insertions are proposed far more rarely than
  # cancellations.
  X0 <- matrix(0, 3, 3)
  X1 <- X0
  X1[1, 2] <- 1
  quiet <- local_forward_study(list(list(list(x = X0, s = NULL), list(x = X1, s = NULL))),
                               frames = list(rbind(rate_rows(1, initialValue = 1),
                                                   effects_frame("density", initialValue = -3))))
  probabilities <- function(insertDiagonal) c(insertDiagonal, 0.1, 0.2, 0.2, 0.2, 0.05, 0.05)
  cases <- list(
    list(ml_study(), probabilities(1e-300),
         "group 1, period 1: the burn-in tried [0-9]+ insertions of diagonal ministeps and they are still accepted: the insertDiagonal probability 1e-300 is too small against the cancelDiagonal probability 0.1"),
    list(quiet, probabilities(0.001), "the insertDiagonal probability 0.001 is too small"),
    list(ml_study_with_rate(2^31), ml_probabilities,
         "total rate of 1.28849e\\+10 .*basic rates: friendship 2.14748e\\+09, drink 1.2"),
    list(ml_study_with_rate(1e15), ml_probabilities, "friendship 1e\\+15"))
  for (case in cases) {
    set.seed(1)
    expect_error(within_seconds(60, ml_make_chains(case[[1]], settings = ml_settings(1, case[[2]]))),
                 paste0("^mlMakeChains: .*", case[[3]]), label = case[[3]])
  }

  # Ordinary values: insertions rarer than cancellations, a high rate.
  for (study in list(ml_study(), ml_study_with_rate(40))) {
    for (insertDiagonal in c(0.1, 0.01)) {
      set.seed(2)
      within_seconds(60, ml_make_chains(study, settings = ml_settings(1, probabilities(insertDiagonal))))
      expect_true(is.finite(chain_probabilities(study)[[1]]))
    }
  }
  # The session goes on: the refused study is set up again.
  set.seed(3)
  ml_make_chains(cases[[1]][[1]])
  expect_length(ml_period(cases[[1]][[1]], steps = 10L), 12)
})

test_that("settings and basic rates that are not positive are refused by every likelihood routine, naming them", {
  withr::local_seed(5)
  waves <- list(random_wave(5, density = 0.3, missing = 0, structural = 0),
                random_wave(5, density = 0.3, missing = 0, structural = 0))
  env <- environment()
  expect_output(groups <- local_network_groups(list(waves), settings = basic_settings(),
                                               env = env), "primary primary")
  frames <- list(rbind(rate_rows(1, 2), rate_rows(1, 1, setting = "universal"),
                       rate_rows(1, 2, setting = "primary"), effects_frame("density", initialValue = -1)))
  model <- local_model(groups, frames)
  study <- list(groups = groups, model = model$model, frames = model$frames,
                theta = initial_theta(frames))
  plain <- ml_study()
  set.seed(6)
  chains <- ml_make_chains(plain)[[2]]
  refused <- "group 1: network 'friendship' has the settings 'universal', 'primary': settings are not implemented for maximum likelihood"
  expect_error(ml_make_chains(study), paste("^mlMakeChains:", refused))
  expect_error(ml_initialize(study, chains), paste("^mlInitializeSubProcesses:", refused))
  expect_error(ml_period(study), paste("^mlPeriod:", refused))
  expect_error(chain_probabilities(study), paste("^getChainProbabilities:", refused))

  # theta: rate of friendship, density, recip, rate of drink, linear.
  negative <- replace(plain$theta, 1, -1)
  zero <- replace(plain$theta, 4, 0)
  expect_error(ml_period(plain, theta = negative),
               "mlPeriod: theta: element 1, the basic rate parameter of 'friendship' in group 1, period 1: -1 is not positive",
               fixed = TRUE)
  expect_error(chain_probabilities(plain, theta = zero),
               "getChainProbabilities: theta: element 4, the basic rate parameter of 'drink' in group 1, period 1: 0 is not positive",
               fixed = TRUE)
  expect_error(ml_make_chains(ml_study_with_rate(-0.5)),
               "mlMakeChains: the basic rate parameter of 'friendship' in group 1, period 1: -0.5 is not positive",
               fixed = TRUE)
  # The session goes on with positive rates.
  expect_true(is.finite(chain_probabilities(plain)[[1]]))
})

test_that("changes of an actor who joins during the period cannot be connected: an R error names the actor", {
  study <- ml_all_features_study(joinerChanges = TRUE)
  set.seed(7)
  expect_error(ml_make_chains(study, periods = study$periods),
               "mlMakeChains: group 1, period 1: the chain that connects the observations holds the ministep of '[a-z]+' .*actor 7 is not active at the start of the period")
})

test_that("chains of a study with every kind of data have finite log-likelihoods, and scores that are their derivatives", {
  # Settings are refused; the study goes on without them.
  expect_output(with_settings <- ml_all_features_study(settings = basic_settings()),
                "primary primary")
  expect_error(ml_make_chains(with_settings, periods = 3), "has the settings 'universal', 'primary'")

  for (simple in c(FALSE, TRUE)) {
    for (localML in list(NULL, 1L)) {
      label <- paste("simple rates", simple, "local updates", !is.null(localML))
      study <- ml_all_features_study(seed = 4)
      if (simple) ml_simple_rates(study)
      set.seed(8)
      ml_make_chains(study, periods = study$periods, localML = localML)
      for (where in study$where) {
        for (i in 1:8) {
          result <- ml_period(study, group = where[1], period = where[2], steps = 40L,
                              derivatives = 1L, loglik = 1L)
          expect_true(is.finite(result[[11]]) && all(is.finite(result[[1]])) &&
                        all(is.finite(result[[7]])), label = paste(label, i))
        }
        probabilities <- chain_probabilities(study, group = where[1], period = where[2],
                                             scores = 1L)
        expect_true(is.finite(probabilities[[1]]) && all(is.finite(probabilities[[2]])),
                    label = label)
        if (!is.null(localML)) next
        # With general rates the score of a basic rate is an expectation given
        # the chain, not the derivative of its approximate probability.
        loglik <- function(theta) {
          chain_probabilities(study, theta = theta, group = where[1], period = where[2])[[1]]
        }
        rows <- if (simple) seq_along(study$theta) else
          which(unlist(lapply(study$frames, `[[`, "type")) != "rate")
        numeric <- vapply(rows, central_difference, 0, f = loglik, theta = study$theta)
        expect_equal(probabilities[[2]][rows], numeric, tolerance = 1e-6,
                     label = paste(label, "group", where[1], "period", where[2]))
      }
    }
  }
})

test_that("each step kind is tried in proportion to the probability given for it, after either set-up", {
  # Two runs from the same chain with seven different probabilities of the
  # same sum, one set up by mlMakeChains and one by mlInitializeSubProcesses:
  # what share of a kind's tries falls to each run is its probabilities'
  # share, whatever fraction of proposals of that kind the chain lets be
  # made. A fixed permutation length keeps that fraction the same in both.
  P <- c(0.02, 0.12, 0.04, 0.20, 0.03, 0.15, 0.06)
  Q <- c(0.12, 0.02, 0.15, 0.03, 0.20, 0.04, 0.06)
  settings <- function(probabilities) replace(ml_settings(1, probabilities), 4:6, list(3, 3, 3))
  tries <- function(study) {
    Reduce(`+`, lapply(1:20, function(i) ml_tries(ml_period(study, steps = 500L))))
  }
  first <- ml_study()
  ml_simple_rates(first)
  set.seed(9)
  chains <- ml_make_chains(first, settings = settings(P))[[2]]
  A <- tries(first)
  second <- ml_study()
  ml_simple_rates(second)
  ml_initialize(second, chains, settings = settings(Q))
  set.seed(10)
  B <- tries(second)

  p <- c(P, 1 - sum(P))
  q <- c(Q, 1 - sum(Q))
  share <- p / (p + q)
  n <- A + B
  expect_true(all(n > 300))
  z <- (A - n * share) / sqrt(n * share * (1 - share))
  expect_true(all(abs(z) < 4), label = paste("z scores", paste(round(z, 1), collapse = " ")))
})
