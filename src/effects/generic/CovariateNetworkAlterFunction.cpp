/*
 * Joins a network with an actor attribute and counts third actors by comparing their values with
 * those of ego and alter. After initialize has bound both and preprocessEgo has set the ego, the
 * two counts supply a condition on h and leave the walk over the ties to countThirdActors.
 */
#include "effects/generic/CovariateNetworkAlterFunction.h"

#include <utility>

namespace korva
{

CovariateNetworkAlterFunction::CovariateNetworkAlterFunction(std::string networkName,
    std::string attributeName) :
    NetworkAlterFunction(std::move(networkName)),
    lattribute(std::move(attributeName))
{
}

void CovariateNetworkAlterFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkAlterFunction::initialize(pData, pState, period, pCache);
    lattribute.bind(pData, pState, period);
}

void CovariateNetworkAlterFunction::preprocessEgo(int ego)
{
    NetworkAlterFunction::preprocessEgo(ego);
}

IncidentTieIterator CovariateNetworkAlterFunction::ties(int actor, bool outgoing) const
{
    return outgoing ? pNetwork()->outTies(actor) : pNetwork()->inTies(actor);
}

double CovariateNetworkAlterFunction::countMatching(int alter, bool egoSends, bool alterSends,
    bool excludeMissing, bool same) const
{
    const double x = covvalue(ego());
    return countThirdActors(alter, egoSends, alterSends, [&](int h) {
        // With same false, a gap of exactly 1e-6 counts here, while countDifferent would not count
        // it.
        return !skipped(excludeMissing, h) && equalValues(covvalue(h), x) == same;
    });
}

double CovariateNetworkAlterFunction::countDifferent(int alter, bool egoSends,
    bool alterSends, bool excludeMissing, bool egoOnly) const
{
    const double x = covvalue(ego());
    const double y = covvalue(alter);
    return countThirdActors(alter, egoSends, alterSends, [&](int h) {
        const double z = covvalue(h);
        // With ego 1, alter 2 and h 2, h counts when egoOnly is true, but not otherwise, since it
        // equals the alter.
        return !skipped(excludeMissing, h) && differentValues(z, x) &&
            (egoOnly || differentValues(z, y));
    });
}

} // namespace korva
