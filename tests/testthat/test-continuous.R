# Continuous behaviour variables from R: simulated end values against the
# exact Gaussian distribution of the discretised process, scores against
# numerical derivatives of the log transition density, and target and
# simulated statistics against plain R algebra. Every random check runs
# under a fixed seed.

continuous_rows <- function(shortName, interaction1 = "", initialValue = 0) {
  effects_frame(shortName, name = "height", netType = "continuous",
                interaction1 = interaction1, initialValue = initialValue)
}

# A group with the network "friendship" (one wave per observation, or none),
# the continuous variable "height" (actors x observations, NA where missing)
# and the constant covariate "age"; the model of the frames.
local_continuous_study <- function(height, frames, waves = NULL, age = NULL,
                                   env = parent.frame()) {
  groups <- if (is.null(waves)) {
    local_groups(ncol(height), list(actor_sets(actors = nrow(height))), env = env)
  } else {
    local_network_groups(list(waves), env = env)
  }
  lv("Continuous", groups, list(list(continuous_variable("height", height))))
  if (!is.null(age)) {
    lv("ConstantCovariates", groups, list(list(constant_covariate("age", age))))
  }
  model <- local_model(groups, frames, env = env)
  list(groups = groups, model = model$model, frames = model$frames,
       theta = initial_theta(frames))
}

# The mean and variance of the end values of one interval dt (or a whole
# period of intervals, whose composition is exact) of the process with
# feedback a, Wiener parameter g and scale s, from start values z0 and the
# weighted sum u of the other effects.
discretised <- function(z0, u, a, g, s, dt = 1) {
  A <- exp(a * s * dt)
  list(mean = A * z0 + (A - 1) / a * u, var = g^2 * (A^2 - 1) / (2 * a))
}

test_that("end values have the exact Gaussian distribution of the discretised process", {
  withr::local_seed(41)
  n <- 40
  reps <- 150
  a <- -0.6
  beta <- 0.9
  g <- 1.2
  s <- 1.5
  waves <- lapply(1:2, function(i) random_wave(n, missing = 0, structural = 0))
  height <- cbind(rnorm(n, 0, 2), rnorm(n))
  frames <- list(rbind(rate_rows(1, initialValue = 4), effects_frame("density", initialValue = -1)),
                 rbind(scale_rows(1, initialValue = s),
                       continuous_rows(c("feedback", "intercept", "wiener"),
                                       c("height", "", "height"), c(a, beta, g))))
  study <- local_continuous_study(height, frames, waves = waves)
  expected <- discretised(height[, 1], beta, a, g, s)
  u <- unlist(lapply(seq_len(reps), function(r) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            returnDeps = 1L)
    end <- result[[6]][[1]][[2]][[1]]
    expect_type(end, "double")
    expect_length(end, n)
    # The network moved meanwhile, over many intervals.
    expect_gt(nrow(result[[6]][[1]][[1]][[1]]), 0)
    (end - expected$mean) / sqrt(expected$var)
  }))
  N <- length(u)
  expect_lt(z_score(mean(u), 0, 1 / sqrt(N)), 4)
  expect_lt(z_score(var(u), 1, sqrt(2 / N)), 4)
  expect_gt(ks.test(u, "pnorm")$p.value, 0.001)
})

test_that("scores of a period without rates are derivatives of the log transition density", {
  withr::local_seed(42)
  n <- 8
  theta <- c(s = 1.3, a = -0.8, intercept = 0.4, age = -0.5, g = 0.9)
  height <- cbind(rnorm(n), rnorm(n))
  age <- seq(-1, 1, length.out = n)
  frames <- list(rbind(scale_rows(1, initialValue = theta[["s"]]),
                       continuous_rows(c("feedback", "intercept", "effFrom", "wiener"),
                                       c("height", "", "age", "height"), theta[-1])))
  study <- local_continuous_study(height, frames, age = age)
  result <- forward_model(study$groups, study$model, study$frames, study$theta, scores = 1L,
                          returnDeps = 1L)
  end <- result[[6]][[1]][[1]][[1]]
  log_density <- function(th) {
    d <- discretised(height[, 1], th[["intercept"]] + th[["age"]] * age, th[["a"]],
                     th[["g"]], th[["s"]])
    sum(dnorm(end, d$mean, sqrt(d$var), log = TRUE))
  }
  numeric_score <- vapply(names(theta), function(k) {
    h <- 1e-6
    up <- theta
    down <- theta
    up[k] <- up[k] + h
    down[k] <- down[k] - h
    (log_density(up) - log_density(down)) / (2 * h)
  }, 1)
  expect_equal(as.vector(result[[2]]), unname(numeric_score), tolerance = 1e-6)
  # The statistics of the same period: the target-like sums of the end values.
  expect_equal(as.vector(result[[1]]),
               c(sum((end - height[, 1])^2), sum(height[, 1] * end), sum(end),
                 sum(age * end), sum((end - height[, 1])^2)))
})

