/*
 * Pair weights are tabulated in initialize, and preprocessEgo then picks the cached table of
 * shared-partner counts that the contribution reads, so both must run before it. The statistic
 * needs only the weights, since it asks the network for each count itself. In both, the ego's own
 * value is a plain factor in front of a sum over the others.
 */
#include "effects/behavior/TotalGwdspAlterEffect.h"

#include <cmath>
#include <stdexcept>

#include "model/EffectInfo.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/NetworkCache.h"

namespace korva
{

TotalGwdspAlterEffect::TotalGwdspAlterEffect(const EffectInfo* pEffectInfo, bool forward) :
    TotalGwdspAlterEffect(pEffectInfo, forward, true)
{
}

// The initializers of la and lb read lparameter, so it must stay declared before them. A parameter
// of 0 gives la = 1 and lb = 0, hence weight 1 for any positive count.
TotalGwdspAlterEffect::TotalGwdspAlterEffect(const EffectInfo* pEffectInfo, bool forward,
    bool centered) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    lparameter(pEffectInfo->internalEffectParameter()),
    la(std::exp(lparameter / 100)),
    lb(1 - std::exp(-lparameter / 100)),
    lforward(forward ? 1 : 0),
    lcentered(centered),
    lpTable(nullptr)
{
    if (lparameter < 0)
    {
        throw std::runtime_error("Gwdsp must have nonnegative internal effect parameter");
    }
}

void TotalGwdspAlterEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkDependentBehaviorEffect::initialize(pData, pState, period, pCache);
    // Counts run from 0 to the number of receivers: two actors can share
    // every receiver of a network with fewer receivers than senders.
    const int m = pNetwork()->m();
    lweights.assign(m + 1, 0.0);
    double power = 1;
    for (int c = 1; c <= m; c++)
    {
        // After this step power is lb to the c. With la = 2 and lb = 0.5 the weights for 1, 2 and
        // 3 partners are 1, 1.5 and 1.75; index 0 keeps weight 0.
        power *= lb;
        lweights[c] = la * (1 - power);
    }
    // A table from an earlier period must not be reused; preprocessEgo sets it anew.
    lpTable = nullptr;
}

void TotalGwdspAlterEffect::preprocessEgo(int ego)
{
    NetworkDependentBehaviorEffect::preprocessEgo(ego);
    NetworkCache* pCache = pNetworkCache();
    if (!pCache)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' needs the network cache");
    }
    lpTable = lforward == 1 ? pCache->pTwoPathTable() : pCache->pInStarTable();
    if (!lpTable)
    {
        throw std::runtime_error("Effect '" + pEffectInfo()->effectName() +
            "' needs a one-mode network");
    }
}

double TotalGwdspAlterEffect::calculateChangeContribution(int actor, int difference)
{
    // An actor without out-ties shares no partner in either direction, so the sum would be 0.
    if (pNetwork()->outDegree(actor) < 1)
    {
        return 0;
    }
    double sum = 0;
    for (int j = 0; j < n(); j++)
    {
        if (j != actor)
        {
            sum += lweights[lpTable->get(j)] * (lcentered ? centeredValue(j) : value(j));
        }
    }
    return difference * sum;
}

double TotalGwdspAlterEffect::egoStatistic(int ego, double* currentValues)
{
    const Network& rNetwork = *pNetwork();
    // Adding the overall mean turns the centred input back into raw values.
    const double shift = lcentered ? 0 : overallCenterMean();
    double sum = 0;
    for (int j = 0; j < rNetwork.n(); j++)
    {
        if (j != ego)
        {
            const int count =
                lforward == 1 ? rNetwork.twoPathCount(ego, j) : rNetwork.inTwoStarCount(ego, j);
            sum += lweights[count] * (currentValues[j] + shift);
        }
    }
    return (currentValues[ego] + shift) * sum;
}

} // namespace korva
