#include "effects/behavior/MaxAlterEffect.h"

#include <algorithm>

namespace korva
{

MaxAlterEffect::MaxAlterEffect(const EffectInfo* pEffectInfo, bool minimum) :
    MaxAlterEffect(pEffectInfo, minimum, false)
{
}

MaxAlterEffect::MaxAlterEffect(const EffectInfo* pEffectInfo, bool minimum,
    bool useSecondState) :
    NetworkDependentBehaviorEffect(pEffectInfo, useSecondState),
    lminimum(minimum)
{
}

template<class Value>
double MaxAlterEffect::extreme(int i, Value value) const
{
    // Started from the first neighbour, not from a fixed bound, so that the
    // result is the neighbours' extreme however far out their values lie.
    IncidentTieIterator iter = pNetwork()->outTies(i);
    double result = value(iter.actor());
    for (iter.next(); iter.valid(); iter.next())
    {
        const double v = value(iter.actor());
        result = lminimum ? std::min(result, v) : std::max(result, v);
    }
    return result;
}

double MaxAlterEffect::calculateChangeContribution(int actor, int difference)
{
    if (difference == 0 || pNetwork()->outDegree(actor) == 0)
    {
        return 0;
    }
    return difference * extreme(actor, [this](int j) { return centeredValue(j); });
}

double MaxAlterEffect::egoStatistic(int ego, double* currentValues)
{
    if (pNetwork()->outDegree(ego) == 0)
    {
        return 0;
    }
    return currentValues[ego] * extreme(ego, [currentValues](int j) { return currentValues[j]; });
}

double MaxAlterEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    // The change of the neighbours' extreme alone; the ego's value does not
    // enter.
    if (difference[ego] <= 0 || pNetwork()->outDegree(ego) == 0)
    {
        return 0;
    }
    return extreme(ego, [currentValues](int j) { return currentValues[j]; }) -
        extreme(ego, [currentValues, difference](int j) {
            return currentValues[j] + difference[j];
        });
}

} // namespace korva
