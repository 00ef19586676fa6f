# The maximum-likelihood routines from R: the structures mlMakeChains and
# mlPeriod return, a likelihood loop on a small study with a behaviour
# variable and missing values, the log-likelihood of a stored chain
# recomputed from its ministeps, scores against finite differences, the
# chain length against its exact expectation, the chain store, the
# hand-over of chains to worker processes, and bad input.

test_that("mlMakeChains returns the minimal chain, the burnt-in chain and 2 x 10 count matrices per period", {
  study <- ml_study()
  set.seed(11)
  result <- ml_make_chains(study)
  expect_length(result, 5)
  for (element in result) expect_length(element, 1)
  minimal <- result[[1]][[1]]
  expect_s3_class(minimal, "chains.data.frame")
  # Sorted by variable, ego and alter.
  expect_equal(order(minimal$Var, minimal$Ego, minimal$Alter), seq_len(nrow(minimal)))
  chain <- result[[2]][[1]]
  expect_type(chain, "list")
  for (name in c("mu", "sigma2", "finalReciprocalRate", "initialStateDifferences",
                 "endStateDifferences")) {
    expect_false(is.null(attr(chain, name)), label = name)
  }
  for (counts in list(result[[3]][[1]], result[[4]][[1]])) {
    expect_type(counts, "integer")
    expect_equal(dim(counts), c(2L, 10L))
  }
  expect_type(result[[5]][[1]], "integer")
  expect_length(result[[5]][[1]], 10)
  # Only "drink" has a value missing at the start once the missing ties are
  # gone: the insertions of missing start values are all its own (outcome
  # 6 of the second block of ten).
  plain <- ml_study(missingStartTie = FALSE)
  set.seed(12)
  counts <- ml_make_chains(plain)[[3]][[1]]
  expect_equal(as.vector(counts)[6], 0L)
  expect_gt(as.vector(counts)[16], 0L)

  # A second set-up reads its own missing probabilities: after one that
  # took the missing case in every deletion of pairs, none takes it.
  again <- ml_study()
  set.seed(13)
  ml_make_chains(again, settings = ml_settings(1, missingNetwork = 1, missingBehavior = 0))
  second <- ml_make_chains(again, settings = ml_settings(1, missingNetwork = 0,
                                                         missingBehavior = 0))
  expect_equal(as.vector(second[[3]][[1]] + second[[4]][[1]])[c(9, 19)], c(0L, 0L))

  # The store holds the burnt-in chain and nothing else.
  expect_equal(length(chain_probabilities(study, 1L)), 3)
  expect_error(chain_probabilities(study, 2L), "index invalid")
  expect_error(chain_probabilities(study, 0L), "index invalid")
})

test_that("every set-up starts from an empty store and the initial permutation lengths", {
  study <- ml_network_study()
  stored <- function() {
    apply(study$where, 1, function(w) {
      one <- length(chain_probabilities(study, 1L, group = w[1], period = w[2])) == 3
      two <- tryCatch(chain_probabilities(study, 2L, group = w[1], period = w[2]),
                      error = function(e) conditionMessage(e))
      one && is.character(two) && grepl("index invalid", two)
    })
  }
  set.seed(91)
  for (i in 1:3) chains <- ml_make_chains(study, study$periods, settings = ml_settings(3))[[2]]
  expect_equal(stored(), rep(TRUE, 3))
  ml_period(study, group = 2L, keep = 1L)
  ml_initialize(study, chains, study$periods, settings = ml_settings(3))
  expect_equal(stored(), rep(TRUE, 3))

  # A stretch of length 1 is no permutation and counts as no proposal: a
  # set-up with length 3 after one with length 1 counts permutations in
  # every period only when it starts from its own length.
  permuteOnly <- c(0, 0, 1, 0, 0, 0, 0)
  permutations <- function(counts) vapply(counts, function(m) m[1, 3], 0L)
  proposed <- function(result) permutations(result[[3]]) + permutations(result[[4]])
  expect_equal(proposed(ml_make_chains(study, study$periods,
                                       settings = ml_fixed_length(3, 1, permuteOnly))),
               c(0L, 0L, 0L))
  second <- ml_make_chains(study, study$periods, settings = ml_fixed_length(3, 3, permuteOnly))
  expect_true(all(proposed(second) > 0))
  ml_make_chains(study, study$periods, settings = ml_fixed_length(3, 1, permuteOnly))
  ml_initialize(study, second[[2]], study$periods, settings = ml_fixed_length(3, 3, permuteOnly))
  for (k in seq_len(nrow(study$where))) {
    w <- study$where[k, ]
    result <- ml_period(study, group = w[1], period = w[2], steps = 20L)
    expect_gt(result[[8]][1, 3] + result[[9]][1, 3], 0, label = paste("period", k))
  }
})

