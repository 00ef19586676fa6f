# forwardModel: one simulation of every period of every group, called as the
# R side calls it. Statistics, scores and chains are checked against what R
# recomputes from the returned networks and chains.

# Two groups of 6 and 5 actors with 3 and 2 waves (3 periods in all), and a
# third group with a single wave, which has no period.
forward_waves <- function() {
  list(lapply(1:3, function(i) random_wave(6)),
       lapply(1:2, function(i) random_wave(5)),
       list(random_wave(4)))
}

# The global periods of the waves: group, period within the group, column.
global_periods <- function(waves) {
  periods <- list()
  for (g in seq_along(waves)) {
    for (p in seq_len(length(waves[[g]]) - 1)) {
      periods[[length(periods) + 1]] <- list(group = g, period = p,
                                             column = length(periods) + 1)
    }
  }
  periods
}

every_request <- function(study, ...) {
  forward_model(study$groups, study$model, study$frames, study$theta, scores = 1L,
                returnDeps = 1L, returnSeeds = 1L, returnChains = 1L, returnLoglik = 1L,
                returnActorStatistics = 1L, returnChangeContributions = 1L, ...)
}

test_that("forwardModel is registered with seventeen arguments", {
  symbol <- get("forwardModel", envir = asNamespace("Lindvar"))
  expect_s3_class(symbol, "NativeSymbolInfo")
  expect_identical(symbol$numParameters, 17L)
})

test_that("without requests only the statistics and zero vectors are filled", {
  withr::local_seed(3)
  waves <- forward_waves()
  study <- local_forward_study(waves)
  result <- forward_model(study$groups, study$model, study$frames, study$theta)
  expect_type(result, "list")
  expect_length(result, 10)
  expect_identical(dim(result[[1]]), c(length(study$theta), 3L))
  for (i in c(2, 3, 5, 6)) expect_null(result[[i]], label = paste("element", i))
  expect_identical(result[[4]], c(0, 0, 0))
  expect_identical(result[[8]], c(0, 0, 0))
  for (i in c(7, 9, 10)) {
    expect_identical(result[[i]], list(NULL, NULL, NULL), label = paste("element", i))
  }
})

test_that("statistics are those of the returned networks, column by global period", {
  withr::local_seed(7)
  for (replicate in 1:2) {
    waves <- forward_waves()
    study <- local_forward_study(waves)
    frame <- study$frames[[1]]
    result <- every_request(study)
    statistics <- result[[1]]
    for (period in global_periods(waves)) {
      g <- period$group
      p <- period$period
      edges <- result[[6]][[g]][[1]][[p]]
      expect_true(is.integer(edges) && ncol(edges) == 3)
      n <- nrow(waves[[g]][[1]]$x)
      P <- period_networks(waves[[g]][[p]], waves[[g]][[p + 1]],
                           current = edge_adjacency(edges, n))
      own <- frame$type == "rate" & frame$group == g & frame$period == p
      expected <- ifelse(own, sum(P$D), 0)
      for (row in which(frame$type != "rate")) {
        expected[row] <- expected_statistic(frame$shortName[row], frame$type[row], P)
      }
      expect_equal(statistics[, period$column], expected,
                   label = sprintf("statistics of group %d, period %d", g, p))
      # The scores of rate rows of other periods are 0 as well.
      expect_identical(result[[2]][frame$type == "rate" & !own, period$column],
                       rep(0, sum(frame$type == "rate") - 1))
    }
  }
})

