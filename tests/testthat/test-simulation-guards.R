# Simulated periods checked against results derived by hand: the ministep
# counts of two network variables, the generator state that a given
# randomSeed stands for, the actors and alters open under composition change
# with structural ties, and the scores of in-degree and reciprocal-degree
# rate effects of a fixed chain.

# One group of n actors and one period with one one-mode network per element
# of waves (named lists of two adjacency waves as random_wave makes them).
# The networks named in frozen are up-only and down-only: none of their ties
# can change. The model of the frames is deleted when the calling test ends.
local_networks_study <- function(n, waves, frames, frozen = character(0),
                                 env = parent.frame()) {
  groups <- local_groups(2, list(actor_sets(actors = n)), env = env)
  lv("OneMode", groups, list(lapply(names(waves), function(name) {
    fixed <- name %in% frozen
    one_mode_network(name, lapply(waves[[name]], wave_observation), uponly = fixed,
                     downonly = fixed)
  })))
  model <- local_model(groups, frames, env = env)
  list(groups = groups, model = model$model, frames = model$frames,
       theta = initial_theta(frames))
}

# One field of every ministep list of a chain.
chain_field <- function(chain, i, type = 0) vapply(chain, `[[`, type, i)

test_that("two networks of different rates each make a Poisson number of ministeps", {
  withr::local_seed(31)
  n <- 6
  rates <- c(friendship = 1, advice = 3)
  reps <- 400
  waves <- lapply(rates, function(r) lapply(1:2, function(i) random_wave(n, missing = 0,
                                                                      structural = 0)))
  frames <- lapply(names(rates), function(name) {
    rbind(rate_rows(1, initialValue = rates[[name]], name = name),
          effects_frame("density", name = name))
  })
  study <- local_networks_study(n, waves, frames)
  total <- n * sum(rates)
  counts <- matrix(0, reps, 2)
  for (r in seq_len(reps)) {
    result <- forward_model(study$groups, study$model, study$frames, study$theta,
                            scores = 1L, returnChains = 1L)
    chain <- result[[7]][[1]][[1]]
    variable <- chain_field(chain, 2, 0L) + 1L
    counts[r, ] <- tabulate(variable, 2)
    if (r <= 20) {
      # The step's rate is the grand total; the variable and the actor are
      # chosen together with probability rho_v / total; with density 0 each
      # of the n options of a ministep has probability 1/n.
      expect_equal(chain_field(chain, 7), rep(1 / total, length(chain)))
      expect_equal(chain_field(chain, 8), log(rates[variable] / total), ignore_attr = TRUE)
      expect_equal(chain_field(chain, 9), rep(-log(n), length(chain)))
      # Each variable's basic-rate score is k / rho - n over its own count.
      expect_equal(result[[2]][c(1, 3), 1], counts[r, ] / rates - n, ignore_attr = TRUE)
    }
  }
  # A Poisson count of mean mu has variance mu; the sample variance has
  # variance about (mu + 2 mu^2) / reps.
  for (v in 1:2) {
    mu <- n * rates[[v]]
    label <- names(rates)[v]
    expect_lt(z_score(mean(counts[, v]), mu, sqrt(mu / reps)), 4, label = label)
    expect_lt(z_score(var(counts[, v]), mu, sqrt((mu + 2 * mu^2) / reps)), 4, label = label)
  }
  expect_lt(z_score(mean(rowSums(counts)), total, sqrt(total / reps)), 4)
  expect_lt(abs(cor(counts[, 1], counts[, 2])), 4 / sqrt(reps))
})

test_that("a given randomSeed is the run from that .Random.seed after one uniform draw", {
  withr::local_seed(32)
  study <- local_forward_study(list(lapply(1:2, function(i) random_wave(6))))
  run <- function(...) {
    forward_model(study$groups, study$model, study$frames, study$theta, scores = 1L,
                  returnDeps = 1L, returnChains = 1L, returnLoglik = 1L, ...)
  }
  for (kind in c("Mersenne-Twister", "L'Ecuyer-CMRG")) {
    seed <- withr::with_seed(99, .Random.seed, .rng_kind = kind)
    # Whatever the generator held before, the given seed decides the run.
    set.seed(1)
    given <- run(randomSeed = seed)
    assign(".Random.seed", seed, envir = globalenv())
    runif(1)
    plain <- run()
    expect_gt(length(plain[[7]][[1]][[1]]), 0)
    expect_identical(given[-5], plain[-5], label = kind)
    # Element 5 is the generator state after the run.
    expect_identical(given[[5]], get(".Random.seed", envir = globalenv()), label = kind)
  }
})

