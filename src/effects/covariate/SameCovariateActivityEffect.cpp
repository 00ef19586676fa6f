/*
 * Scores the ego's ties to alters in the chosen value group by a power of their number, so such
 * ties reinforce each other. The contribution is the gain from one more counted tie, while the tie
 * statistics add up over the ego's ties to the whole power.
 */
#include "effects/covariate/SameCovariateActivityEffect.h"

#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

SameCovariateActivityEffect::SameCovariateActivityEffect(const EffectInfo* pEffectInfo,
    bool same, bool reciprocal) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lsame(same),
    lreciprocal(reciprocal),
    lroot(pEffectInfo->internalEffectParameter() == 2),
    lpSqrtTable(SqrtTable::instance())
{
}

bool SameCovariateActivityEffect::lcondition1(int j, double x) const
{
    return equalValues(value(j), x) && (!lreciprocal || inTieExists(j));
}

bool SameCovariateActivityEffect::lcondition2(int j, double x) const
{
    return !equalValues(value(j), x) && (!lreciprocal || inTieExists(j));
}

double SameCovariateActivityEffect::changeStat(int c) const
{
    if (lroot)
    {
        // The step of c * sqrt(c): for c = 3 it is 4 * 2 - 3 * 1.73, about 2.8, where the square
        // gives 7.
        return (c + 1) * lpSqrtTable->sqrt(c + 1) - c * lpSqrtTable->sqrt(c);
    }
    return 2 * c + 1;
}

double SameCovariateActivityEffect::calculateContribution(int alter) const
{
    const double x = value(ego());
    // A tie that would not be counted leaves the statistic as it is.
    if (!counted(alter, x))
    {
        return 0;
    }
    // The alter is left out of c, so the result is the same whether or not its tie already exists.
    int c = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        if (iter.actor() != alter && counted(iter.actor(), x))
        {
            c++;
        }
    }
    return changeStat(c);
}

double SameCovariateActivityEffect::tieStatistic(int alter)
{
    const double x = value(ego());
    if (missingEgoOrAlter(alter) || !counted(alter, x))
    {
        return 0;
    }
    // Here the alter's own tie is included: three counted ties give 3 each, 9 in all.
    int a = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        if (!missing(iter.actor()) && counted(iter.actor(), x))
        {
            a++;
        }
    }
    return lroot ? lpSqrtTable->sqrt(a) : a;
}

} // namespace korva
