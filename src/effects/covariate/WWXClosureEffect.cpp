/*
 * Sums products of two covariate steps for one ego at a time and then answers for an alter by a
 * lookup. initialize() must come first, to allocate the array, and preprocessEgo() before the
 * lookups for each ego, since the array holds the sums of the last ego prepared.
 */
#include "effects/covariate/WWXClosureEffect.h"

#include <algorithm>

#include "effects/NetworkEffectChecks.h"

namespace korva
{

WWXClosureEffect::WWXClosureEffect(const EffectInfo* pEffectInfo, bool firstOutgoing,
    bool secondOutgoing) :
    DyadicCovariateDependentNetworkEffect(pEffectInfo),
    lsums(nullptr),
    lfirstOutgoing(firstOutgoing),
    lsecondOutgoing(secondOutgoing)
{
}

WWXClosureEffect::~WWXClosureEffect()
{
    delete[] lsums;
}

void WWXClosureEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    DyadicCovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
    requireCovariateShape(n(), n());
    delete[] lsums;
    // Cleared before the allocation: if new throws, the destructor then deletes a null pointer and
    // not the freed array again.
    lsums = nullptr;
    lsums = new double[n()];
}

void WWXClosureEffect::preprocessEgo(int ego)
{
    DyadicCovariateDependentNetworkEffect::preprocessEgo(ego);
    calculateSums(ego, pNetwork(), lsums);
}

double WWXClosureEffect::calculateContribution(int alter) const
{
    return lsums[alter];
}

double WWXClosureEffect::tieStatistic(int alter)
{
    // The sums rest on the covariate alone, so statistic and contribution are the same number.
    return lsums[alter];
}

void WWXClosureEffect::calculateSums(int ego, const Network*, double* sums) const
{
    std::fill(sums, sums + n(), 0.0);
    for (DyadicCovariateValueIterator first = lfirstOutgoing ? rowValues(ego) : columnValues(ego);
         first.valid(); first.next())
    {
        int h = first.actor();
        double weight = first.value();
        for (DyadicCovariateValueIterator second =
                 lsecondOutgoing ? rowValues(h) : columnValues(h);
             second.valid(); second.next())
        {
            // Steps of 2 and 3 through one h add 6, and further h add to the same entry.
            sums[second.actor()] += weight * second.value();
        }
    }
}

} // namespace korva
