# OneMode and Bipartite: reading observed networks and setting descriptions.

ring <- function(n) {
  m <- matrix(0L, n, n)
  for (i in seq_len(n)) m[i, i %% n + 1] <- 1L
  m
}

test_that("OneMode and Bipartite read well-formed networks of every group", {
  groups <- local_groups(c(3, 2), list(actor_sets(actors = 4, clubs = 2), actor_sets(actors = 3)))
  empty <- net_observation()
  withna <- ring(4)
  withna[2, 4] <- NA
  friends <- one_mode_network("friends", list(ring(4), withna, empty), uponly = c(TRUE, FALSE),
                              downonly = c(FALSE, TRUE))
  advice <- one_mode_network("advice", list(net_observation(list(c(1, 2, 1))), empty))
  expect_null(lv("OneMode", groups, list(list(friends), list(advice))))

  member <- bipartite_network("member", list(matrix(c(1L, 0L, 0L, 1L, 1L, 1L, 0L, 0L), 4), empty,
                              empty), node_set = c("actors", "clubs"))
  expect_null(lv("Bipartite", groups, list(list(member), list())))
  # Lists without networks are accepted as well.
  expect_null(lv("OneMode", groups, list(list(), list())))
})

test_that("the group routines want one element per group", {
  for (routine in c("OneMode", "Bipartite")) {
    symbol <- get(routine, envir = asNamespace("Lindvar"))
    expect_s3_class(symbol, "NativeSymbolInfo")
    expect_identical(symbol$numParameters, 2L)
  }
  groups <- local_groups(2, list(actor_sets(actors = 3)))
  net <- one_mode_network("friends", list(ring(3), ring(3)))
  for (routine in c("OneMode", "Bipartite")) {
    expect_error(lv(routine, groups, list()), "wrong number of groups", fixed = TRUE)
    expect_error(lv(routine, groups, list(list(net), list(net))), "wrong number of groups",
                 fixed = TRUE)
  }
  empty <- local_groups(integer(0), list())
  expect_null(lv("OneMode", empty, list()))
  expect_null(lv("Bipartite", empty, list()))
})

test_that("settings are echoed one line each, with empty fields printed empty", {
  groups <- local_groups(2, list(actor_sets(actors = 4)))
  net <- one_mode_network("friends", list(ring(4), ring(4)), settings = basic_settings())
  expect_output(lv("OneMode", groups, list(list(net))),
                "^universal universal  \nprimary primary  $")

  net <- one_mode_network("talk", list(ring(4), ring(4)), settings = list(
    setting_info("u", "universal", only = "up"),
    setting_info("p", "primary", only = "down"),
    setting_info("d", "dyadic", covar = "near", only = "upward")))
  expect_identical(capture.output(invisible(lv("OneMode", groups, list(list(net))))),
                   c("u universal  up", "p primary  down", "d dyadic near upward"))

  # Unknown fields are ignored; absent ones are empty.
  net <- one_mode_network("chat", list(ring(4), ring(4)), settings = list(
    list(id = "u", type = "universal", comment = "ignored"), list(type = "primary", id = "p")))
  expect_output(lv("OneMode", groups, list(list(net))), "^u universal  \np primary  $")
})

test_that("NULL or empty settingsinfo means no settings and no echo", {
  groups <- local_groups(2, list(actor_sets(actors = 3)))
  for (settings in list(NULL, list())) {
    net <- one_mode_network("friends", list(ring(3), ring(3)), settings = settings)
    expect_silent(lv("OneMode", groups, list(list(net))))
  }
})

