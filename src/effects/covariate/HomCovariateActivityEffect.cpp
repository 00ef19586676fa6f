/*
 * Rates a tie by how the ego's out-ties are grouped with the alter's value, both results resting
 * on count.
 */
#include "effects/covariate/HomCovariateActivityEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

HomCovariateActivityEffect::HomCovariateActivityEffect(const EffectInfo* pEffectInfo,
    bool same) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lsame(same)
{
}

int HomCovariateActivityEffect::count(double x, int skipped, bool excludeMissing) const
{
    int c = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        const int j = iter.actor();
        if (j != skipped && !(excludeMissing && missing(j)) &&
            equalValues(value(j), x) == lsame)
        {
            c++;
        }
    }
    return c;
}

double HomCovariateActivityEffect::calculateContribution(int alter) const
{
    // With the same flag and c other ties in the group, (c + 1)^2 - c^2 is 2c + 1: 3 others give
    // 16 - 9 = 7.
    return 2 * count(value(alter), alter, false) + 1;
}

double HomCovariateActivityEffect::tieStatistic(int alter)
{
    // Passing -1 skips no one, so with the same flag an existing tie counts itself, and a group of
    // 4 sums to 4 * 4 = 16.
    return missing(alter) ? 0 : count(value(alter), -1, true);
}

} // namespace korva
