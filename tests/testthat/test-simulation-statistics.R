# Statistical checks of simulated periods against results derived without the
# library: tie probabilities of the density model in closed form, the
# out-degree chain of an actor, zero mean scores at the true parameters and
# the log-likelihood of a returned chain. Every check runs under a fixed seed.

# One period of "friendship" that starts (and ends) at the observation x0,
# with a basic rate lambda and the evaluation effects named in effects. A
# modelType or simpleRates given is set through setupModelOptions.
local_simple_study <- function(x0, lambda, effects = "density", beta = 0,
                               symmetric = FALSE, modelType = NULL, simpleRates = 0L,
                               env = parent.frame()) {
  wave <- list(x = x0, s = matrix(FALSE, nrow(x0), ncol(x0)))
  groups <- local_network_groups(list(list(wave, wave)), symmetric = symmetric, env = env)
  frames <- list(rbind(rate_rows(1, initialValue = lambda),
                       effects_frame(effects, initialValue = beta)))
  model <- local_model(groups, frames, env = env)
  types <- if (is.null(modelType)) NULL else c(friendship = as.integer(modelType))
  lv("setupModelOptions", groups, model$model, NULL, NULL, NULL, NULL, 0L, NULL, types,
     NULL, as.integer(simpleRates), NULL)
  list(groups = groups, model = model$model, frames = model$frames,
       theta = initial_theta(frames))
}

# reps independent runs of the study's period, one forwardModel call each.
simulate_runs <- function(study, reps, ...) {
  lapply(seq_len(reps), function(r) {
    forward_model(study$groups, study$model, study$frames, study$theta, ...)
  })
}

# The simulated network of a run (returnDeps = 1) as an n x n 0/1 matrix.
simulated_adjacency <- function(result, n) {
  edges <- result[[6]][[1]][[1]][[1]]
  x <- matrix(0, n, n)
  x[edges[, 1:2, drop = FALSE]] <- edges[, 3]
  x
}

# A random directed start network without loops.
random_start <- function(n, density) {
  x <- matrix(rbinom(n * n, 1, density), n, n)
  diag(x) <- 0
  x
}

# A random symmetric start network.
symmetric_start <- function(n, density) {
  x <- matrix(0, n, n)
  x[upper.tri(x)] <- rbinom(n * (n - 1) / 2, 1, density)
  x + t(x)
}

logistic <- function(x) 1 / (1 + exp(-x))

test_that("with density 0 each tie variable toggles at rate lambda / n", {
  withr::local_seed(11)
  n <- 10
  lambda <- 2.5
  reps <- 300
  x0 <- random_start(n, 0.3)
  study <- local_simple_study(x0, lambda)
  runs <- simulate_runs(study, reps, returnDeps = 1L, returnChains = 1L)

  # An actor's opportunities, split evenly over its n choices, are n
  # independent Poisson streams: the tie variables are independent two-state
  # chains, each flipping at rate lambda / n.
  flip <- (1 - exp(-2 * lambda / n)) / 2
  p <- ifelse(x0 == 1, 1 - flip, flip)
  diag(p) <- 0
  ends <- Reduce(`+`, lapply(runs, simulated_adjacency, n = n))
  expect_identical(diag(ends), rep(0, n))
  for (start in 0:1) {
    cells <- x0 == start & row(x0) != col(x0)
    expect_lt(z_score(sum(ends[cells]), reps * sum(p[cells]),
                      sqrt(reps * sum(p[cells] * (1 - p[cells])))), 4,
              label = paste("ties at the end among start value", start))
  }
  # The statistics are the number of ties and the distance to the start.
  ties <- vapply(runs, function(r) r[[1]][2, 1], 0)
  distance <- vapply(runs, function(r) r[[1]][1, 1], 0)
  expect_lt(z_score(mean(ties), sum(p), sqrt(sum(p * (1 - p)) / reps)), 4)
  expect_lt(z_score(mean(distance), flip * n * (n - 1),
                    sqrt(flip * (1 - flip) * n * (n - 1) / reps)), 4)
  # Ministeps, no-change ones included, are a Poisson count of mean n lambda.
  steps <- vapply(runs, function(r) length(r[[7]][[1]][[1]]), 0L)
  expect_lt(z_score(mean(steps), n * lambda, sqrt(n * lambda / reps)), 4)
})