test_that("the per-group lists have one entry per period, empty for a single wave", {
  withr::local_seed(5)
  waves <- forward_waves()
  study <- local_forward_study(waves)
  result <- every_request(study)
  frame <- study$frames[[1]]
  expect_identical(dim(result[[2]]), dim(result[[1]]))
  expect_identical(lengths(result[[3]]), c(2L, 1L, 0L))
  expect_identical(lapply(result[[6]], lengths), list(2L, 1L, 0L))
  for (i in c(7, 9, 10)) {
    expect_identical(lengths(result[[i]]), c(2L, 1L, 0L), label = paste("element", i))
  }
  expect_identical(result[[6]][[3]], list(list()))

  labelled <- frame[frame$type %in% c("eval", "endow", "creation"), ]
  actors <- result[[10]]
  expect_identical(attr(actors, "effectNames"), labelled$shortName)
  expect_identical(attr(actors, "effectTypes"), labelled$type)
  expect_identical(attr(actors, "networkNames"), labelled$name)
  expect_identical(attr(actors, "networkTypes"), labelled$netType)
  for (period in global_periods(waves)) {
    g <- period$group
    p <- period$period
    n <- nrow(waves[[g]][[1]]$x)
    P <- period_networks(waves[[g]][[p]], waves[[g]][[p + 1]],
                         current = edge_adjacency(result[[6]][[g]][[1]][[p]], n))
    values <- actors[[g]][[p]]
    expect_length(values, nrow(labelled))
    for (k in seq_len(nrow(labelled))) {
      expect_equal(values[[k]], expected_actor_statistics(labelled$shortName[k],
                                                          labelled$type[k], P),
                   label = sprintf("actor statistics %d of group %d, period %d", k, g, p))
    }
    expect_true(result[[8]][period$column] < 0)
  }
})

# One period of 6 actors without missing or structural tie variables: every
# option of a ministep is open, so the change contributions give the choice
# probabilities exactly.
open_period <- function(env = parent.frame()) {
  waves <- list(lapply(1:2, function(i) random_wave(6, missing = 0, structural = 0)))
  local_forward_study(waves, env = env)
}

test_that("scores, choice probabilities and likelihoods follow from the chain", {
  withr::local_seed(21)
  for (simple in c(FALSE, TRUE)) {
    study <- open_period()
    lv("setupModelOptions", study$groups, study$model, NULL, NULL, NULL, NULL, 0L, NULL,
       NULL, NULL, as.integer(simple), NULL)
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            scores = 1L, returnChains = 1L, returnLoglik = 1L,
                            returnChangeContributions = 1L)
    chain <- result[[7]][[1]][[1]]
    contributions <- result[[9]][[1]][[1]]
    expect_gt(length(chain), 5)
    expect_length(contributions, length(chain))
    rate <- study$theta[1]
    beta <- study$theta[-1]
    score <- 0
    for (k in seq_along(chain)) {
      step <- chain[[k]]
      C <- contributions[[k]]
      expect_identical(dim(C), c(length(beta), 6L))
      u <- drop(beta %*% C)
      p <- exp(u - max(u)) / sum(exp(u - max(u)))
      chosen <- step[[5]] + 1
      expect_equal(step[[9]], log(p[chosen]))
      # One actor of 6 with equal rates chooses; the reciprocal rate is 1/(6 rate).
      expect_equal(step[[8]], log(1 / 6))
      expect_equal(step[[7]], 1 / (6 * rate))
      score <- score + C[, chosen] - drop(C %*% p)
    }
    # The basic rate score of a Poisson count of ministeps over unit time.
    expect_equal(result[[2]][, 1], c(length(chain) / rate - 6, score))
    choice <- sum(vapply(chain, `[[`, 0, 9))
    optionSets <- sum(vapply(chain, `[[`, 0, 8))
    k <- length(chain)
    expected <- if (simple) {
      choice + k * log(rate) - 6 * rate - lfactorial(k)
    } else {
      choice + optionSets +
        dnorm(1, attr(chain, "mu"), sqrt(attr(chain, "sigma2")), log = TRUE) +
        log(attr(chain, "finalReciprocalRate"))
    }
    expect_equal(result[[8]], expected, label = paste("log-likelihood, simple rates", simple))
    expect_equal(attr(chain, "mu"), k / (6 * rate))
  }
})

# Two groups with the same waves and the same rates: with one start for
# every period their periods repeat one simulation.
twin_study <- function(env = parent.frame()) {
  group <- lapply(1:2, function(i) random_wave(6))
  waves <- list(group, group)
  frames <- list(rbind(rate_rows(1, initialValue = 4), rate_rows(1, initialValue = 4, group = 2L),
                       effects_frame(c("density", "recip"), initialValue = c(-1, 1))))
  local_forward_study(waves, frames, env = env)
}

