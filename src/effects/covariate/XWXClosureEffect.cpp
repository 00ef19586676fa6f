/*
 * Prices a new tie by the covariate steps between its receiver and the receivers the ego already
 * has ties to. preprocessEgo() fills two arrays from the ego's current ties, and the lookups read
 * them, so they hold for that ego and for the ties as they were then. initialize() must have
 * allocated both arrays before.
 */
#include "effects/covariate/XWXClosureEffect.h"

#include <algorithm>

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

XWXClosureEffect::XWXClosureEffect(const EffectInfo* pEffectInfo, bool twoPaths,
    bool inStars) :
    DyadicCovariateDependentNetworkEffect(pEffectInfo),
    ltwoPathSums(nullptr),
    linStarSums(nullptr),
    ltwoPaths(twoPaths),
    linStars(inStars)
{
}

XWXClosureEffect::~XWXClosureEffect()
{
    delete[] ltwoPathSums;
    delete[] linStarSums;
}

void XWXClosureEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    DyadicCovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    // Alters are receivers, so the arrays and both sides of the covariate have size m, which may
    // differ from the number of senders.
    int m = pNetwork()->m();
    requireCovariateShape(m, m);
    delete[] ltwoPathSums;
    delete[] linStarSums;
    // Both pointers are cleared before either allocation, so that a throwing new leaves nothing
    // for the destructor to delete twice.
    ltwoPathSums = nullptr;
    linStarSums = nullptr;
    ltwoPathSums = new double[m];
    linStarSums = new double[m];
}

void XWXClosureEffect::preprocessEgo(int ego)
{
    DyadicCovariateDependentNetworkEffect::preprocessEgo(ego);
    // Filled whatever the flags say, because tieStatistic() reads these sums even when the
    // contribution leaves them out.
    calculateTwoPathSums(ego, pNetwork(), ltwoPathSums);
    calculateInStarSums(ego, pNetwork(), linStarSums);
}

double XWXClosureEffect::calculateContribution(int alter) const
{
    return (ltwoPaths ? ltwoPathSums[alter] : 0) + (linStars ? linStarSums[alter] : 0);
}

double XWXClosureEffect::tieStatistic(int alter)
{
    // A pair i -> h, i -> k with w(h, k) counts once, at i -> k; adding the in-star sums would
    // count it again at i -> h.
    return ltwoPathSums[alter];
}

// In both sums h = k is passed over: the tie ego -> k would be its own
// closing tie, and the sums would depend on the tie they price.

void XWXClosureEffect::calculateTwoPathSums(int ego, const Network* pNetwork,
    double* sums) const
{
    std::fill(sums, sums + pNetwork->m(), 0.0);
    for (IncidentTieIterator ties = pNetwork->outTies(ego); ties.valid(); ties.next())
    {
        int h = ties.actor();
        for (DyadicCovariateValueIterator iter = rowValues(h); iter.valid(); iter.next())
        {
            if (iter.actor() != h)
            {
                // Ties to two receivers h with w(h, k) of 2 and 0.5 give sums[k] = 2.5.
                sums[iter.actor()] += iter.value();
            }
        }
    }
}

void XWXClosureEffect::calculateInStarSums(int ego, const Network* pNetwork,
    double* sums) const
{
    std::fill(sums, sums + pNetwork->m(), 0.0);
    for (IncidentTieIterator ties = pNetwork->outTies(ego); ties.valid(); ties.next())
    {
        int h = ties.actor();
        // Columns instead of rows: the new tie to k is now the first step, and the covariate leads
        // from k to the existing receiver h.
        for (DyadicCovariateValueIterator iter = columnValues(h); iter.valid(); iter.next())
        {
            if (iter.actor() != h)
            {
                sums[iter.actor()] += iter.value();
            }
        }
    }
}

} // namespace korva