test_that("pair-based model types toggle each dyad at the closed-form rates", {
  withr::local_seed(12)
  n <- 8
  lambda <- 0.5
  beta <- -0.8
  reps <- 250
  x0 <- symmetric_start(n, 0.4)
  # Probability that a proposed toggle is carried out, for a new tie and for
  # dissolving one, when only density (contribution 1) enters the values.
  acceptance <- list(
    "4" = c(create = logistic(beta), dissolve = logistic(-beta)),
    "5" = c(create = logistic(beta)^2,
            dissolve = 2 * logistic(-beta) - logistic(-beta)^2),
    "6" = c(create = logistic(2 * beta), dissolve = logistic(-2 * beta)))
  for (type in names(acceptance)) {
    study <- local_simple_study(x0, lambda, beta = beta, symmetric = TRUE,
                                modelType = as.integer(type))
    runs <- simulate_runs(study, reps, returnDeps = 1L, returnChains = 1L)
    # The total rate is that of the ordered pairs of distinct actors,
    # n (n - 1) lambda^2; each dyad is proposed at rate 2 lambda^2.
    steps <- vapply(runs, function(r) length(r[[7]][[1]][[1]]), 0L)
    total <- n * (n - 1) * lambda^2
    expect_lt(z_score(mean(steps), total, sqrt(total / reps)), 4,
              label = paste("ministeps of model type", type))
    up <- 2 * lambda^2 * acceptance[[type]][["create"]]
    down <- 2 * lambda^2 * acceptance[[type]][["dissolve"]]
    stationary <- up / (up + down)
    p <- stationary + (x0 - stationary) * exp(-(up + down))
    ends <- lapply(runs, simulated_adjacency, n = n)
    expect_true(all(vapply(ends, isSymmetric, TRUE)), label = paste("symmetry, type", type))
    ends <- Reduce(`+`, ends)
    upper <- upper.tri(x0)
    for (start in 0:1) {
      cells <- upper & x0 == start
      expect_lt(z_score(sum(ends[cells]), reps * sum(p[cells]),
                        sqrt(reps * sum(p[cells] * (1 - p[cells])))), 4,
                label = sprintf("ties at the end, model type %s, start value %d", type, start))
    }
  }
})

test_that("out-degrees under density follow their birth-death chain", {
  withr::local_seed(13)
  n <- 8
  lambda <- 3
  beta <- -0.6
  reps <- 250
  # Every actor starts with out-degree 3, so all n actors of all runs are
  # independent draws from one distribution.
  start <- 3
  x0 <- outer(1:n, 1:n, function(i, j) as.numeric((j - i) %% n %in% seq_len(start)))
  study <- local_simple_study(x0, lambda, beta = beta)
  runs <- simulate_runs(study, reps, returnDeps = 1L)
  degrees <- unlist(lapply(runs, function(r) rowSums(simulated_adjacency(r, n))))

  # From degree d the ego adds one of n - 1 - d ties (value beta), drops one
  # of d (value -beta) or keeps its ties (value 0).
  d <- 0:(n - 1)
  Z <- 1 + (n - 1 - d) * exp(beta) + d * exp(-beta)
  Q <- matrix(0, n, n)
  Q[cbind(d[-n] + 1, d[-n] + 2)] <- lambda * (n - 1 - d[-n]) * exp(beta) / Z[-n]
  Q[cbind(d[-1] + 1, d[-1])] <- lambda * d[-1] * exp(-beta) / Z[-1]
  diag(Q) <- -rowSums(Q)
  probability <- matrix_exp(Q)[start + 1, ]
  expect_equal(sum(probability), 1)

  mean_degree <- sum(d * probability)
  sd_degree <- sqrt(sum(d^2 * probability) - mean_degree^2)
  expect_lt(z_score(mean(degrees), mean_degree, sd_degree / sqrt(length(degrees))), 4)
  # Chi-square over the degrees, the sparse upper tail pooled.
  expected <- length(degrees) * probability
  cells <- pmin(d, max(which(rev(cumsum(rev(expected))) >= 5)) - 1)
  observed <- tabulate(cells[degrees + 1] + 1, max(cells) + 1)
  pooled <- vapply(split(expected, cells), sum, 0)
  statistic <- sum((observed - pooled)^2 / pooled)
  expect_gt(pchisq(statistic, length(pooled) - 1, lower.tail = FALSE), 1e-3)
})