# Composition change with structural ties: 5 actors, two periods, density
# only. In period 1 actor 5 is inactive until it joins at 0.5, and every tie
# to it is structural; in period 2 actor 4 leaves at 0.5. An actor acts only
# while some active receiver other than itself is not structural for it, so
# the actors able to act before and after each event are (worked out by hand
# from the structural ties below):
#   period 1: actor 1 never (all its ties are structural); actor 3 has one
#             free alter (4) of the three active ones: {2, 3, 4}, then {2, 3, 4, 5}
#   period 2: actor 2 never; actor 1 keeps one free alter (5) after actor 4
#             leaves: {1, 3, 4, 5}, then {1, 3, 5}
composition_fixture <- function() {
  n <- 5
  # The tie 3 -> 5 is structural in period 1, towards an actor not yet there.
  x <- matrix(0, n, n)
  x[cbind(c(2, 4, 5, 3), c(3, 1, 2, 5))] <- 1
  s1 <- matrix(FALSE, n, n)
  s1[cbind(c(1:4, 1, 1, 1, 3, 3, 5), c(rep(5, 4), 2, 3, 4, 1, 2, 1))] <- TRUE
  s2 <- matrix(FALSE, n, n)
  s2[cbind(c(1, 1, 1, 2, 2, 2, 2, 5), c(2, 3, 4, 1, 3, 4, 5, 1))] <- TRUE
  activity <- matrix(TRUE, n, 3)
  activity[5, 1] <- FALSE
  activity[4, 3] <- FALSE
  list(n = n, starts = list(x, x), structural = list(s1, s2), activity = activity,
       events = list(list(actor = 5, join = TRUE), list(actor = 4, join = FALSE)),
       able = list(list(2:4, 2:5), list(c(1, 3, 4, 5), c(1, 3, 5))))
}

# The network after a composition change: a joiner gets its observed ties
# with active actors back, a leaver loses all its ties.
apply_event <- function(x, start, active, event) {
  a <- event$actor
  if (event$join) {
    x[a, active] <- start[a, active]
    x[active, a] <- start[active, a]
  } else {
    x[a, ] <- 0
    x[, a] <- 0
  }
  x
}

test_that("composition change keeps structural tie counts, open alters and probabilities", {
  withr::local_seed(33)
  fixture <- composition_fixture()
  n <- fixture$n
  lambda <- 3
  beta <- -0.5
  observations <- c(Map(adjacency_observation, fixture$starts, fixture$structural),
                    list(adjacency_observation(fixture$starts[[2]])))
  groups <- local_groups(3, list(actor_sets(actors = n)))
  lv("OneMode", groups, list(list(one_mode_network("friendship", observations))))
  lv("ExogEvent", groups, list(list(composition_change(
    "actors", fixture$activity, type = c(1, 2), period = 1:2, actor = c(5, 4),
    time = c(0.5, 0.5)))))
  frames <- list(rbind(rate_rows(1:2, initialValue = lambda),
                       effects_frame("density", initialValue = beta)))
  model <- local_model(groups, frames)
  steps <- matrix(0, 2, 2)
  for (replicate in 1:4) {
    result <- forward_model(groups, model$model, model$frames, initial_theta(frames),
                            returnDeps = 1L, returnChains = 1L)
    for (p in 1:2) {
      start <- fixture$starts[[p]]
      S <- fixture$structural[[p]]
      able <- fixture$able[[p]]
      event <- fixture$events[[p]]
      active <- fixture$activity[, p]
      x <- start
      phase <- 1
      for (step in result[[7]][[1]][[p]]) {
        ego <- step[[4]] + 1
        alter <- step[[5]] + 1
        # Every able actor has rate lambda: the step's reciprocal rate
        # tells how many could act, and so on which side of the event it lies.
        count <- round(1 / (lambda * step[[7]]))
        if (phase == 1 && count == length(able[[2]])) {
          phase <- 2
          active[event$actor] <- event$join
          x <- apply_event(x, start, active, event)
        }
        label <- sprintf("period %d, phase %d, ego %d, alter %d", p, phase, ego, alter)
        expect_equal(count, length(able[[phase]]), label = label)
        expect_equal(step[[8]], -log(count), label = label)
        expect_true(ego %in% able[[phase]], label = label)
        # Open: every other actor whose tie is not structural, and to whom a
        # new tie goes only while it is active. Density values are beta for a
        # new tie, -beta for dropping one and 0 for no change.
        open <- setdiff(which(!S[ego, ] & (x[ego, ] == 1 | active)), ego)
        expect_true(alter == ego || alter %in% open, label = label)
        weights <- exp(ifelse(x[ego, open] == 1, -beta, beta))
        chosen <- if (alter == ego) 1 else weights[open == alter]
        expect_equal(step[[9]], log(chosen / (1 + sum(weights))), label = label)
        if (alter != ego) x[ego, alter] <- 1 - x[ego, alter]
        steps[p, phase] <- steps[p, phase] + 1
      }
      if (phase == 1) {
        active[event$actor] <- event$join
        x <- apply_event(x, start, active, event)
      }
      # Actors inactive at the end get their observed ties back.
      for (a in which(!active)) {
        x[a, ] <- start[a, ]
        x[, a] <- start[, a]
      }
      expect_identical(edge_adjacency(result[[6]][[1]][[1]][[p]], n), x,
                       label = sprintf("network at the end of period %d", p))
    }
  }
  # Both sides of both events were seen.
  expect_true(all(steps > 0), label = paste(steps, collapse = " "))
})