test_that("a stored chain serves only its own group list, and no chain outlives its data", {
  # Group lists of the same waves, each deleted on its own, and one model.
  home <- ml_network_study()
  lists <- lapply(1:2, function(i) new.env())
  studies <- lapply(lists, function(env) {
    study <- ml_network_study(env = env)
    study[c("model", "frames")] <- home[c("model", "frames")]
    study
  })
  a <- studies[[1]]
  b <- studies[[2]]
  set.seed(95)
  ml_make_chains(a, a$periods)
  for (w in list(c(1L, 1L), c(1L, 2L), c(2L, 1L))) {
    where <- sprintf("group %d, period %d belongs to another group list", w[1], w[2])
    expect_error(ml_period(b, group = w[1], period = w[2]),
                 paste("mlPeriod: group list: the chain stored for", where))
    expect_error(chain_probabilities(b, group = w[1], period = w[2]),
                 paste("getChainProbabilities: group list: the chain stored for", where))
  }
  expect_length(ml_period(a, steps = 10L, loglik = 1L)[[11]], 1)

  # The chains that forwardModel files for b, newest in every period, go
  # with b's data: a's chains serve again.
  forward_model(b$groups, b$model, b$frames, b$theta, addChainToStore = 1L)
  expect_error(ml_period(a), "mlPeriod: group list: the chain stored for group 1, period 1")
  withr::deferred_run(lists[[2]])
  for (k in seq_len(nrow(a$where))) {
    w <- a$where[k, ]
    expect_true(is.finite(ml_period(a, group = w[1], period = w[2], loglik = 1L)[[11]]))
    expect_error(chain_probabilities(a, 2L, group = w[1], period = w[2]), "index invalid")
  }

  # Deleting the data whose chains the model holds leaves it none.
  withr::deferred_run(lists[[1]])
  expect_error(ml_period(home), "mlPeriod: no chain is stored for group 1, period 1")
  expect_error(chain_probabilities(home), "position 1: index invalid \\(0 chains are stored")
  set.seed(96)
  ml_make_chains(home, home$periods)
  expect_true(is.finite(chain_probabilities(home)[[1]]))
})

test_that("a set-up after an mlPeriod with scores gives finite scores under composition change", {
  # Actor 6 is absent at both observations, its tie variables missing: the
  # sampler proposes ties to it, which it cannot take.
  for (seed in 1:8) {
    withr::with_seed(seed, {
      w1 <- random_wave(6, density = 0.3, missing = 0.06, structural = 0)
      w2 <- random_wave(6, density = 0.3, missing = 0.06, structural = 0)
    })
    for (w in c("w1", "w2")) {
      x <- get(w)$x
      x[6, ] <- x[, 6] <- NA
      assign(w, list(x = x, s = get(w)$s))
    }
    activity <- matrix(TRUE, 6, 2)
    activity[6, ] <- FALSE
    values <- cbind(c(1L, 2L, 3L, 4L, 2L, 3L), c(2L, 2L, 3L, 3L, 1L, 3L))
    frames <- list(
      rbind(rate_rows(1, initialValue = 1.5),
            effects_frame(c("density", "recip"), initialValue = c(-0.8, 0.9))),
      rbind(behaviour_rate_rows(1, 1.2), behaviour_rows("linear", initialValue = 0.3)))
    study <- local_behaviour_study(values, frames, waves = list(w1, w2),
                                   events = list(composition_change("actors", activity)))
    set.seed(seed)
    ml_make_chains(study)
    first <- ml_period(study, steps = 50L, derivatives = 1L)
    ml_make_chains(study)
    again <- chain_probabilities(study, scores = 1L)
    label <- paste("seed", seed)
    expect_true(all(is.finite(c(first[[1]], first[[7]]))), label = label)
    expect_true(all(is.finite(c(again[[1]], again[[2]]))), label = label)
  }
})