simulate_study <- function(study, ...) {
  forward_model(study$groups, study$model, study$frames, study$theta, returnDeps = 1L,
                scores = 1L, returnChains = 1L, ...)
}

# The parts of a result that a simulation decides.
simulated <- function(result) result[c(1, 2, 6, 7)]

test_that("a given random seed restarts every period and is advanced once", {
  withr::local_seed(8)
  study <- twin_study()
  seed <- withr::with_seed(99, .Random.seed)
  result <- simulate_study(study, randomSeed = seed)
  expect_identical(result[[1]][, 1], result[[1]][c(2, 1, 3, 4), 2])
  expect_identical(result[[6]][[1]], result[[6]][[2]])
  expect_identical(result[[7]][[1]], result[[7]][[2]])
  expect_gt(length(result[[7]][[1]][[1]]), 0)
  expect_identical(result[[5]], get(".Random.seed", globalenv()))
  expect_false(identical(result[[5]], seed))
  # The state after the last period is that after one period alone.
  again <- simulate_study(study, randomSeed = seed)
  expect_identical(simulated(again), simulated(result))
  expect_identical(again[[5]], result[[5]])
  # Without randomSeed element 5 stays NULL.
  expect_null(simulate_study(study)[[5]])
})

test_that("set.seed, and recorded seeds fed back, reproduce a run", {
  withr::local_seed(9)
  study <- local_forward_study(forward_waves())
  set.seed(17)
  first <- simulate_study(study, returnSeeds = 1L)
  set.seed(17)
  second <- simulate_study(study, returnSeeds = 1L)
  expect_identical(simulated(second), simulated(first))
  expect_identical(second[[3]], first[[3]])
  # The recorded seed of a period is the generator state at its start.
  expect_identical(first[[3]][[1]][[1]], withr::with_seed(17, .Random.seed))

  set.seed(1)
  replayed <- simulate_study(study, storedSeeds = first[[3]], useStoredSeeds = 1L)
  expect_identical(simulated(replayed), simulated(first))
  both <- simulate_study(study, storedSeeds = first[[3]], useStoredSeeds = 1L, returnSeeds = 1L)
  expect_null(both[[3]])
  expect_identical(simulated(both), simulated(first))
  expect_false(identical(simulated(simulate_study(study)), simulated(first)))
})

# A stand-in of the random-stream functions in the global environment: the
# seed table's "Cg" is a matrix with one seed per substream; the current
# stream is started with set.seed of its seed. Every call is logged. Removed
# when the calling test ends.
local_streams <- function(env = parent.frame()) {
  state <- new.env()
  state$log <- character(0)
  state$substream <- 1L
  state$seeds <- matrix(c(101L, 202L, 303L, 404L, 505L), ncol = 1)
  log_call <- function(what) state$log <- c(state$log, what)
  table <- structure(list(Cg = NULL), class = "stream_table")
  functions <- list(
    .lec.GetStreams = function() {
      log_call("GetStreams")
      "stream"
    },
    .lec.CurrentStream = function(streams) {
      log_call(paste("CurrentStream", streams))
      set.seed(state$current)
    },
    .lec.ResetNextSubstream = function(streams) {
      log_call(paste("ResetNextSubstream", streams))
      state$current <- state$seeds[state$substream, ]
      state$substream <- state$substream + 1L
    },
    `[[.stream_table` = function(x, i) {
      log_call(paste("get", i))
      state$current
    },
    `[[<-.stream_table` = function(x, i, value) {
      log_call(paste("set", i, value))
      state$current <- value
      x
    },
    .lec.Random.seed.table = table)
  for (name in names(functions)) assign(name, functions[[name]], globalenv())
  withr::defer(rm(list = names(functions), envir = globalenv()), envir = env)
  state
}