test_that("mean scores are zero at the true parameters", {
  withr::local_seed(14)
  reps <- 300
  directed <- function(label, modelType = NULL) {
    list(label = label, x0 = random_start(10, 0.3), lambda = 2.5,
         effects = c("density", "recip"), beta = c(-1.2, 1), symmetric = FALSE,
         modelType = modelType)
  }
  # Pair-based totals grow with the square of the rate: a smaller one keeps
  # the number of ministeps alike.
  symmetric <- function(label, modelType, lambda = 0.5) {
    list(label = label, x0 = symmetric_start(8, 0.4), lambda = lambda,
         effects = c("density", "transTrip"), beta = c(-0.8, 0.3), symmetric = TRUE,
         modelType = modelType)
  }
  cases <- list(directed("directed"), directed("double step, model type 8", 8L),
                symmetric("alter agreement, model type 3", 3L, lambda = 2),
                symmetric("pair-based, model type 4", 4L),
                symmetric("pair-based, model type 5", 5L),
                symmetric("pair-based, model type 6", 6L))
  for (case in cases) {
    study <- local_simple_study(case$x0, case$lambda, effects = case$effects,
                                beta = case$beta, symmetric = case$symmetric,
                                modelType = case$modelType)
    scores <- vapply(simulate_runs(study, reps, scores = 1L), function(r) r[[2]][, 1],
                     numeric(length(study$theta)))
    rows <- c("rate", case$effects)
    # Every row varies, so each has a standard error to compare against.
    expect_true(all(apply(scores, 1, sd) > 0), label = case$label)
    for (i in seq_along(rows)) {
      expect_lt(z_score(mean(scores[i, ]), 0, sd(scores[i, ]) / sqrt(reps)), 4,
                label = sprintf("mean score of %s, %s", rows[i], case$label))
    }
  }
})

test_that("actors get opportunities only while they are active", {
  withr::local_seed(17)
  n <- 10
  lambda <- 2.5
  reps <- 300
  x0 <- random_start(n, 0.3)
  study <- local_simple_study(x0, lambda, effects = c("density", "recip"), beta = c(-1.2, 1))
  # Actor 1 joins at 0.4 and actor 2 leaves at 0.7.
  activity <- matrix(TRUE, n, 2)
  activity[1, 1] <- FALSE
  activity[2, 2] <- FALSE
  lv("ExogEvent", study$groups, list(list(
    composition_change("actors", activity, type = c(1, 2), period = c(1, 1), actor = 1:2,
                       time = c(0.4, 0.7)))))
  runs <- simulate_runs(study, reps, scores = 1L, returnChains = 1L)
  active <- c(0.6, 0.7, rep(1, n - 2))
  egos <- unlist(lapply(runs, function(r) vapply(r[[7]][[1]][[1]], `[[`, 0, 4)))
  counts <- tabulate(egos + 1, n)
  expected <- reps * lambda * active
  expect_true(all(z_score(counts, expected, sqrt(expected)) < 4),
              label = paste(counts, collapse = " "))
  # The waiting-time terms of the rate score cover each actor's active time.
  scores <- vapply(runs, function(r) r[[2]][, 1], numeric(3))
  for (i in 1:3) {
    expect_lt(z_score(mean(scores[i, ]), 0, sd(scores[i, ]) / sqrt(reps)), 4,
              label = paste("mean score of row", i))
  }
})

