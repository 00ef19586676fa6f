# Builders of effects data frames as the library reads them: one row per
# model term, the 16 columns found by name. The pointer columns "effectPtr",
# "effect1", "effect2" and "effect3" are lists, NULL where unset.

effect_columns <- c("netType", "name", "shortName", "parm", "interaction1",
                    "interaction2", "initialValue", "type", "group", "period",
                    "effectPtr", "rateType", "effect1", "effect2", "effect3",
                    "setting")

# A frame with one row per element of shortName; every other argument is
# recycled to that many rows. netType "behavior" marks a behaviour variable.
effects_frame <- function(shortName, type = "eval", name = "friendship",
                          netType = "oneMode", parm = 0L, interaction1 = "",
                          interaction2 = "", initialValue = 0, group = 1L,
                          period = 1L, rateType = "", setting = "") {
  n <- length(shortName)
  col <- function(x) rep_len(x, n)
  frame <- data.frame(netType = col(netType), name = col(name),
                      shortName = shortName, parm = col(as.integer(parm)),
                      interaction1 = col(interaction1),
                      interaction2 = col(interaction2),
                      initialValue = col(as.double(initialValue)),
                      type = col(type), group = col(as.integer(group)),
                      period = col(as.integer(period)),
                      rateType = col(rateType), setting = col(setting),
                      stringsAsFactors = FALSE)
  for (pointers in c("effectPtr", "effect1", "effect2", "effect3")) {
    frame[[pointers]] <- vector("list", n)
  }
  frame[effect_columns]
}

# The basic-rate rows of a variable, one per element of period (or, with a
# setting name, the rate rows of that setting).
rate_rows <- function(period, initialValue = 1, name = "friendship",
                      netType = "oneMode", group = 1L, setting = "") {
  effects_frame(rep("Rate", length(period)), type = "rate", name = name,
                netType = netType, initialValue = initialValue, group = group,
                period = period, setting = setting)
}

# The scale rows of a continuous variable, one per period over all groups.
scale_rows <- function(period, initialValue = 1, name = "height") {
  effects_frame(rep("scale", length(period)), type = "rate", name = name,
                netType = "continuous", initialValue = initialValue,
                period = period)
}

# A frame of user-defined interactions of a variable; effect1, effect2 and
# effect3 are lists of effect pointers (effect3 NULL for two-way ones).
interaction_frame <- function(shortName, effect1, effect2, effect3 = NULL,
                              type = "eval", name = "friendship",
                              initialValue = 0) {
  frame <- effects_frame(shortName, type = type, name = name,
                         initialValue = initialValue)
  frame$effect1 <- effect1
  frame$effect2 <- effect2
  if (!is.null(effect3)) {
    frame$effect3 <- effect3
  }
  frame
}

# The frame with the pointers that effects or interactionEffects returned
# for it, as the R side keeps them for later calls.
with_pointers <- function(frame, pointers) {
  frame$effectPtr <- pointers
  frame
}

# Whether an external pointer has a null address (the pointers of rate and
# scale rows); identical() compares the addresses of external pointers.
is_null_pointer <- function(pointer) {
  inherits(pointer, "externalptr") && identical(pointer, new("externalptr"))
}

# The result of effects for the frames; its model is deleted when the
# calling test ends (before the groups made earlier in the test).
local_effects <- function(groups, frames, env = parent.frame()) {
  result <- lv("effects", groups, frames)
  withr::defer(lv("deleteModel", result[[1]][[1]]), envir = env)
  result
}

# A small study: two groups of 3 and 2 observations (3 periods in all) with
# the network "friendship" (no ties) and the behaviour variable "smoke"
# among 4 actors. The groups are deleted when the calling test ends.
local_study <- function(env = parent.frame()) {
  groups <- local_groups(c(3, 2), list(actor_sets(actors = 4), actor_sets(actors = 4)),
                         env = env)
  empty <- net_observation()
  lv("OneMode", groups, list(
    list(one_mode_network("friendship", list(empty, empty, empty))),
    list(one_mode_network("friendship", list(empty, empty)))))
  values <- function(observations) {
    matrix(rep_len(c(1L, 2L, 3L, 2L, 1L), 4 * observations), 4, observations)
  }
  lv("Behavior", groups, list(list(behaviour_variable("smoke", values(3))),
                              list(behaviour_variable("smoke", values(2)))))
  groups
}