test_that("random streams are called in order and their stored seeds reproduce a run", {
  withr::local_seed(10)
  study <- local_forward_study(forward_waves())
  streams <- local_streams()
  recorded <- simulate_study(study, returnSeeds = 1L, useStreams = 1L)
  per_period <- c("ResetNextSubstream stream", "CurrentStream stream", "get Cg")
  expect_identical(streams$log, c("GetStreams", rep(per_period, 3)))
  expect_identical(recorded[[3]], list(list(101L, 202L), list(303L), list()))

  # Each period ran from set.seed of its substream's seed.
  states <- lapply(recorded[[3]], lapply, function(seed) withr::with_seed(seed, .Random.seed))
  expect_identical(simulated(simulate_study(study, storedSeeds = states, useStoredSeeds = 1L)),
                   simulated(recorded))
  streams$log <- character(0)
  replayed <- simulate_study(study, storedSeeds = recorded[[3]], useStoredSeeds = 1L,
                       useStreams = 1L)
  expect_identical(streams$log, c("GetStreams", "set Cg 101", "CurrentStream stream",
                                  "set Cg 202", "CurrentStream stream",
                                  "set Cg 303", "CurrentStream stream"))
  expect_identical(simulated(replayed), simulated(recorded))
  expect_null(replayed[[3]])
})

test_that("a conditional run ends each period when the distance reaches its target", {
  withr::local_seed(12)
  # Without missing tie variables the simulated distance is the observed one.
  waves <- lapply(forward_waves(), lapply, function(w) {
    w$x[is.na(w$x)] <- 0
    w$s[] <- FALSE
    w
  })
  study <- local_forward_study(waves)
  targets <- c(3L, 1L, 4L)
  forward_options(study$groups, study$model, conditionalVariable = "friendship",
                  targets = targets)
  result <- forward_model(study$groups, study$model, study$frames, study$theta,
                          returnDeps = 1L)
  frame <- study$frames[[1]]
  for (period in global_periods(waves)) {
    g <- period$group
    p <- period$period
    start <- waves[[g]][[p]]$x
    end <- edge_adjacency(result[[6]][[g]][[1]][[p]], nrow(start))
    expect_identical(sum(start != end), targets[period$column])
    own <- frame$type == "rate" & frame$group == g & frame$period == p
    expect_identical(result[[1]][own, period$column], as.double(targets[period$column]))
  }
  # The rates are high enough that every target is reached within the period.
  expect_true(all(result[[4]] > 0 & result[[4]] <= 1))
})

# The tie matrix is a valid network of n actors: 0/1 ties, no loops, no
# tie listed twice, listed by sender, then receiver.
expect_valid_network <- function(edges, n) {
  expect_true(is.integer(edges) && ncol(edges) == 3)
  expect_true(all(edges[, 1:2] >= 1 & edges[, 1:2] <= n))
  expect_true(all(edges[, 1] != edges[, 2]))
  expect_true(all(edges[, 3] == 1))
  expect_identical(order(edges[, 1], edges[, 2]), seq_len(nrow(edges)))
  expect_false(anyDuplicated(edges[, 1:2, drop = FALSE]) > 0)
}

test_that("actors inactive at the end of a period get their observed ties back", {
  withr::local_seed(14)
  for (replicate in 1:3) {
    waves <- list(lapply(1:3, function(i) random_wave(6, density = 0.5, missing = 0,
                                                      structural = 0)))
    groups <- local_network_groups(waves)
    # Actor 2 leaves in the first period, actor 5 joins in the second.
    activity <- matrix(TRUE, 6, 3)
    activity[2, 2:3] <- FALSE
    activity[5, 1:2] <- FALSE
    lv("ExogEvent", groups, list(list(composition_change(
      "actors", activity, type = c(2, 1), period = c(1, 2), actor = c(2, 5),
      time = c(0.3, 0.6)))))
    frames <- list(rbind(rate_rows(1:2, initialValue = 4), effects_frame("density")))
    model <- local_model(groups, frames)
    result <- forward_model(groups, model$model, model$frames, initial_theta(frames),
                            returnDeps = 1L, returnChains = 1L)
    # Inactive at the end: actor 2 in both periods, actor 5 in the first.
    leavers <- list(c(2, 5), 2)
    for (p in 1:2) {
      edges <- result[[6]][[1]][[1]][[p]]
      expect_valid_network(edges, 6)
      end <- edge_adjacency(edges, 6)
      start <- waves[[1]][[p]]$x
      for (i in leavers[[p]]) {
        expect_identical(end[i, ], start[i, ], label = sprintf("ties of %d, period %d", i, p))
        expect_identical(end[, i], start[, i], label = sprintf("ties to %d, period %d", i, p))
      }
    }
    # Actor 5 makes no ministep while inactive; actor 2 none in the second period.
    egos <- lapply(result[[7]][[1]], function(chain) vapply(chain, `[[`, 0L, 4))
    expect_false(4L %in% egos[[1]])
    expect_false(1L %in% egos[[2]])
    expect_gt(length(egos[[2]]), 0)
  }
})