test_that("settings in the wrong order are refused after the echo of those accepted", {
  groups <- local_groups(2, list(actor_sets(actors = 3)))
  cases <- list(
    list(settings = list(setting_info("only", "universal")),
         echo = "^only universal  $", error = "if setting are present use universal and primary"),
    list(settings = list(setting_info("d", "dyadic", "near")),
         echo = "^d dyadic near $", error = "if setting are present use universal and primary"),
    list(settings = rev(basic_settings()),
         echo = "^primary primary  \nuniversal universal  $",
         error = "first setting should be type=universal"),
    list(settings = list(setting_info("u", "universal"), setting_info("d", "dyadic")),
         echo = "^u universal  \nd dyadic  $", error = "second setting should be type=primary"),
    list(settings = c(basic_settings(), list(setting_info("", "dyadic"))),
         echo = "^universal universal  \nprimary primary  $",
         error = "settings id should not be empty"),
    list(settings = list(setting_info("u", "universal"), list(id = "p")),
         echo = "^u universal  $", error = "settings type should not be empty"),
    list(settings = list(list(id = character(0), type = "universal")),
         echo = NA, error = "settings id should not be empty")
  )
  for (case in cases) {
    net <- one_mode_network("friends", list(ring(3), ring(3)), settings = case$settings)
    expect_output(
      expect_error(lv("OneMode", groups, list(list(net))), case$error, fixed = TRUE),
      case$echo)
  }
})

test_that("a wrong number of observations is refused with the routine's message", {
  groups <- local_groups(3, list(actor_sets(actors = 3, b = 2)))
  expect_error(lv("OneMode", groups, list(list(one_mode_network("f", list(ring(3), ring(3)))))),
               "^wrong number of observations for one-mode network$")
  obs <- net_observation()
  expect_error(lv("Bipartite", groups, list(list(
    bipartite_network("m", list(obs, obs, obs, obs), node_set = c("actors", "b"))))),
    "^wrong number of observations in bipartite$")
})

test_that("0-column matrices and one-observation networks read without entries", {
  groups <- local_groups(1, list(actor_sets(actors = 3, b = 2)))
  # One observation: no periods, so no flags are read.
  net <- one_mode_network("f", list(net_observation()), uponly = logical(0),
                          downonly = logical(0))
  expect_null(lv("OneMode", groups, list(list(net))))
  net <- bipartite_network("m", list(net_observation()), node_set = c("actors", "b"),
                           uponly = logical(0), downonly = logical(0))
  expect_null(lv("Bipartite", groups, list(list(net))))
})

test_that("actor sets that the group does not have are refused", {
  groups <- local_groups(2, list(actor_sets(actors = 3, b = 2)))
  obs <- list(net_observation(), net_observation())
  expect_error(lv("OneMode", groups, list(list(one_mode_network("f", obs, node_set = "pupils")))),
               "OneMode: network \"f\": \"nodeSet\" names the actor set \"pupils\", which the group does not have",
               fixed = TRUE)
  expect_error(lv("Bipartite", groups, list(list(
    bipartite_network("m", obs, node_set = c("actors", "clubs"))))),
    "Bipartite: network \"m\": \"nodeSet\" names the actor set \"clubs\"", fixed = TRUE)
  net <- bipartite_network("m", obs, node_set = c("actors", "b"))
  attr(net, "nodeSet") <- "actors"
  expect_error(lv("Bipartite", groups, list(list(net))),
               "Bipartite: network \"m\": \"nodeSet\": expected at least 2 element(s), found 1",
               fixed = TRUE)
})

test_that("ego or alter outside the actor set is refused in every matrix", {
  groups <- local_groups(2, list(actor_sets(actors = 3, b = 2)))
  ok <- net_observation()
  one_mode_cases <- list(
    list(net_observation(list(c(1, 2, 1), c(4, 1, 1))),
         "OneMode: network \"f\", observation 2, ties, entry 2, ego: the actor 4 is not in the range [1,3]"),
    list(net_observation(missing = list(c(1, 0, 1))),
         "OneMode: network \"f\", observation 2, missing ties, entry 1, alter: the actor 0 is not in the range [1,3]"),
    list(net_observation(structural = list(c(NA, 1, 1))),
         "OneMode: network \"f\", observation 2, structural ties, entry 1, ego: NA is not allowed"),
    list(net_observation(list(c(1, 2, NA))),
         "OneMode: network \"f\", observation 2, ties, entry 1: NA is not allowed as value")
  )
  for (case in one_mode_cases) {
    net <- one_mode_network("f", list(ok, case[[1]]))
    expect_error(lv("OneMode", groups, list(list(net))), case[[2]], fixed = TRUE)
  }
  # Receivers are checked against the receiver set: actor 3 is a sender only.
  net <- bipartite_network("m", list(net_observation(list(c(3, 3, 1))), ok),
                           node_set = c("actors", "b"))
  expect_error(lv("Bipartite", groups, list(list(net))),
               "Bipartite: network \"m\", observation 1, ties, entry 1, alter: the actor 3 is not in the range [1,2]",
               fixed = TRUE)
})