test_that("the log-likelihood of a density-0 chain has its closed form", {
  withr::local_seed(15)
  # With n lambda = 1 a chain is often empty or has a single ministep.
  cases <- list(list(n = 7, lambda = 2, reps = 4), list(n = 4, lambda = 0.25, reps = 6))
  chain_lengths <- integer(0)
  for (case in cases) {
    n <- case$n
    lambda <- case$lambda
    x0 <- random_start(n, 0.4)
    for (simple in 0:1) {
      study <- local_simple_study(x0, lambda, simpleRates = simple)
      for (run in simulate_runs(study, case$reps, returnDeps = 1L, returnChains = 1L,
                                returnLoglik = 1L)) {
        label <- sprintf("n %d, lambda %g, simple rates %d", n, lambda, simple)
        chain <- run[[7]][[1]][[1]]
        k <- length(chain)
        chain_lengths <- c(chain_lengths, k)
        field <- function(i) vapply(chain, function(step) as.double(step[[i]]), 0)
        ego <- field(4)
        alter <- field(5)
        # Every actor has rate lambda and each of its n choices probability
        # 1/n, whatever the network.
        expect_equal(field(7), rep(1 / (n * lambda), k), label = label)
        expect_equal(field(8), rep(-log(n), k), label = label)
        expect_equal(field(9), rep(-log(n), k), label = label)
        expect_identical(vapply(chain, `[[`, TRUE, 13), ego == alter, label = label)
        expect_equal(attr(chain, "mu"), k / (n * lambda), label = label)
        expect_equal(attr(chain, "sigma2"), k / (n * lambda)^2, label = label)
        expect_equal(attr(chain, "finalReciprocalRate"), 1 / (n * lambda), label = label)
        expected <- if (simple == 1) {
          -k * log(n) + k * log(lambda) - n * lambda - lfactorial(k)
        } else {
          -2 * k * log(n) + dnorm(1, k / (n * lambda), sqrt(k) / (n * lambda), log = TRUE) +
            log(1 / (n * lambda))
        }
        expect_equal(run[[8]], expected, tolerance = 1e-8, label = label)
        # The chain's changes lead from the start to the simulated network.
        toggles <- matrix(0, n, n)
        for (i in which(ego != alter)) {
          toggles[ego[i] + 1, alter[i] + 1] <- toggles[ego[i] + 1, alter[i] + 1] + 1
        }
        expect_identical(simulated_adjacency(run, n), abs(x0 - toggles %% 2), label = label)
      }
    }
  }
  expect_true(all(c(0L, 1L) %in% chain_lengths))
})

test_that("the same seed gives the same simulations", {
  x0 <- withr::with_seed(16, random_start(8, 0.3))
  study <- local_simple_study(x0, 2, effects = c("density", "recip"), beta = c(-1, 0.8))
  simulated <- function(runs) {
    lapply(runs, function(r) list(r[[1]], r[[2]], r[[6]], r[[7]], r[[8]]))
  }
  request <- function(...) {
    simulated(simulate_runs(study, 5, scores = 1L, returnDeps = 1L, returnChains = 1L,
                            returnLoglik = 1L, ...))
  }
  first <- withr::with_seed(17, request())
  expect_identical(withr::with_seed(17, request()), first)
  expect_false(identical(withr::with_seed(18, request()), first))
  # Scores, chains and likelihoods draw nothing: without them the networks
  # and statistics are the same.
  plain <- withr::with_seed(17, simulate_runs(study, 5, returnDeps = 1L))
  expect_identical(lapply(plain, function(r) list(r[[1]], r[[6]])),
                   lapply(first, `[`, c(1, 3)))
  # A given randomSeed decides the run whatever R's generator held before.
  seed <- withr::with_seed(19, {
    runif(1)
    .Random.seed
  })
  expect_identical(withr::with_seed(20, request(randomSeed = seed)),
                   withr::with_seed(21, request(randomSeed = seed)))
})
