# getTargets and forwardModel of the effects of an actor's settings, with the
# primary settings recomputed from adjacency matrices in R.

# The primary setting of every actor: the actors within two steps of it when
# tie direction is ignored, itself excluded.
primary_setting <- function(X) {
  U <- (X + t(X)) > 0
  P <- U | (U %*% U) > 0
  diag(P) <- FALSE
  P
}

# The statistic of each setting effect for a period: C the current (cleaned)
# network, P0 the primary setting of the observed start network (also the
# settings network that the statistics see, as other networks are seen at the
# start of the period), X0 that network; mood the changing covariate's values
# of the period.
setting_statistics <- list(
  settingSizeAct = function(C, P0, mood, X0) sum(rowSums(P0)),
  settingOppActSqrtD = function(C, P0, mood, X0) {
    s <- rowSums(P0) - rowSums(C)
    sum(sqrt(s[s > 0]))
  },
  settingSizeActLog = function(C, P0, mood, X0) {
    s <- rowSums(P0)
    sum(log(s[s > 0]))
  },
  primDegActDiff = function(C, P0, mood, X0) {
    rowSums(C) %*% (rowSums(P0) - rowSums(X0) + rowSums(primary_setting(C)) - rowSums(C))
  },
  primDegActSqrt = function(C, P0, mood, X0) sum(rowSums(C) * sqrt(rowSums(P0))),
  primary = function(C, P0, mood, X0) sum(C * P0),
  primCompress = function(C, P0, mood, X0) -sum(C * P0),
  nonPCompress = function(C, P0, mood, X0) -sum(C * !P0),
  avGroupEgoX = function(C, P0, mood, X0) sum(C) * mean(mood, na.rm = TRUE),
  totGroupEgoX = function(C, P0, mood, X0) sum(C) * sum(mood, na.rm = TRUE) *
    length(mood) / sum(!is.na(mood))
)
setting_parms <- c(settingSizeAct = 1L, settingOppActSqrtD = 2L, settingSizeActLog = 0L,
                   primDegActDiff = 2L, primDegActSqrt = 0L, primary = 0L,
                   primCompress = 1L, nonPCompress = 1L, avGroupEgoX = 0L,
                   totGroupEgoX = 0L)

test_that("setting statistics over waves equal their definitions on the primary settings", {
  withr::local_seed(211)
  n <- 10
  waves <- lapply(1:3, function(i) random_wave(n, density = 0.15, structural = 0))
  mood <- matrix(sample(c(-1, 0.5, 2, 3), 2 * n, replace = TRUE), n, 2)
  mood[c(2, 5, 13)] <- NA
  env <- environment()
  expect_output(groups <- local_network_groups(list(waves), settings = basic_settings(),
                                               env = env), "primary primary")
  lv("ChangingCovariates", groups, list(list(changing_covariate("mood", mood))))
  names <- names(setting_statistics)
  frame <- rbind(rate_rows(1:2),
                 effects_frame(names, parm = setting_parms[names],
                               interaction1 = ifelse(grepl("Group", names), "mood", "")))
  model <- local_model(groups, list(frame))
  result <- targets(groups, model$model, model$frames)

  for (p in 1:2) {
    P <- period_networks(waves[[p]], waves[[p + 1]])
    P0 <- primary_setting(P$X0)
    expected <- vapply(names, function(name) {
      as.numeric(setting_statistics[[name]](P$C, P0, mood[, p], P$X0))
    }, 1)
    expect_gt(sum(expected != 0), 8)
    expect_equal(result[-(1:2), p], unname(expected), tolerance = 1e-10)
  }
})

test_that("setting effects refuse a variable without settings, a constant covariate and a bad parameter", {
  withr::local_seed(2)
  waves <- list(list(random_wave(4, missing = 0, structural = 0),
                     random_wave(4, missing = 0, structural = 0)))
  cases <- list(
    list(settings = NULL, row = effects_frame("settingOppAct"),
         message = "Settings network 'primary(friendship)' expected but not found."),
    list(settings = basic_settings(), row = effects_frame("totGroupEgoX", interaction1 = "age"),
         message = "avGroupEgoX effect not meaningful for constant covariate 'age'."),
    list(settings = basic_settings(), row = effects_frame("primCompress", parm = 0L),
         message = "Internal effect parameter should be positive in PrimaryCompressionEffect"))
  for (case in cases) {
    env <- environment()
    capture.output(groups <- local_network_groups(waves, settings = case$settings, env = env))
    lv("ConstantCovariates", groups, list(list(constant_covariate("age", c(1, 2, 2, 5)))))
    expect_output(expect_error({
      model <- local_model(groups, list(rbind(rate_rows(1), case$row)))
      targets(groups, model$model, model$frames)
    }, "Lindvar"), case$message, fixed = TRUE)
  }
})