test_that("a diagonal entry of a one-mode network is refused unless its value is 0", {
  groups <- local_groups(2, list(actor_sets(actors = 3, b = 3)))
  ok <- net_observation()
  for (kind in 1:3) {
    obs <- ok
    obs[[kind]] <- edge_matrix(list(c(1, 2, 1), c(2, 2, 1)))
    net <- one_mode_network("f", list(obs, ok))
    what <- c("ties", "missing ties", "structural ties")[kind]
    expect_error(lv("OneMode", groups, list(list(net))),
                 paste0("OneMode: network \"f\", observation 1, ", what,
                        ", entry 2: ego and alter are both actor 2, but the network has no loops"),
                 fixed = TRUE)
  }
  obs <- net_observation(list(c(2, 2, 0)), list(c(3, 3, 0)), list(c(1, 1, 0)))
  expect_null(lv("OneMode", groups, list(list(one_mode_network("f", list(obs, ok))))))
  # Two-mode networks have distinct sets: ego = alter is an ordinary tie.
  net <- bipartite_network("m", list(net_observation(list(c(2, 2, 1))), ok),
                           node_set = c("actors", "b"))
  expect_null(lv("Bipartite", groups, list(list(net))))
})

test_that("uponly and downonly need one flag per period", {
  groups <- local_groups(3, list(actor_sets(actors = 3, b = 2)))
  obs <- list(ring(3), ring(3), ring(3))
  net <- one_mode_network("f", obs)
  attr(net, "uponly") <- TRUE
  expect_error(lv("OneMode", groups, list(list(net))),
               "OneMode: network \"f\": \"uponly\": expected at least 2 element(s), found 1",
               fixed = TRUE)
  net <- bipartite_network("m", lapply(1:3, function(i) net_observation()),
                           node_set = c("actors", "b"))
  attr(net, "downonly") <- NULL
  expect_error(lv("Bipartite", groups, list(list(net))),
               "Bipartite: network \"m\": the attribute \"downonly\" is missing", fixed = TRUE)
  net <- one_mode_network("f", obs, uponly = c(NA, TRUE))
  expect_error(lv("OneMode", groups, list(list(net))),
               "OneMode: network \"f\": \"uponly\": NA is not allowed", fixed = TRUE)
})

test_that("malformed network objects raise R errors before they are read", {
  groups <- local_groups(2, list(actor_sets(actors = 3)))
  good <- function() one_mode_network("f", list(ring(3), ring(3)))
  cases <- list(
    list(function(x) { attr(x, "name") <- NULL; x },
         "OneMode: network 1: the attribute \"name\" is missing"),
    list(function(x) { attr(x, "symmetric") <- "yes"; x },
         "OneMode: network \"f\": \"symmetric\": expected a logical value"),
    list(function(x) { attr(x, "balmean") <- NULL; x },
         "OneMode: network \"f\": the attribute \"balmean\" is missing"),
    list(function(x) { attr(x, "settingsinfo") <- "universal"; x },
         "OneMode: network \"f\": \"settingsinfo\": expected a list"),
    list(function(x) { attr(x, "settingsinfo") <- list("universal"); x },
         "OneMode: network \"f\": \"settingsinfo\" element 1: expected a list"),
    list(function(x) { x[[2]] <- x[[2]][1:2]; x },
         "OneMode: network \"f\", observation 2: expected at least 3 element(s)"),
    list(function(x) { x[[1]][[1]] <- matrix(c(1, 2, 1), 3); x },
         "OneMode: network \"f\", observation 1, ties: expected a matrix of type integer"),
    list(function(x) { x[[1]][[3]] <- matrix(1L, 2, 2); x },
         "OneMode: network \"f\", observation 1, structural ties: expected a matrix with 3 rows")
  )
  for (case in cases) {
    expect_error(lv("OneMode", groups, list(list(case[[1]](good())))), case[[2]], fixed = TRUE)
  }
  expect_error(lv("OneMode", groups, list("f")), "OneMode: the networks of a group: expected a list",
               fixed = TRUE)
})
