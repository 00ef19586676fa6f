/*
 * Binds an actor attribute next to the two networks of its base class and counts the paths between
 * ego and alter whose middle actor agrees or disagrees with the ego on it. The four-argument
 * initialize has to come before a count.
 */
#include "effects/generic/CovariateMixedNetworkAlterFunction.h"

#include <cmath>
#include <utility>

namespace korva
{

CovariateMixedNetworkAlterFunction::CovariateMixedNetworkAlterFunction(
    std::string firstNetworkName, std::string secondNetworkName, std::string attributeName) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), std::move(secondNetworkName)),
    lattribute(std::move(attributeName))
{
}

void CovariateMixedNetworkAlterFunction::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    lattribute.bind(pData, pState, period);
}

double CovariateMixedNetworkAlterFunction::countMatchingPaths(int alter, bool same,
    bool excludeMissing, bool alterToo) const
{
    if (excludeMissing && missing(alter))
    {
        return 0;
    }
    const double x = covvalue(ego());
    auto equal = [x](double y) { return std::fabs(y - x) < 1e-6; };
    if (alterToo && !equal(covvalue(alter)))
    {
        return 0;
    }
    return sumOverSecondFirstPaths(alter, [&](int h) {
        // Read as "not left out, and (equal) == same": with ego 1 and h 2, same = false gives 1
        // and same = true gives 0.
        return !(excludeMissing && missing(h)) && equal(covvalue(h)) == same ? 1.0 : 0.0;
    });
}

} // namespace korva
