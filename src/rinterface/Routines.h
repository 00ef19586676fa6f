/*
 * Declares the entry points with C linkage, so that their symbols carry plain, unmangled names. As
 * .Call requires, they take and return R objects only. Arguments are matched by position and share
 * one C++ type, so the compiler cannot notice two that are swapped; a changed order or number must
 * be carried through to the definition, the registration and the R callers together.
 */
#ifndef KORVA_RINTERFACE_ROUTINES_H
#define KORVA_RINTERFACE_ROUTINES_H

#define R_NO_REMAP
#include <Rinternals.h>

// The .Call routines that R reaches through their registered symbols.
extern "C" {

SEXP setupData(SEXP observationCounts, SEXP actorSets);
SEXP deleteData(SEXP dataPointer);
SEXP deleteModel(SEXP modelPointer);

// These nine routines share one signature, so calling the wrong one still compiles and passes R's
// argument count check.
SEXP OneMode(SEXP dataPointer, SEXP groups);
SEXP Bipartite(SEXP dataPointer, SEXP groups);
SEXP Behavior(SEXP dataPointer, SEXP groups);
SEXP Continuous(SEXP dataPointer, SEXP groups);
SEXP ConstantCovariates(SEXP dataPointer, SEXP groups);
SEXP ChangingCovariates(SEXP dataPointer, SEXP groups);
SEXP DyadicCovariates(SEXP dataPointer, SEXP groups);
SEXP ChangingDyadicCovariates(SEXP dataPointer, SEXP groups);
SEXP ExogEvent(SEXP dataPointer, SEXP groups);
SEXP Constraints(SEXP dataPointer, SEXP higher1, SEXP higher2, SEXP disjoint1,
    SEXP disjoint2, SEXP atLeastOne1, SEXP atLeastOne2);

SEXP effects(SEXP dataPointer, SEXP effectsFrames);
// The first argument is the model pointer here but the data pointer in effects.
SEXP interactionEffects(SEXP modelPointer, SEXP interactionFrames);
SEXP setupModelOptions(SEXP dataPointer, SEXP modelPointer, SEXP maxDegree,
    SEXP universalOffset, SEXP conditionalVariable, SEXP targets, SEXP profileData,
    SEXP parallelRun, SEXP modelTypes, SEXP behModelTypes, SEXP simpleRates,
    SEXP normalizeSettingRates);

// The data pointer comes second, after scores, and the model pointer only fifth, unlike in
// getTargets, which starts with both.
SEXP forwardModel(SEXP scores, SEXP dataPointer, SEXP storedSeeds, SEXP useStoredSeeds,
    SEXP modelPointer, SEXP effects, SEXP theta, SEXP randomSeed, SEXP returnVariables,
    SEXP returnSeeds, SEXP useStreams, SEXP addChainToStore, SEXP returnChains,
    SEXP returnLogLikelihoods, SEXP returnActorStatistics, SEXP returnChangeContributions,
    SEXP returnDataFrame);

SEXP getTargets(SEXP dataPointer, SEXP modelPointer, SEXP effects, SEXP parallelRun,
    SEXP returnActorStatistics, SEXP returnStaticChangeContributions);

SEXP mlMakeChains(SEXP dataPointer, SEXP modelPointer, SEXP probabilities, SEXP missingNetwork,
    SEXP missingBehavior, SEXP minimumLength, SEXP maximumLength, SEXP initialLength,
    SEXP localML);
// The arguments follow mlMakeChains except that chains is inserted before localML, which moves
// from ninth to tenth place.
SEXP mlInitializeSubProcesses(SEXP dataPointer, SEXP modelPointer, SEXP probabilities,
    SEXP missingNetwork, SEXP missingBehavior, SEXP minimumLength, SEXP maximumLength,
    SEXP initialLength, SEXP chains, SEXP localML);
// As in forwardModel, an extra argument precedes the data pointer.
SEXP mlPeriod(SEXP derivatives, SEXP dataPointer, SEXP modelPointer, SEXP effects, SEXP theta,
    SEXP group, SEXP period, SEXP steps, SEXP keepChain, SEXP returnDataFrame,
    SEXP returnVariables, SEXP returnChain, SEXP computeLikelihood, SEXP onlyLikelihood);
SEXP getChainProbabilities(SEXP dataPointer, SEXP modelPointer, SEXP group, SEXP period,
    SEXP position, SEXP effects, SEXP theta, SEXP computeScores);
SEXP clearStoredChains(SEXP modelPointer, SEXP keep, SEXP period);

}

#endif