test_that("double steps keep the networks valid and symmetric", {
  withr::local_seed(15)
  for (type in 7:10) {
    for (symmetric in c(FALSE, TRUE)) {
      waves <- list(lapply(1:2, function(i) {
        if (symmetric) symmetric_wave(6) else random_wave(6, missing = 0, structural = 0)
      }))
      frames <- list(rbind(rate_rows(1, initialValue = 5),
                           effects_frame(c("density", "recip"), initialValue = c(-0.5, 1))))
      study <- local_forward_study(waves, frames, symmetric = symmetric)
      forward_options(study$groups, study$model, modelType = c(friendship = type))
      result <- forward_model(study$groups, study$model, study$frames, study$theta,
                              returnDeps = 1L, returnChains = 1L)
      edges <- result[[6]][[1]][[1]][[1]]
      label <- sprintf("model type %d, symmetric %s", type, symmetric)
      expect_valid_network(edges, 6)
      end <- edge_adjacency(edges, 6)
      if (symmetric) expect_identical(end, t(end), label = label)
      expect_gt(length(result[[7]][[1]][[1]]), 0, label = label)
    }
  }
})

test_that("a period that needs too many steps ends with an R error", {
  withr::local_seed(16)
  study <- local_forward_study(list(lapply(1:2, function(i) random_wave(4))),
                               list(rbind(rate_rows(1, initialValue = 1e7),
                                          effects_frame("density"))))
  expect_error(forward_model(study$groups, study$model, study$frames, study$theta),
               "Unlikely to terminate this epoch:  more than 1000000 steps", fixed = TRUE)
  # The same model runs with a rate that ends the period.
  result <- forward_model(study$groups, study$model, study$frames, c(2, 0))
  expect_length(result, 10)
})

test_that("chains come as ministep lists or as sorted data frames", {
  withr::local_seed(18)
  waves <- forward_waves()
  study <- local_forward_study(waves)
  seed <- withr::with_seed(4, .Random.seed)
  lists <- simulate_study(study, randomSeed = seed)
  frames <- simulate_study(study, randomSeed = seed, returnDataFrame = 1L)
  expect_identical(simulated(frames)[1:3], simulated(lists)[1:3])
  for (g in 1:2) {
    for (p in seq_along(lists[[7]][[g]])) {
      chain <- lists[[7]][[g]][[p]]
      df <- frames[[7]][[g]][[p]]
      expect_s3_class(df, c("chains.data.frame", "data.frame"), exact = TRUE)
      expect_identical(names(df), c("Aspect", "Var", "VarName", "Ego", "Alter", "Diff",
                                    "ReciRate", "LogOptionSetProb", "LogChoiceProb",
                                    "Diagonal"))
      expect_identical(nrow(df), length(chain))
      field <- function(i, type) vapply(chain, `[[`, type, i)
      plain <- data.frame(Aspect = field(1, ""), Var = field(2, 0L), VarName = field(3, ""),
                          Ego = field(4, 0L), Alter = field(5, 0L), Diff = field(6, 0L),
                          ReciRate = field(7, 0), LogOptionSetProb = field(8, 0),
                          LogChoiceProb = field(9, 0), Diagonal = field(13, NA),
                          stringsAsFactors = FALSE)
      sorted <- plain[order(plain$Var, plain$Ego, plain$Alter), ]
      expect_equal(as.data.frame(unclass(df), stringsAsFactors = FALSE), sorted,
                   ignore_attr = TRUE)
      expect_identical(attr(df, "initialStateDifferences")$Ego, integer(0))
      expect_identical(field(1, ""), rep("Network", length(chain)))
      # An option is missing where its tie is missing at either end of the period.
      ties <- cbind(field(4, 0L), field(5, 0L)) + 1L
      expect_identical(field(12, NA), is.na(waves[[g]][[p]]$x[ties]) |
                         is.na(waves[[g]][[p + 1]]$x[ties]))
      expect_identical(field(13, NA), field(4, 0L) == field(5, 0L))
    }
  }
})