test_that("a simulation with settings measures its setting effects on the simulated network", {
  withr::local_seed(35)
  n <- 9
  waves <- list(random_wave(n, density = 0.2, missing = 0, structural = 0),
                random_wave(n, density = 0.2, missing = 0, structural = 0))
  env <- environment()
  expect_output(groups <- local_network_groups(list(waves), settings = basic_settings(),
                                               env = env), "primary primary")
  names <- c("primary", "nonPrimary", "primDegActSqrt", "settingOppActD")
  frame <- rbind(rate_rows(1, initialValue = 2),
                 rate_rows(1, initialValue = 1, setting = "universal"),
                 rate_rows(1, initialValue = 3, setting = "primary"),
                 effects_frame(c("density", names), parm = c(0L, 0L, 0L, 0L, 1L),
                               initialValue = c(-1, 0.5, 0, 0.3, 0.1)),
                 effects_frame("settingLogCreationAct", type = "creation", parm = 1L,
                               initialValue = 0.2))
  model <- local_model(groups, list(frame), env = env)
  theta <- initial_theta(list(frame))
  # The statistics see the settings network of the start, as every network
  # but the effect's own.
  P0 <- primary_setting(waves[[1]]$x)
  for (run in 1:5) {
    result <- forward_model(groups, model$model, model$frames, theta, returnDeps = 1L)
    X <- edge_adjacency(result[[6]][[1]][[1]][[1]], n)
    statistics <- result[[1]][, 1]
    expect_gt(statistics[1], 0)
    expect_equal(statistics[-(1:3)],
                 c(sum(X), sum(X * P0), -sum(X * !P0), sum(rowSums(X) * sqrt(rowSums(P0))),
                   sum(pmax(rowSums(P0) - rowSums(X), 0)), sum(rowSums(P0))),
                 tolerance = 1e-10, label = paste("run", run))
  }
})

test_that("a primary setting with a covariate chooses among the partners, the covariate's row and no change", {
  withr::local_seed(122)
  n <- 9
  waves <- list(random_wave(n, density = 0.2, missing = 0, structural = 0),
                random_wave(n, density = 0.2, missing = 0, structural = 0))
  # Rows that reach beyond the primary partners, the ego's own entry included;
  # every ego has another actor in its row, so that no ministep fails.
  W <- matrix(0, n, n)
  W[cbind(c(1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9), c(8, 1, 4, 7, 2, 9, 3, 1, 6, 5, 7))] <- 1
  settings <- list(setting_info("universal", "universal"),
                   setting_info("primary", "primary", covar = "w"))
  env <- environment()
  expect_output(groups <- local_network_groups(list(waves), settings = settings, env = env),
                "primary primary w")
  lv("DyadicCovariates", groups, list(list(dyadic_covariate("w", W))))
  beta <- c(density = -1, primary = 0.6, settingSizeAct = 0.15)
  rate <- 2.5
  # Without universal steps every ministep takes place in the primary setting.
  frame <- rbind(rate_rows(1, initialValue = 1),
                 rate_rows(1, initialValue = 0, setting = "universal"),
                 rate_rows(1, initialValue = rate, setting = "primary"),
                 effects_frame(names(beta), parm = c(0L, 0L, 1L), initialValue = beta))
  model <- local_model(groups, list(frame), env = env)
  theta <- initial_theta(list(frame))
  P0 <- primary_setting(waves[[1]]$x)
  steps <- 0
  for (run in 1:6) {
    result <- forward_model(groups, model$model, model$frames, theta, scores = 1L,
                            returnDeps = 1L, returnChains = 1L)
    X <- waves[[1]]$x
    score <- c(0, 0, 0)
    chain <- result[[7]][[1]][[1]]
    for (step in chain) {
      i <- step[[4]] + 1
      j <- step[[5]] + 1
      P <- primary_setting(X)
      choices <- sort(unique(c(which(P[i, ]), which(W[i, ] != 0), i)))
      expect_true(j %in% choices)
      # Change statistics of toggling each choice; no change has none.
      sign <- 1 - 2 * X[i, choices]
      d <- cbind(sign, sign * P[i, choices], sign * sum(P[i, ]))
      d[choices == i, ] <- 0
      u <- drop(d %*% beta)
      p <- exp(u) / sum(exp(u))
      expect_equal(step[[9]], log(p[choices == j]), tolerance = 1e-12)
      expect_equal(step[[7]], 1 / (n * rate), tolerance = 1e-12)
      score <- score + d[choices == j, ] - drop(p %*% d)
      if (i != j) X[i, j] <- 1 - X[i, j]
    }
    steps <- steps + length(chain)
    expect_equal(edge_adjacency(result[[6]][[1]][[1]][[1]], n), X)
    # The effects' scores, and the primary rate's: the steps over the rate
    # less the waiting time of every actor over the whole period.
    expect_equal(result[[2]][4:6, 1], unname(score), tolerance = 1e-10)
    expect_equal(result[[2]][3, 1], length(chain) / rate - n, tolerance = 1e-10)
    # The statistics see the settings network of the start.
    expect_equal(result[[1]][4:6, 1], c(sum(X), sum(X * P0), sum(rowSums(P0))),
                 tolerance = 1e-10)
  }
  expect_gt(steps, 60)
})
