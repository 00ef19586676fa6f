/*
 * Turns a covariate into category codes by rounding and keeps a table of how many actors hold each
 * code. Both initialize forms bind the covariate first, since countCategories reads its extremes
 * and values; derived effects then look up a code with covariateIntValue and its actor count with
 * numberCovariateTies.
 */
#include "effects/covariate/CatCovariateDependentNetworkEffect.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "network/Network.h"

namespace korva
{

namespace
{

const int MAX_CATEGORY = 20;

// Halves away from zero; values far outside the categories stay doubles
// until they are compared, so that no conversion overflows.
double nearest(double x)
{
    return std::round(x);
}

} // namespace

CatCovariateDependentNetworkEffect::CatCovariateDependentNetworkEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
}

void CatCovariateDependentNetworkEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    CovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    countCategories(covarN());
}

void CatCovariateDependentNetworkEffect::initialize(const Data* pData, State* pState,
    State* pState2, int period, Cache* pCache)
{
    CovariateDependentNetworkEffect::initialize(pData, pState, pState2, period, pCache);
    countCategories(pNetwork()->m());
}

void CatCovariateDependentNetworkEffect::countCategories(int actors)
{
    // Rounding comes first, so a minimum of -0.4 passes as 0, while -0.5 rounds to -1 and is
    // refused.
    if (nearest(covariateMinimum()) < 0)
    {
        throw std::logic_error(
            "CatCovariateDependentNetworkEffect: minimum of first covariate is negative");
    }
    const double max = nearest(covariateMaximum());
    if (max > MAX_CATEGORY)
    {
        throw std::logic_error("CatCovariateDependentNetworkEffect: first covariate has a "
            "maximum which is too large");
    }
    // One slot per code from 0 to the maximum: a maximum of 3.4 gives 4 slots. categoryCount()
    // reads this size, so the table must be sized before the loop checks codes against it.
    lcategoryTable.assign(static_cast<int>(max) + 1, 0);
    for (int i = 0; i < actors; i++)
    {
        // Values lie within the extremes, except for centred dependent
        // variables, which no kind of this base accepts.
        const int category = covariateIntValue(i);
        if (category < 0 || category >= categoryCount())
        {
            throw std::logic_error("CatCovariateDependentNetworkEffect: the category of actor " +
                std::to_string(i) + " lies outside 0 to " + std::to_string(categoryCount() - 1));
        }
        lcategoryTable[category]++;
    }
}

int CatCovariateDependentNetworkEffect::covariateIntValue(int i) const
{
    return static_cast<int>(nearest(value(i)));
}

int CatCovariateDependentNetworkEffect::numberCovariateTies(int category) const
{
    // There is no range check here: the category must lie from 0 to categoryCount() - 1.
    return lcategoryTable[category];
}

} // namespace korva