# The statistics of the continuous effects in period p, from the observed
# start (values and network less the ties missing at either end) and the
# end values z1; actors missing at either end add nothing.
continuous_statistics <- function(height, waves, age, p, z1 = height[, p + 1]) {
  keep <- !is.na(height[, p]) & !is.na(height[, p + 1])
  z0 <- height[, p]
  z0[is.na(z0)] <- 0
  x <- ifelse(keep, z1, 0)
  L <- period_networks(waves[[p]], waves[[p + 1]])$L
  out <- rowSums(L)
  ins <- colSums(L)
  rec <- rowSums(L * t(L))
  centred <- z0 - mean(apply(height, 2, mean, na.rm = TRUE))
  alters <- function(f) vapply(seq_along(x), function(i) {
    j <- which(L[i, ] != 0)
    if (length(j) == 0) 0 else f(i, j)
  }, 1)
  terms <- list(
    intercept = x,
    feedback = z0 * x,
    wiener = (x - z0)^2,
    effFrom = age * x,
    indeg = ins * x,
    indegSqrt = sqrt(ins) * x,
    outdeg = out * x,
    outdegSqrt = sqrt(out) * x,
    outInBalance = ifelse(out + ins > 0, (out - ins) / (out + ins), 0) * x,
    isolateOut = (out == 0) * x,
    avAlt = alters(function(i, j) {
      j <- j[keep[j]]
      if (length(j) == 0) 0 else x[i] * mean(x[j])
    }),
    maxAlt = alters(function(i, j) max(centred[j])) * x,
    minAlt = alters(function(i, j) min(centred[j])) * x,
    recipDeg = sqrt(rec) * x,
    nonrecipDeg = sqrt(out - rec) * x)
  vapply(terms, function(t) sum(t[keep]), 1)
}

continuous_effect_names <- c("intercept", "feedback", "wiener", "effFrom", "indeg",
                             "indegSqrt", "outdeg", "outdegSqrt", "outInBalance",
                             "isolateOut", "avAlt", "maxAlt", "minAlt", "recipDeg",
                             "nonrecipDeg")
continuous_interactions <- c("", "height", "height", "age", rep("friendship", 11))

test_that("target statistics of continuous effects equal plain R algebra", {
  withr::local_seed(43)
  n <- 9
  waves <- lapply(1:3, function(i) random_wave(n, density = 0.4))
  height <- matrix(round(rnorm(3 * n), 2), n, 3)
  height[c(2, 13, 25)] <- NA
  age <- rnorm(n)
  frames <- list(rate_rows(1:2),
                 rbind(scale_rows(1:2),
                       continuous_rows(continuous_effect_names, continuous_interactions)))
  study <- local_continuous_study(height, frames, waves = waves, age = age)
  observed <- targets(study$groups, study$model, study$frames)
  rows <- 5:nrow(observed)
  expect_equal(observed[rows, ],
               sapply(1:2, function(p) continuous_statistics(height, waves, age, p)),
               ignore_attr = TRUE)
})

test_that("a network and a continuous variable co-evolve with statistics and scores", {
  withr::local_seed(44)
  n <- 10
  waves <- lapply(1:2, function(i) random_wave(n, density = 0.3))
  height <- cbind(rnorm(n), rnorm(n))
  height[3, 2] <- NA
  age <- rnorm(n)
  frames <- list(rbind(rate_rows(1, initialValue = 3),
                       effects_frame(c("density", "recip"), initialValue = c(-1, 0.5))),
                 rbind(scale_rows(1, initialValue = 0.8),
                       continuous_rows(continuous_effect_names, continuous_interactions,
                                       c(-0.5, 0.3, 1.1, 0.2, rep(0.05, 11)))))
  study <- local_continuous_study(height, frames, waves = waves, age = age)
  for (r in 1:3) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            scores = 1L, returnDeps = 1L)
    end <- result[[6]][[1]][[2]][[1]]
    expect_type(end, "double")
    expect_true(all(is.finite(end)))
    # Statistics of the simulated end values, on the observed start.
    expect_equal(result[[1]][5:19, 1], continuous_statistics(height, waves, age, 1, end),
                 ignore_attr = TRUE)
    keep <- !is.na(height[, 1]) & !is.na(height[, 2])
    expect_equal(result[[1]][4, 1], sum((end - height[, 1])[keep]^2))
    expect_true(all(is.finite(result[[2]])))
    expect_true(all(result[[2]][c(1, 4:8), 1] != 0))
  }
})