test_that("chain lists allocated by a request of 2 hold no ministeps", {
  withr::local_seed(19)
  study <- local_forward_study(forward_waves())
  result <- forward_model(study$groups, study$model, study$frames, study$theta,
                          returnChains = 2L)
  chains <- result[[7]]
  expect_identical(lengths(chains), c(2L, 1L, 0L))
  for (chain in c(chains[[1]], chains[[2]])) {
    expect_length(chain, 0)
    expect_true(all(c("mu", "sigma2", "finalReciprocalRate") %in% names(attributes(chain))))
  }
  # Asked for as 1, the same periods have ministeps.
  chains <- forward_model(study$groups, study$model, study$frames, study$theta,
                          returnChains = 1L)[[7]]
  expect_true(all(lengths(c(chains[[1]], chains[[2]])) > 0))
})

test_that("malformed arguments raise R errors and the session goes on", {
  withr::local_seed(20)
  study <- local_forward_study(list(lapply(1:3, function(i) random_wave(5)),
                                    lapply(1:2, function(i) random_wave(4))))
  seed <- .Random.seed
  cases <- list(
    list(list(scores = NA_integer_), "scores: NA is not allowed"),
    list(list(scores = "1"), "scores: expected a number, found character"),
    list(list(returnDeps = NULL), "returnDeps: expected a number, found NULL"),
    list(list(returnSeeds = NA), "returnSeeds: NA is not allowed"),
    list(list(useStoredSeeds = NULL), "useStoredSeeds: expected a number, found NULL"),
    list(list(returnChains = "yes"), "returnChains: expected NULL or a number, found character"),
    list(list(returnDataFrame = NA_integer_), "returnDataFrame: NA is not allowed"),
    list(list(addChainToStore = NA), "addChainToStore: NA is not allowed"),
    list(list(randomSeed = as.double(seed)),
         "randomSeed: expected NULL or an integer vector, found double"),
    list(list(useStoredSeeds = 1L), "stored seeds: expected a list, found NULL"),
    list(list(useStoredSeeds = 1L, storedSeeds = list(list(seed, seed))),
         "stored seeds: expected at least 2 element(s), found 1"),
    list(list(useStoredSeeds = 1L, storedSeeds = list(seed, list(seed))),
         "stored seeds, group 1: expected a list, found integer"),
    list(list(useStoredSeeds = 1L, storedSeeds = list(list(seed, as.double(seed)), list(seed))),
         "stored seeds, group 1, period 2: expected an integer vector, found double"),
    list(list(useStreams = 1L),
         ".lec.GetStreams(): Error in .lec.GetStreams() : could not find function \".lec.GetStreams\""))
  good <- function(...) {
    args <- list(groups = study$groups, model = study$model, frames = study$frames,
                 theta = study$theta)
    changes <- list(...)
    args[names(changes)] <- changes
    do.call(forward_model, args)
  }
  set.seed(2)
  reference <- good(returnDeps = 1L)
  for (case in cases) {
    expect_error(do.call(good, case[[1]]),
                 paste0("^\\QforwardModel: ", case[[2]], "\\E\\s*$"), perl = TRUE,
                 info = case[[2]])
  }
  expect_error(good(groups = study$model), "expected the data pointer made by setupData",
               fixed = TRUE)
  expect_error(good(model = study$groups), "expected the model pointer made by effects",
               fixed = TRUE)
  expect_error(good(theta = study$theta[-1]),
               "updateParameters: theta has 8 values for 9 rows of effects", fixed = TRUE)
  expect_error(good(theta = c(study$theta, 1)),
               "updateParameters: theta has 10 values for 9 rows of effects", fixed = TRUE)
  # A parameter that is not a finite number would make the run's rates and
  # probabilities NaN without an error.
  for (bad in c(NaN, Inf, -Inf)) {
    theta <- study$theta
    theta[c(1, 5)] <- c(theta[1], bad)
    expect_error(good(theta = theta),
                 paste0("updateParameters: theta: element 5 (effect '",
                        study$frames[[1]]$shortName[5], "' of variable 'friendship') is ",
                        format(bad), "; parameters must be finite"), fixed = TRUE)
    theta[c(1, 5)] <- c(bad, study$theta[5])
    expect_error(good(theta = theta), "theta: element 1 (effect", fixed = TRUE)
  }
  set.seed(2)
  expect_identical(good(returnDeps = 1L), reference)
})

