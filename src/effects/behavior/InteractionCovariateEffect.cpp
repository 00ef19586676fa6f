/*
 * Wraps a similarity or alter effect and scales its results by the ego's covariate value. The
 * constructor picks the inner effect from the flags; initialization and per-ego preparation then
 * run on the base first and on the inner effect second. The calculations delegate to the inner
 * effect and multiply, so a covariate value of 0 silences it.
 */
#include "effects/behavior/InteractionCovariateEffect.h"

#include <stdexcept>

#include "effects/behavior/AverageAlterEffect.h"
#include "effects/behavior/SimilarityEffect.h"

namespace korva
{

namespace
{

// Similarity flags are tested before alter flags, and within a pair the average flag decides, so
// setting both gives the average form. The caller takes ownership of the returned object.
BehaviorEffect* innerEffect(const EffectInfo* pInnerInfo, bool averageSimilarity,
    bool totalSimilarity, bool averageAlter, bool totalAlter)
{
    if (averageSimilarity || totalSimilarity)
    {
        return new SimilarityEffect(pInnerInfo, averageSimilarity, false, false, true, true);
    }
    if (averageAlter || totalAlter)
    {
        return new AverageAlterEffect(pInnerInfo, averageAlter, false);
    }
    throw std::logic_error("Invalid call to Interaction Covariate Effect");
}

} // namespace

// The inner effect receives the address of linnerInfo, so that member must stay declared before
// lpInnerEffect: it is then built first and destroyed last.
InteractionCovariateEffect::InteractionCovariateEffect(const EffectInfo* pEffectInfo,
    bool averageSimilarity, bool totalSimilarity, bool averageAlter, bool totalAlter) :
    CovariateDependentBehaviorEffect(pEffectInfo),
    linnerInfo(pEffectInfo->variableName(), "Internal effect for interaction covariate effect",
        "", pEffectInfo->parameter(), 0, pEffectInfo->interactionName2(), "", ""),
    lpInnerEffect(innerEffect(&linnerInfo, averageSimilarity, totalSimilarity, averageAlter,
        totalAlter))
{
}

InteractionCovariateEffect::~InteractionCovariateEffect()
{
}

void InteractionCovariateEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    CovariateDependentBehaviorEffect::initialize(pData, pState, period, pCache);
    lpInnerEffect->initialize(pData, pState, period, pCache);
}

void InteractionCovariateEffect::preprocessEgo(int ego)
{
    // The inner effect gets the same ego, so that anything it prepares per ego matches the
    // calculation that follows.
    CovariateDependentBehaviorEffect::preprocessEgo(ego);
    lpInnerEffect->preprocessEgo(ego);
}

double InteractionCovariateEffect::calculateChangeContribution(int actor, int difference)
{
    // No missing-value test is made here, unlike in the statistics.
    return lpInnerEffect->calculateChangeContribution(actor, difference) *
        covariateValue(actor);
}

double InteractionCovariateEffect::egoStatistic(int ego, double* currentValues)
{
    if (missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    return covariateValue(ego) * lpInnerEffect->egoStatistic(ego, currentValues);
}

double InteractionCovariateEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    // The test comes before the inner call, so an ego with a missing covariate costs no walk over
    // its neighbours.
    if (missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    return covariateValue(ego) *
        lpInnerEffect->egoEndowmentStatistic(ego, difference, currentValues);
}

} // namespace korva
