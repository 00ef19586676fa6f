/*
 * Binds a network and a dyadic covariate for derived effects and tracks whether statistics are
 * being computed. Initialization must precede any covariate read, and it also switches the
 * statistics mode off.
 */
#include "effects/behavior/DyadicCovariateAndNetworkBehaviorEffect.h"

#include "model/EffectInfo.h"

namespace korva
{

DyadicCovariateAndNetworkBehaviorEffect::DyadicCovariateAndNetworkBehaviorEffect(
    const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    lstatistics(false)
{
}

void DyadicCovariateAndNetworkBehaviorEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    NetworkDependentBehaviorEffect::initialize(pData, pState, period, pCache);
    lcovariate.bind(pData, pEffectInfo()->interactionName2());
    lstatistics = false;
}

void DyadicCovariateAndNetworkBehaviorEffect::initialize(const Data* pData, State* pState,
    State* pState2, int period, Cache* pCache)
{
    // The covariate too: left unbound, every contribution would read
    // through a null pointer.
    NetworkDependentBehaviorEffect::initialize(pData, pState, pState2, period, pCache);
    lcovariate.bind(pData, pEffectInfo()->interactionName2());
    lstatistics = false;
}

void DyadicCovariateAndNetworkBehaviorEffect::initializeStatisticCalculation()
{
    // Only rowValues and columnValues pass this flag on. Code that reads single pairs through
    // dycoValue must test missingDyCo itself.
    lstatistics = true;
}

void DyadicCovariateAndNetworkBehaviorEffect::cleanupStatisticCalculation()
{
    lstatistics = false;
}

} // namespace korva