test_that("a group with two continuous variables is refused with a clear error", {
  groups <- local_groups(2, list(actor_sets(actors = 4)))
  empty <- net_observation()
  lv("OneMode", groups, list(list(one_mode_network("friendship", list(empty, empty)))))
  lv("Continuous", groups, list(list(
    continuous_variable("height", matrix(c(1, 2, 3, 4) / 2, 4, 2)),
    continuous_variable("weight", matrix(c(4, 1, 3, 2) / 2, 4, 2)))))
  frames <- list(rbind(rate_rows(1), effects_frame("density")), scale_rows(1))
  model <- local_model(groups, frames)
  expect_error(forward_model(groups, model$model, model$frames, initial_theta(frames)),
               "More than one continuous dependent variable: not implemented", fixed = TRUE)
  # The session goes on: a network-only study still runs.
  study <- local_forward_study(list(lapply(1:2, function(i) random_wave(4))))
  expect_length(forward_model(study$groups, study$model, study$frames, study$theta), 10)
})

test_that("two networks fill the rows of their frames and their own variable slots", {
  withr::local_seed(22)
  waves <- lapply(c("friendship", "advice"), function(name) {
    lapply(1:2, function(i) random_wave(5, missing = 0, structural = 0))
  })
  names(waves) <- c("friendship", "advice")
  groups <- local_groups(2, list(actor_sets(actors = 5)))
  lv("OneMode", groups, list(lapply(names(waves), function(name) {
    one_mode_network(name, lapply(waves[[name]], wave_observation))
  })))
  frames <- lapply(names(waves), function(name) {
    rbind(rate_rows(1, initialValue = 3, name = name),
          effects_frame(c("density", "recip", "transTrip"), name = name,
                        initialValue = c(-1, 1, 0.1)))
  })
  model <- local_model(groups, frames)
  result <- forward_model(groups, model$model, model$frames, initial_theta(frames),
                          returnDeps = 1L, returnChains = 1L, returnDataFrame = 1L)
  expect_identical(dim(result[[1]]), c(8L, 1L))
  expect_length(result[[6]][[1]], 2)
  for (k in 1:2) {
    name <- names(waves)[k]
    P <- period_networks(waves[[name]][[1]], waves[[name]][[2]],
                         current = edge_adjacency(result[[6]][[1]][[k]][[1]], 5))
    expected <- c(sum(P$D), vapply(c("density", "recip", "transTrip"), expected_statistic,
                                   0, type = "eval", P = P, USE.NAMES = FALSE))
    expect_equal(result[[1]][4 * (k - 1) + 1:4, 1], expected, label = name)
  }
  chain <- result[[7]][[1]][[1]]
  expect_setequal(unique(chain$Var), 0:1)
  expect_identical(chain$VarName, names(waves)[chain$Var + 1])
  expect_identical(order(chain$Var, chain$Ego, chain$Alter), seq_len(nrow(chain)))
})