test_that("a likelihood loop improves the chain through many mlPeriod calls and trims the store", {
  study <- ml_study()
  set.seed(21)
  ml_make_chains(study)
  accepted <- NULL
  for (i in 1:60) {
    result <- ml_period(study, steps = 30L)
    expect_length(result, 12)
    for (k in 2:5) expect_null(result[[k]])
    expect_null(result[[6]])
    expect_null(result[[7]])
    expect_equal(result[[11]], 0)
    expect_length(result[[1]], 5)
    accepted <- rbind(accepted, as.vector(result[[8]]))
  }
  # Every kind of step was accepted but moves, which need simple rates:
  # the values missing at the start and at the end among them. The counts
  # vary by call.
  totals <- colSums(accepted)
  expect_true(all(totals[1:9] + totals[11:19] > 0))
  expect_equal(totals[c(10, 20)], c(0, 0))
  expect_gt(length(unique(rowSums(accepted))), 5)
  # With 0 the newest chain is replaced: one chain stays.
  expect_error(chain_probabilities(study, 2L), "index invalid")

  # Kept chains pile up until the store is trimmed.
  for (i in 1:4) ml_period(study, steps = 10L, keep = 1L)
  expect_length(chain_probabilities(study, 5L), 3)
  expect_error(chain_probabilities(study, 6L), "index invalid")
  lv("clearStoredChains", study$model, 2L, 1L)
  expect_length(chain_probabilities(study, 2L), 3)
  expect_error(chain_probabilities(study, 3L), "index invalid")

  only <- ml_period(study, steps = 10L, loglik = 1L, onlyLoglik = 1L)
  expect_length(only, 5)
  expect_null(only[[5]])
  expect_true(is.finite(only[[1]]) && only[[1]] < 0)
  expect_equal(dim(only[[2]]), c(2L, 10L))

  full <- ml_period(study, steps = 10L, derivatives = 1L, deps = 1L, chain = 1L)
  expect_length(full[[7]], 25)
  expect_length(full[[6]], 1)
  expect_type(full[[6]][[1]], "list")
  expect_length(full[[12]], 2)
  # The end state of the chain is the observation at the end, where it is
  # observed.
  X1 <- study$waves[[2]]$x
  net <- edge_adjacency(full[[12]][[1]], 6)
  expect_equal(net[!is.na(X1)], X1[!is.na(X1)])
  drink <- full[[12]][[2]]
  expect_equal(drink[-5], study$values[-5, 2])
})

test_that("the log-likelihood of a chain is that of its ministeps' choices recomputed in R", {
  for (simple in c(FALSE, TRUE)) {
    study <- ml_chained_study(simple, 31)
    start <- ml_start(study)
    for (i in 1:3) {
      result <- ml_period(study, steps = 40L, chain = 1L, dataFrame = 1L, loglik = 1L)
      chain <- result[[6]][[1]]
      expect_s3_class(chain, "chains.data.frame")
      expected <- chain_loglik(chain, start$X0, start$v0, start$range, study$theta, simple)
      expect_equal(result[[11]], expected, tolerance = 1e-10,
                   label = paste("mlPeriod, simple rates", simple))
      expect_equal(chain_probabilities(study)[[1]], expected, tolerance = 1e-10,
                   label = paste("getChainProbabilities, simple rates", simple))
    }
  }
})