test_that("scores of in-degree and reciprocal-degree rate effects have their closed form", {
  withr::local_seed(34)
  n <- 7
  rho <- 2
  effects <- c("inRate", "inRateInv", "inRateLog", "recipRate", "recipRateInv",
               "recipRateLog")
  gamma <- c(0.2, -0.5, 0.3, 0.15, -0.3, 0.2)
  degree_values <- function(A) {
    inDegree <- colSums(A)
    reciprocal <- rowSums(A * t(A))
    cbind(inDegree, 1 / (inDegree + 1), log(inDegree + 1),
          reciprocal, 1 / (reciprocal + 1), log(reciprocal + 1))
  }
  # The degrees are read in a network whose ties cannot change in the
  # period, so every actor's rate is constant over the period.
  cases <- list(list(label = "degrees of another network", interaction = "advice",
                     frozen = "advice"),
                list(label = "degrees of its own network", interaction = "",
                     frozen = "friendship"))
  for (case in cases) {
    waves <- list(friendship = lapply(1:2, function(i) random_wave(n, missing = 0,
                                                                   structural = 0)))
    waves$advice <- rep(list(random_wave(n, density = 0.45, missing = 0, structural = 0)), 2)
    waves[[case$frozen]][[2]] <- waves[[case$frozen]][[1]]
    X <- degree_values(waves[[case$frozen]][[1]]$x)
    expect_true(all(apply(X, 2, function(v) length(unique(v)) > 1)), label = case$label)
    frames <- list(rbind(rate_rows(1, initialValue = rho),
                         effects_frame(effects, type = "rate", rateType = "structural",
                                       interaction1 = case$interaction, initialValue = gamma),
                         effects_frame(c("density", "recip"), initialValue = c(-0.8, 0.5))),
                   rbind(rate_rows(1, initialValue = 1, name = "advice"),
                         effects_frame("density", name = "advice", initialValue = -0.5)))
    study <- local_networks_study(n, waves, frames, frozen = case$frozen)
    rates <- rho * exp(drop(X %*% gamma))
    total <- sum(rates) + n
    for (replicate in 1:3) {
      result <- forward_model(study$groups, study$model, study$frames, study$theta,
                              scores = 1L, returnChains = 1L)
      chain <- result[[7]][[1]][[1]]
      own <- chain_field(chain, 2, 0L) == 0L
      egos <- chain_field(chain, 4, 0L)[own] + 1
      expect_gt(length(egos), 5, label = case$label)
      expect_equal(chain_field(chain, 7), rep(1 / total, length(chain)), label = case$label)
      expect_equal(chain_field(chain, 8)[own], log(rates[egos] / total), label = case$label)
      # Over unit time: the jumps of the chosen actors less the time
      # integral of the total rate's derivative.
      expected <- c(length(egos) / rho - sum(rates) / rho,
                    colSums(X[egos, , drop = FALSE]) - colSums(X * rates))
      expect_equal(result[[2]][1:7, 1], expected, ignore_attr = TRUE, label = case$label)
    }
  }
})
