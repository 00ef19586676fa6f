/*
 * Scores how close an actor's behaviour is to that of its partners in dense triads. Both the
 * contribution and the statistic mark the ego first and then walk its triads, since the walk reads
 * the marks of the last ego marked. A partner shared by several triads counts once for each of
 * them.
 */
#include "effects/behavior/DenseTriadsSimilarityEffect.h"

#include <cstdlib>

#include "model/EffectInfo.h"

namespace korva
{

DenseTriadsSimilarityEffect::DenseTriadsSimilarityEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    lfinder(static_cast<int>(pEffectInfo->internalEffectParameter()))
{
}

void DenseTriadsSimilarityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkDependentBehaviorEffect::initialize(pData, pState, period, pCache);
    lfinder.reset(pNetwork()->n());
}

void DenseTriadsSimilarityEffect::initialize(const Data* pData, State* pState,
    State* pState2, int period, Cache* pCache)
{
    NetworkDependentBehaviorEffect::initialize(pData, pState, pState2, period, pCache);
    lfinder.reset(pNetwork()->n());
}

const OneModeNetwork& DenseTriadsSimilarityEffect::oneModeNetwork() const
{
    // The same text as the behaviour kind's.
    return *pOneModeNetwork("DenseTriadsBehaviorEffect");
}

void DenseTriadsSimilarityEffect::updateMarks(int ego)
{
    lfinder.mark(oneModeNetwork(), ego);
}

double DenseTriadsSimilarityEffect::calculateChangeContribution(int actor, int difference)
{
    updateMarks(actor);
    const int v = value(actor);
    const int moved = v + difference;
    // The drop in distance to x when the actor moves: with v = 2, difference = 1 and value(x) = 4
    // it is 2 - 1 = 1, and with value(x) = 1 it is 1 - 2 = -1.
    auto nearer = [&](int x) { return std::abs(value(x) - v) - std::abs(value(x) - moved); };
    double sum = 0;
    lfinder.forEachTriad(oneModeNetwork(), actor,
        [&](int j, int k) { sum += nearer(j) + nearer(k); });
    return sum / lfinder.multiplicity() / range();
}

double DenseTriadsSimilarityEffect::egoStatistic(int ego, double* currentValues)
{
    updateMarks(ego);
    double sum = 0;
    lfinder.forEachTriad(oneModeNetwork(), ego, [&](int j, int k) {
        // One missing partner drops the whole triad, including the similarity to the other
        // partner.
        if (!missingInPeriod(j) && !missingInPeriod(k))
        {
            sum += similarity(currentValues[ego], currentValues[j]) +
                similarity(currentValues[ego], currentValues[k]);
        }
    });
    return sum / lfinder.multiplicity();
}

} // namespace korva