test_that("scores of getChainProbabilities are derivatives of its log-likelihood", {
  for (simple in c(FALSE, TRUE)) {
    study <- ml_chained_study(simple, 41)
    ml_period(study, steps = 100L)
    scores <- chain_probabilities(study, scores = 1L)[[2]]
    loglik <- function(theta) chain_probabilities(study, theta = theta)[[1]]
    numeric <- vapply(seq_along(study$theta), central_difference, 0, f = loglik,
                      theta = study$theta)
    # With general rates the score of a basic rate is the expected score of
    # the process given the chain, k / rate - n, not the derivative of the
    # chain's approximate probability.
    rows <- if (simple) seq_along(scores) else c(2, 3, 5)
    expect_equal(scores[rows], numeric[rows], tolerance = 1e-6,
                 label = paste("simple rates", simple))
  }
})

test_that("derivatives come in blocks per row: one for a rate row, one per non-rate row of the frame", {
  study <- ml_chained_study(FALSE, 51)
  derivatives <- ml_period(study, steps = 50L, derivatives = 1L)[[7]]
  # The chain the derivatives are of is the newest stored one.
  scores <- function(theta) chain_probabilities(study, theta = theta, scores = 1L)[[2]]
  d <- lapply(seq_along(study$theta), central_difference, f = scores, theta = study$theta)
  # Rows: rate, density, recip of the network, rate and linear of drink.
  # The variables keep one triangle of each block: recip x density is 0.
  expected <- c(d[[1]][1], d[[2]][2], d[[3]][2], 0, d[[3]][3], d[[4]][4], d[[5]][5])
  expect_equal(derivatives[1:7], expected, tolerance = 1e-5)
  expect_equal(derivatives[8:25], rep(0, 18))
})

test_that("an interrupted mlPeriod stops with R's interrupt and leaves the stored chain in place", {
  skip_on_os("windows")
  out <- withr::local_tempfile(fileext = ".rds")
  log <- withr::local_tempfile(fileext = ".log")
  libs <- paste(.libPaths(), collapse = .Platform$path.sep)
  system2(file.path(R.home("bin"), "Rscript"),
          c(shQuote(test_path("child-interrupted-ml.R")), shQuote(test_path()), shQuote(out)),
          env = paste0("R_LIBS=", shQuote(libs)), stdout = log, stderr = log, timeout = 120)
  expect_true(file.exists(out), label = paste(readLines(log, warn = FALSE), collapse = "\n"))
  result <- readRDS(out)
  expect_identical(result$caught, "interrupt")
  expect_identical(result$after, result$before)
  expect_match(result$second, "index invalid")
})

test_that("under simple rates the mean chain length is its exact expectation given both observations", {
  # Three actors: the chain of the network between its two observations,
  # with its diagonal ministeps, is a uniformised Markov chain of n * rate
  # ministeps on the 64 networks; given both ends the number of ministeps
  # has the expectation sum_k k Pois(k) P^k[a, b] / sum_k Pois(k) P^k[a, b].
  n <- 3
  rate <- 1.2
  beta <- c(-0.6, 1)
  X0 <- matrix(c(0, 1, 0, 0, 0, 0, 1, 0, 0), 3, 3, byrow = TRUE)
  X1 <- matrix(c(0, 1, 1, 1, 0, 0, 0, 1, 0), 3, 3, byrow = TRUE)
  frames <- list(rbind(rate_rows(1, initialValue = rate),
                       effects_frame(c("density", "recip"), initialValue = beta)))
  study <- local_forward_study(list(list(list(x = X0, s = NULL), list(x = X1, s = NULL))),
                               frames = frames)
  ml_simple_rates(study)

  cells <- which(diag(n) == 0)
  state <- function(X) sum(X[cells] * 2^(seq_along(cells) - 1)) + 1
  network <- function(s) {
    X <- matrix(0, n, n)
    X[cells] <- (s - 1) %/% 2^(seq_along(cells) - 1) %% 2
    X
  }
  P <- matrix(0, 64, 64)
  for (s in 1:64) {
    X <- network(s)
    for (i in 1:n) {
      w <- exp(ifelse(X[i, ] == 1, -1, 1) * (beta[1] + beta[2] * X[, i]))
      w[i] <- 1
      w <- w / sum(w)
      for (j in 1:n) {
        Y <- X
        if (j != i) Y[i, j] <- 1 - Y[i, j]
        P[s, state(Y)] <- P[s, state(Y)] + w[j] / n
      }
    }
  }
  a <- state(X0)
  b <- state(X1)
  lambda <- n * rate
  Pk <- diag(64)
  mass <- moment <- 0
  for (k in 0:80) {
    p <- dpois(k, lambda) * Pk[a, b]
    mass <- mass + p
    moment <- moment + k * p
    Pk <- Pk %*% P
  }
  expected <- moment / mass

  set.seed(61)
  ml_make_chains(study, settings = ml_settings(1, c(0.2, 0.2, 0.2, 0.15, 0.15, 0, 0), 0, 0))
  for (i in 1:20) ml_period(study, steps = 50L)
  lengths <- vapply(1:800, function(i) {
    nrow(ml_period(study, steps = 25L, chain = 1L, dataFrame = 1L)[[6]][[1]])
  }, 0)
  batches <- colMeans(matrix(lengths, 40))
  expect_lt(z_score(mean(lengths), expected, sd(batches) / sqrt(length(batches))), 4)
})

