// The factory's rows of the network effects of an actor attribute.
#include "effects/EffectRows.h"

#include "effects/covariate/AlterCovariateActivityEffect.h"
#include "effects/covariate/CatCovariateActivityEffect.h"
#include "effects/covariate/CovariateAlterEffect.h"
#include "effects/covariate/CovariateDiffEffect.h"
#include "effects/covariate/CovariateDiffEgoEffect.h"
#include "effects/covariate/CovariateEgoAlterEffect.h"
#include "effects/covariate/CovariateEgoDiffEffect.h"
#include "effects/covariate/CovariateEgoEffect.h"
#include "effects/covariate/CovariateEgoSquaredEffect.h"
#include "effects/covariate/CovariateIndirectTiesEffect.h"
#include "effects/covariate/CovariateSimilarityEffect.h"
#include "effects/covariate/CovariateTransitiveTripletsEffect.h"
#include "effects/covariate/CrossCovariateActivityEffect.h"
#include "effects/covariate/HigherCovariateEffect.h"
#include "effects/covariate/HomCovariateActivityEffect.h"
#include "effects/covariate/HomCovariateTransitiveTripletsEffect.h"
#include "effects/covariate/JumpCovariateTransitiveTripletsEffect.h"
#include "effects/covariate/SameCovariateActivityEffect.h"
#include "effects/covariate/SameCovariateEffect.h"
#include "effects/covariate/SameCovariateFourCyclesEffect.h"
#include "effects/covariate/SameCovariateTransitiveReciprocatedTripletsEffect.h"
#include "effects/covariate/SameCovariateTransitiveTripletsEffect.h"
#include "effects/covariate/SameInCovariateFourCyclesEffect.h"
#include "effects/covariate/SimilarityTransitiveTripletsEffect.h"
#include "effects/covariate/TruncatedOutXEffect.h"

namespace korva
{

namespace
{

// Each row ties an effect name to a function that builds the effect. The template arguments after
// the class are the constructor's arguments after pEffectInfo, in the same order, so one class
// serves several names: CovariateDiffEffect with true, 0 gives diffX, with true, 1 absDiffX and
// with true, 2 diffSqX. Most flags are bare booleans, so swapping two of them still compiles and
// silently builds another effect: true, false makes degPosDiffX count an excess, while false, true
// makes degNegDiffX count a shortfall. Check a new row against the parameter order of its
// constructor.
const CreatorRow COVARIATE_ROWS[] = {
    {"egoX", &makeWith<CovariateEgoEffect, false, false>},
    {"egoLThresholdX", &makeWith<CovariateEgoEffect, true, false>},
    {"egoRThresholdX", &makeWith<CovariateEgoEffect, false, true>},
    {"egoX_gmm", &makeWith<CovariateEgoEffect, false, false, true>},
    {"egoSqX", &make<CovariateEgoSquaredEffect>},
    {"altX", &makeWith<CovariateAlterEffect, false, false, false>},
    {"altSqX", &makeWith<CovariateAlterEffect, false, false, true>},
    {"altLThresholdX", &makeWith<CovariateAlterEffect, true, false, false>},
    {"altRThresholdX", &makeWith<CovariateAlterEffect, false, true, false>},
    {"egoXaltX", &makeWith<CovariateEgoAlterEffect, false>},
    {"egoXaltXRecip", &makeWith<CovariateEgoAlterEffect, true>},
    {"simX", &makeWith<CovariateSimilarityEffect, false>},
    {"simRecipX", &makeWith<CovariateSimilarityEffect, true>},
    {"simX_gmm", &makeWith<CovariateSimilarityEffect, false, true>},
    {"simRecipX_gmm", &makeWith<CovariateSimilarityEffect, true, true>},
    {"egoPlusAltX", &makeWith<CovariateDiffEffect, false, 0>},
    {"egoPlusAltSqX", &makeWith<CovariateDiffEffect, false, 2>},
    {"diffX", &makeWith<CovariateDiffEffect, true, 0>},
    {"absDiffX", &makeWith<CovariateDiffEffect, true, 1>},
    {"diffSqX", &makeWith<CovariateDiffEffect, true, 2>},
    {"egoDiffX", &make<CovariateDiffEgoEffect>},
    {"sameX", &makeWith<SameCovariateEffect, true, false>},
    {"sameXRecip", &makeWith<SameCovariateEffect, true, true>},
    {"unequalX", &makeWith<SameCovariateEffect, false, false>},
    {"higher", &makeWith<HigherCovariateEffect, false>},
    {"altHigherEgoX", &makeWith<HigherCovariateEffect, true>},
    {"sameXOutAct", &makeWith<SameCovariateActivityEffect, true, false>},
    {"diffXOutAct", &makeWith<SameCovariateActivityEffect, false, false>},
    {"sameXReciAct", &makeWith<SameCovariateActivityEffect, true, true>},
    {"diffXReciAct", &makeWith<SameCovariateActivityEffect, false, true>},
    {"crossXOutAct", &makeWith<CrossCovariateActivityEffect, false>},
    {"homXOutAct", &makeWith<HomCovariateActivityEffect, true>},
    {"altXOutAct", &make<AlterCovariateActivityEffect>},
    {"degAbsDiffX", &makeWith<CovariateEgoDiffEffect, true, true>},
    {"degPosDiffX", &makeWith<CovariateEgoDiffEffect, true, false>},
    {"degNegDiffX", &makeWith<CovariateEgoDiffEffect, false, true>},
    {"outXMore", &make<TruncatedOutXEffect>},
    {"homXOutAct2", &make<CatCovariateActivityEffect>},
    {"transTripX", &make<CovariateTransitiveTripletsEffect>},
    {"simXTransTrip", &make<SimilarityTransitiveTripletsEffect>},
    {"sameXTransTrip", &makeWith<SameCovariateTransitiveTripletsEffect, true>},
    {"diffXTransTrip", &makeWith<SameCovariateTransitiveTripletsEffect, false>},
    {"sameXTransRecTrip", &makeWith<SameCovariateTransitiveReciprocatedTripletsEffect, true>},
    {"diffXTransRecTrip", &makeWith<SameCovariateTransitiveReciprocatedTripletsEffect, false>},
    {"homXTransTrip", &makeWith<HomCovariateTransitiveTripletsEffect, false>},
    {"homXTransRecTrip", &makeWith<HomCovariateTransitiveTripletsEffect, true>},
    {"jumpXTransTrip", &make<JumpCovariateTransitiveTripletsEffect>},
    {"sameXCycle4", &make<SameCovariateFourCyclesEffect>},
    {"sameInXCycle4", &make<SameInCovariateFourCyclesEffect>},
    {"IndTies", &make<CovariateIndirectTiesEffect>},
};

} // namespace

// Gives access to the table, which the unnamed namespace hides from other translation units. Not
// every variant has a row of its own, as some classes read theirs from the internal parameter at
// construction: the single row homXOutAct2 covers squares and powers of 1.5, each with or without
// a divisor. CovariateFourCyclesEffect cannot stand in a row itself, because its constructor is
// protected; only a class derived from it can.
CreatorRows covariateEffectRows()
{
    // The array has static storage duration, so a result that refers to its rows stays valid while
    // the program runs. No row count is passed, so rows can be added or removed above without a
    // change here.
    return rowsOf(COVARIATE_ROWS);
}

} // namespace korva
