/*
 * Turns the number of dense triads around an actor into a behaviour effect. A count first marks
 * the ego's ties in the finder and then walks its triads, overwriting the marks of the ego before.
 * The count depends on ties alone, so a behaviour step changes the statistic by the step times the
 * count.
 */
#include "effects/behavior/DenseTriadsBehaviorEffect.h"

#include "model/EffectInfo.h"

namespace korva
{

DenseTriadsBehaviorEffect::DenseTriadsBehaviorEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    lfinder(static_cast<int>(pEffectInfo->internalEffectParameter()))
{
}

void DenseTriadsBehaviorEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkDependentBehaviorEffect::initialize(pData, pState, period, pCache);
    lfinder.reset(pNetwork()->n());
}

void DenseTriadsBehaviorEffect::initialize(const Data* pData, State* pState, State* pState2,
    int period, Cache* pCache)
{
    NetworkDependentBehaviorEffect::initialize(pData, pState, pState2, period, pCache);
    lfinder.reset(pNetwork()->n());
}

const OneModeNetwork& DenseTriadsBehaviorEffect::oneModeNetwork() const
{
    return *pOneModeNetwork("DenseTriadsBehaviorEffect");
}

int DenseTriadsBehaviorEffect::denseTriadCount(int ego)
{
    const OneModeNetwork& rNetwork = oneModeNetwork();
    lfinder.mark(rNetwork, ego);
    int count = 0;
    lfinder.forEachTriad(rNetwork, ego, [&count](int, int) { count++; });
    // Type 6 meets each triad from both partners, so three triads give 6 calls and 6 / 2 = 3; the
    // integer division leaves no remainder.
    return count / lfinder.multiplicity();
}

double DenseTriadsBehaviorEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * denseTriadCount(actor);
}

double DenseTriadsBehaviorEffect::egoStatistic(int ego, double* currentValues)
{
    return denseTriadCount(ego) * currentValues[ego];
}

} // namespace korva
