/*
 * Scores ties by the side of the ego's setting they fall on. preprocessEgo fixes one logarithmic
 * term per side for the ego, and calculateContribution picks by the alter's mark. The statistic
 * counts ties instead, after marking the setting anew in the start network, so preprocessEgo must
 * run again before further contributions.
 */
#include "effects/setting/PrimaryCompressionEffect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

PrimaryCompressionEffect::PrimaryCompressionEffect(const EffectInfo* pEffectInfo,
    bool primary, bool compress) :
    NetworkWithPrimaryEffect(pEffectInfo),
    lp(pEffectInfo->internalEffectParameter()),
    lprimary(primary),
    lcompress(compress),
    loutsideTerm(0),
    linsideTerm(0)
{
    if (lcompress && !(lp > 0))
    {
        throw std::runtime_error(
            "Internal effect parameter should be positive in PrimaryCompressionEffect");
    }
}

void PrimaryCompressionEffect::preprocessEgo(int ego)
{
    NetworkWithPrimaryEffect::preprocessEgo(ego);
    if (!lcompress)
    {
        return;
    }
    const int n = pNetwork()->n();
    const int P = primaryDegree();
    const int D = pNetwork()->outDegree(ego);
    // With n = 10, P = 3 and p = 2, six actors are outside and the term is ln(6 / 2) = ln 3. The
    // floor of 1 keeps the logarithm from going negative, so the penalty never turns into a
    // reward.
    loutsideTerm = P < n - 1 ? std::log(std::max(1.0, (n - 1 - P) / lp)) : 0;
    linsideTerm = D < P ? std::log(std::max(1.0, (P - D) / lp)) : 0;
}

double PrimaryCompressionEffect::calculateContribution(int alter) const
{
    const bool inside = inPrimarySetting(alter);
    if (lprimary)
    {
        if (!inside)
        {
            return 0;
        }
        return lcompress ? -linsideTerm : 1;
    }
    if (inside)
    {
        return 0;
    }
    // Without compression a tie outside lowers the statistic by one.
    return lcompress ? -loutsideTerm : -1;
}

double PrimaryCompressionEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    primaryProperties(ego, pData()->pNetwork(period()));
    int outside = 0;
    int ties = 0;
    for (IncidentTieIterator iter = pSummationTieNetwork->outTies(ego); iter.valid();
         iter.next())
    {
        ties++;
        outside += !inPrimarySetting(iter.actor());
    }
    if (!lprimary)
    {
        return -outside;
    }
    // Of 5 ties with 2 outside, the plain form gives 3 and the compression form -3.
    return lcompress ? outside - ties : ties - outside;
}

} // namespace korva
