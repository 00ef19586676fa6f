# effects and interactionEffects: the routine contract. What the model keeps
# (rates, scales, descriptions) is checked by the C++ tests of the routines.

study_frames <- function() {
  list(rbind(rate_rows(c(1, 2), c(2.5, 3.5)),
             rate_rows(1, 4.5, group = 2),
             rate_rows(2, 0.7, setting = "primary"),
             effects_frame(c("density", "recip", "outRate"),
                           type = c("eval", "endow", "rate"),
                           rateType = c("", "", "structural"))),
       rbind(rate_rows(1, 1.5, name = "smoke", netType = "behavior"),
             effects_frame("linear", name = "smoke", netType = "behavior")),
       scale_rows(1:3))
}

test_that("the model routines are registered with their argument counts", {
  for (routine in c("effects", "interactionEffects", "setupModelOptions")) {
    symbol <- get(routine, envir = asNamespace("Lindvar"))
    expect_s3_class(symbol, "NativeSymbolInfo")
  }
  expect_identical(Lindvar:::effects$numParameters, 2L)
  expect_identical(Lindvar:::interactionEffects$numParameters, 2L)
  expect_identical(Lindvar:::setupModelOptions$numParameters, 12L)
})

test_that("effects gives the model and one pointer per row, null for parameter rows", {
  groups <- local_study()
  frames <- study_frames()
  result <- local_effects(groups, frames)
  expect_length(result, 2)
  expect_length(result[[1]], 1)
  expect_true(inherits(result[[1]][[1]], "externalptr"))
  expect_false(is_null_pointer(result[[1]][[1]]))
  expect_identical(lengths(result[[2]]), vapply(frames, nrow, 1L))

  nulls <- lapply(result[[2]], vapply, is_null_pointer, TRUE)
  expect_identical(nulls, list(c(rep(TRUE, 4), rep(FALSE, 3)), c(TRUE, FALSE),
                               rep(TRUE, 3)))
  effect_pointers <- c(result[[2]][[1]][5:7], result[[2]][[2]][2])
  expect_true(all(vapply(effect_pointers, inherits, TRUE, "externalptr")))
  # Every description is a distinct object.
  for (i in seq_along(effect_pointers)) {
    for (j in seq_along(effect_pointers)) {
      expect_identical(identical(effect_pointers[[i]], effect_pointers[[j]]), i == j)
    }
  }

  # Frames without rows and no frames at all are fine.
  empty <- local_effects(groups, list(effects_frame(character(0))))
  expect_identical(empty[[2]], list(list()))
  expect_identical(local_effects(groups, list())[[2]], list())
})

test_that("columns are found by name in any order", {
  groups <- local_study()
  frames <- lapply(study_frames(), function(f) f[rev(names(f))])
  result <- local_effects(groups, frames)
  expect_identical(lapply(result[[2]], vapply, is_null_pointer, TRUE)[[2]], c(TRUE, FALSE))
  # The layout is taken from the first frame.
  frames[[2]] <- study_frames()[[2]]
  expect_error(lv("effects", groups, frames),
               "effects: frame 2: the column \"netType\" is not where it is in the first frame",
               fixed = TRUE)
})

test_that("a missing column raises its error", {
  groups <- local_study()
  messages <- c(netType = "cannot find nettype", name = "cannot find network name",
                shortName = "cannot find effectName", parm = "cannot find internal parameter",
                interaction1 = "cannot find interaction1",
                interaction2 = "cannot find interaction2",
                initialValue = "cannot find initial value", group = "cannot find group",
                period = "cannot find period", effectPtr = "cannot find effect pointer",
                rateType = "cannot find rate type", effect1 = "cannot find effect1",
                effect2 = "cannot find effect2", effect3 = "cannot find effect3",
                setting = paste("cannot find setting col; reconstruct effects object",
                                "with this version of Lindvar"),
                type = "cannot find effect type")
  frame <- study_frames()[[1]]
  for (column in names(messages)) {
    expect_error(lv("effects", groups, list(frame[setdiff(names(frame), column)])),
                 paste0("^\\Q", messages[[column]], "\\E$"), perl = TRUE)
  }
  # The first missing one in the order of the checks.
  expect_error(lv("effects", groups, list(frame[setdiff(names(frame), c("setting", "group"))])),
               "^cannot find group$")
})

