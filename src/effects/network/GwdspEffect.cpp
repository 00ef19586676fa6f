/*
 * Sums, over the actors k other than the ego, a weight looked up by the ego's shared-partner count
 * with k. initialize fetches the count table through the accessor given at construction and fills
 * lweights, so it must precede the other calls. The accessor and the forward flag have to agree:
 * two-paths go with forward, in-stars without.
 */
#include "effects/network/GwdspEffect.h"

#include <cmath>
#include <stdexcept>

#include "model/EffectInfo.h"
#include "model/tables/Cache.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/NetworkCache.h"
#include "network/Network.h"

namespace korva
{

GwdspEffect::GwdspEffect(const EffectInfo* pEffectInfo,
    EgocentricConfigurationTable* (NetworkCache::*pTable)() const, bool forward) :
    NetworkEffect(pEffectInfo),
    lpNetworkCache(nullptr),
    lpTableAccessor(pTable),
    lalpha(pEffectInfo->internalEffectParameter()),
    lforward(forward ? 1.0 : 0.0),
    lminusAlpha(-lalpha / 100),
    lexpAlpha(std::exp(lalpha / 100)),
    loneMinusExpMinusAlpha(1 - std::exp(-lalpha / 100)),
    lpTable(nullptr)
{
    if (lalpha < 0)
    {
        throw std::runtime_error("Gwdsp must have nonnegative internal effect parameter");
    }
}

void GwdspEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    lpNetworkCache = pCache->pNetworkCache(pNetwork());
    lpTable = (lpNetworkCache->*lpTableAccessor)();
    if (!lpTable)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' needs a table that this network does not have");
    }

    // Counts 0 .. m: one more than there are other receivers, so that the
    // count after a new tie is always in the table.
    const int m = pNetwork()->m();
    lweights.assign(m + 1, 0.0);
    double power = 1;
    for (int k = 1; k <= m; k++)
    {
        power *= loneMinusExpMinusAlpha;
        // The first partner weighs e^a e^-a = 1, and each further one adds 1 - e^-a times the
        // previous step. With e^a = 2 the weights run 0, 1, 1.5, 1.75; with alpha 0 every count
        // above 0 weighs 1.
        lweights[k] = lexpAlpha * (1 - power);
    }
}

double GwdspEffect::calculateContribution(int alter) const
{
    const Network* pNetwork = this->pNetwork();
    const int ego = this->ego();
    const bool present = outTieExists(alter);
    double contribution = 0;
    // Only these k gain or lose a shared partner through the tie: ego -> alter -> k going forward,
    // ego -> alter <- k otherwise.
    IncidentTieIterator iter =
        lforward != 0.0 ? pNetwork->outTies(alter) : pNetwork->inTies(alter);
    for (; iter.valid(); iter.next())
    {
        const int k = iter.actor();
        if (k == ego)
        {
            continue;
        }
        const int count = lpTable->get(k);
        // A present tie already gives k one partner, so count - 1 stays at 0 or above.
        contribution += present ? lweights[count] - lweights[count - 1]
                                : lweights[count + 1] - lweights[count];
    }
    return contribution;
}

double GwdspEffect::egoStatistic(int ego, const Network*)
{
    const int n = pNetwork()->n();
    double statistic = 0;
    for (int k = 0; k < n; k++)
    {
        if (k != ego)
        {
            statistic += lweights[lpTable->get(k)];
        }
    }
    return statistic;
}

} // namespace korva
