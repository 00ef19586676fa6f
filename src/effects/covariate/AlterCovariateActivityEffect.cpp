/*
 * Rewards the square of the covariate sum over the ego's out-alters, with missing values left out
 * of the statistic only.
 */
#include "effects/covariate/AlterCovariateActivityEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

AlterCovariateActivityEffect::AlterCovariateActivityEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
}

double AlterCovariateActivityEffect::alterSum(bool excludeMissing) const
{
    double sum = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        if (!(excludeMissing && missing(iter.actor())))
        {
            sum += value(iter.actor());
        }
    }
    return sum;
}

double AlterCovariateActivityEffect::calculateContribution(int alter) const
{
    const double x = value(alter);
    double others = alterSum(false);
    if (outTieExists(alter))
    {
        // Removing the alter's own share makes the result the same whether or not the tie exists.
        others -= x;
    }
    // This is (others + x) squared less others squared: 3 and 2 give 12 + 4 = 25 - 9.
    return 2 * x * others + x * x;
}

double AlterCovariateActivityEffect::tieStatistic(int alter)
{
    // Added up over the ego's out-ties, these products give the squared sum.
    return missing(alter) ? 0 : value(alter) * alterSum(true);
}

} // namespace korva