test_that("chains handed to PSOCK workers by mlInitializeSubProcesses give the results of one process", {
  library_path <- normalizePath(dirname(find.package("Lindvar")))
  cl <- tryCatch(parallel::makePSOCKcluster(2), error = function(e) NULL)
  if (is.null(cl)) skip("a PSOCK cluster cannot start here")
  on.exit(parallel::stopCluster(cl), add = TRUE)
  parallel::clusterCall(cl, function(path) .libPaths(c(path, .libPaths())), library_path)
  loaded <- parallel::clusterCall(cl, function() {
    suppressPackageStartupMessages(requireNamespace("Lindvar", quietly = TRUE))
  })
  expect_true(all(unlist(loaded)))

  study <- ml_study()
  set.seed(71)
  chains <- ml_make_chains(study)[[2]]

  # Each process builds the study and its store from the chain lists, then
  # improves the chain with a given seed. The workers get the helpers as
  # plain functions.
  run <- function(seed) {
    local_study <- ml_study()
    ml_initialize(local_study, chains)
    set.seed(seed)
    first <- ml_period(local_study, steps = 40L, chain = 1L, loglik = 1L, deps = 1L,
                       derivatives = 1L)
    second <- ml_period(local_study, steps = 40L, loglik = 1L)
    list(first, second, chain_probabilities(local_study, scores = 1L))
  }
  shipped <- new.env(parent = globalenv())
  here <- environment()
  for (e in list(here, parent.env(here), environment(random_wave))) {
    # Names of a namespace's own would make the copy travel as a reference
    # to the worker's namespace.
    for (name in grep("^\\.__", ls(e, all.names = TRUE), value = TRUE, invert = TRUE)) {
      value <- get(name, envir = e)
      if (exists(name, envir = shipped, inherits = FALSE) ||
          (identical(e, here) && !is.function(value))) {
        next
      }
      if (is.function(value)) environment(value) <- shipped
      assign(name, value, envir = shipped)
    }
  }
  assign("chains", chains, envir = shipped)
  environment(run) <- shipped
  seeds <- c(101, 202)
  local <- lapply(seeds, run)
  remote <- parallel::clusterApply(cl, seeds, run)
  expect_identical(remote, local)
  # The seeds matter: the two runs differ.
  expect_false(identical(local[[1]][[1]][[1]], local[[2]][[1]][[1]]))
})