test_that("faulty rate and scale rows raise R errors", {
  groups <- local_study()
  cases <- list(
    list(rate_rows(1, name = "smoke", netType = "behavior", setting = "primary"),
         "^setting found for behavior variable smoke$"),
    list(effects_frame("scale", type = "rate", name = "height", setting = "x"),
         "^setting found for variable height$"),
    list(scale_rows(4), "^Array basicScaleParameter out of bounds\n$"),
    list(rate_rows(1, group = 3),
         "^effects: frame 1, row 1: the group 3 is not in the range \\[1,2\\]$"),
    list(rate_rows(2, group = 2),
         "^effects: frame 1, row 1: the period 2 is not in the range \\[1,1\\] of group 2$"),
    list(rate_rows(1, name = "nobody"),
         "^effects: frame 1, row 1: group 1 has no network variable named \"nobody\"$"),
    list(rate_rows(1, netType = "behavior"),
         "^effects: frame 1, row 1: group 1 has no behavior variable named \"friendship\"$"),
    list(effects_frame("density", parm = NA),
         "^effects: frame 1, row 1, column \"parm\": NA is not allowed$"))
  for (case in cases) {
    expect_error(lv("effects", groups, list(case[[1]])), case[[2]])
  }
  expect_error(lv("effects", groups, list(study_frames()[[1]], 1)),
               "^effects: frame 2: expected a list, found double$")
  expect_error(lv("effects", 1, list()), "expected the data pointer made by setupData")
  # The model does not know the type: the library's exception, with its
  # message on the console.
  expect_output(
    expect_error(lv("effects", groups, list(effects_frame("density", type = "Eval"))),
                 "the library ended with an exception"),
    "Unexpected effect type 'Eval'.", fixed = TRUE)
})

test_that("interactionEffects adds interactions of the model's own effects", {
  groups <- local_study()
  result <- local_effects(groups, study_frames())
  model <- result[[1]][[1]]
  p <- result[[2]][[1]]
  frames <- list(interaction_frame(c("unspInt", "unspInt"), effect1 = p[c(5, 5)],
                                   effect2 = p[c(6, 6)], effect3 = list(NULL, p[[7]])),
                 effects_frame(character(0)))
  added <- lv("interactionEffects", model, frames)
  expect_length(added, 1)
  expect_length(added[[1]], 2)
  expect_length(added[[1]][[1]], 2)
  expect_false(any(vapply(added[[1]][[1]], is_null_pointer, TRUE)))
  expect_false(identical(added[[1]][[1]][[1]], added[[1]][[1]][[2]]))
  # A frame without rows gives one null pointer.
  expect_true(is_null_pointer(added[[1]][[2]]))
  # Interactions of interactions are descriptions of the model too.
  again <- lv("interactionEffects", model,
              list(interaction_frame("unspInt", effect1 = added[[1]][[1]][1], effect2 = p[5])))
  expect_false(is_null_pointer(again[[1]][[1]][[1]]))
  expect_identical(lv("interactionEffects", model, list()), list(list()))
})

test_that("interactionEffects refuses pointers it cannot trust", {
  groups <- local_study()
  result <- local_effects(groups, study_frames())
  model <- result[[1]][[1]]
  p <- result[[2]][[1]]
  other <- local_effects(groups, study_frames())
  stale <- lv("effects", groups, study_frames())
  lv("deleteModel", stale[[1]][[1]])
  where <- "^interactionEffects: frame 1, row 1, column \"effect1\": "
  not_ours <- "the effect pointer is not one of this model \\(of another model, or deleted\\)$"
  cases <- list(
    list(other[[2]][[1]][5], paste0(where, not_ours)),
    list(stale[[2]][[1]][5], paste0(where, not_ours)),
    list(p[1], paste0(where, "no effect pointer$")),
    list(list(NULL), paste0(where, "no effect pointer$")),
    list(list(model), paste0(where, "expected an effect pointer made by effects$")),
    list(list(groups), paste0(where, "expected an effect pointer made by effects$")))
  for (case in cases) {
    expect_error(lv("interactionEffects", model,
                    list(interaction_frame("unspInt", effect1 = case[[1]], effect2 = p[6]))),
                 case[[2]])
  }
  expect_error(lv("interactionEffects", stale[[1]][[1]], list()),
               "the model pointer made by effects has been deleted", fixed = TRUE)
  expect_error(lv("interactionEffects", groups, list()),
               "expected the model pointer made by effects", fixed = TRUE)
})