test_that("bad arguments of the likelihood routines are R errors that name them", {
  study <- ml_study()
  settings <- ml_settings(1)
  make <- function(...) {
    s <- settings
    changes <- list(...)
    s[as.integer(names(changes)) - 2] <- changes
    do.call(lv, c(list("mlMakeChains", study$groups, study$model), s, list(NULL)))
  }
  expect_error(make(`3` = c(0.1, 0.1)), "proposal probabilities: expected a numeric vector of 7")
  expect_error(make(`3` = c(0.1, 0.1, NaN, 0.1, 0.1, 0, 0)), "permute: NaN is not a probability")
  expect_error(make(`3` = c(0.5, 0.5, 0.5, 0, 0, 0, 0)), "their sum 1.5 exceeds 1")
  expect_error(make(`3` = "a"), "proposal probabilities")
  expect_error(make(`4` = numeric(0)), "missing network probabilities")
  expect_error(make(`5` = Inf), "missing behavior probabilities, period 1: Inf")
  expect_error(make(`6` = 0), "minimum permutation length: 0")
  expect_error(make(`7` = NA_real_), "maximum permutation length")
  expect_error(make(`6` = 5, `7` = 3), "minimum permutation length 5 exceeds the maximum 3")

  # Nothing is stored yet.
  expect_error(ml_period(study), "mlPeriod: no chains are stored for group 1, period 1")
  set.seed(81)
  chains <- ml_make_chains(study)[[2]]
  expect_error(ml_period(study, group = 2L), "mlPeriod: group: 2 is not a group")
  expect_error(ml_period(study, period = 0L), "mlPeriod: period: 0 is not a period of group 1")
  expect_error(ml_period(study, steps = -1L), "number of steps: -1 is negative")
  expect_error(ml_period(study, theta = 1:2), "theta|parameter")
  expect_error(chain_probabilities(study, 7L),
               "getChainProbabilities: position 7: index invalid")
  expect_error(chain_probabilities(study, group = 3L), "getChainProbabilities: group")
  expect_error(lv("clearStoredChains", study$model, 1L, 2L),
               "clearStoredChains: period: 2 is not a period of the chain store")
  expect_error(lv("clearStoredChains", study$model, NA_integer_, 1L), "clearStoredChains: keep")

  # Chain lists: malformed, of another length, or of other data.
  chain <- chains[[1]]
  observed <- Filter(function(m) m[[1]] == "Network" && !m[[12]] && !m[[13]], chain)[[1]]
  extra <- chain
  extra[[length(extra) + 1]] <- observed
  start <- chain
  attr(start, "initialStateDifferences") <- list(observed)
  # Actor 3 ends at 3 of the range 1 to 4: two more steps up leave it.
  up <- list("Behavior", 1L, "drink", 3L, 0L, 1L, 0, 0, 0, NULL, NULL, FALSE, FALSE)
  beyond <- chain
  beyond[[length(beyond) + 1]] <- up
  beyond[[length(beyond) + 1]] <- up
  bad <- chain
  bad[[1]][[6]] <- 5L
  bad[[1]][[1]] <- "Behavior"
  bad[[1]][[3]] <- "drink"
  other <- ml_study(endValues = c(2L, 2L, 4L, 3L, 1L, 4L))
  cases <- list(
    list(list(), "expected one chain list per period \\(1\\), found 0"),
    list(list(1:3), "chains: group 1, period 1: chain list"),
    list(list(extra), "the chain does not end in the observation after period 1: friendship"),
    list(list(start), "initial state difference 1: the tie from [0-9]+ to [0-9]+ is observed"),
    list(list(beyond), "reaches the value 5 outside the range 1 to 4 of drink"),
    list(list(bad), "behavior change 5 is not -1, 0 or 1"))
  for (case in cases) {
    expect_error(ml_initialize(study, case[[1]]), case[[2]], label = case[[2]])
  }
  expect_error(ml_initialize(other, chains),
               "group 1, period 1: the chain does not end in the observation after period 1: drink, actor 5")
  # The session goes on, and the store is untouched by the refused calls.
  expect_length(chain_probabilities(study, 1L), 3)

  rates <- ml_study(rateRows = effects_frame("outRate", type = "rate", rateType = "structural",
                                             initialValue = 0.1))
  set.seed(82)
  ml_make_chains(rates)
  expect_error(ml_period(rates),
               "Non constant rate effects are not yet implemented for maximum likelihood.",
               fixed = TRUE)
  expect_length(chain_probabilities(rates, 1L), 3)
})
