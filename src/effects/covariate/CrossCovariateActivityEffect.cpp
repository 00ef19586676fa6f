/*
 * Splits the ego's out-ties into two counts and multiplies them, with a root on one count if the
 * parameter asks. The statistic and the contribution both go through counts and product, which
 * keeps them consistent. The contribution is a difference of two products, since the effect of one
 * more tie depends on the other count.
 */
#include "effects/covariate/CrossCovariateActivityEffect.h"

#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

CrossCovariateActivityEffect::CrossCovariateActivityEffect(const EffectInfo* pEffectInfo,
    bool reciprocal) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lreciprocal(reciprocal),
    lotherRoot(pEffectInfo->internalEffectParameter() == 2 ||
        pEffectInfo->internalEffectParameter() == 3),
    lsameRoot(pEffectInfo->internalEffectParameter() == 3),
    lpSqrtTable(SqrtTable::instance())
{
}

bool CrossCovariateActivityEffect::lcondition1(int j, double x) const
{
    // In the reciprocal form an alter of the ego's value that does not return the tie fails here
    // and lands in the other count, rather than being left out.
    return equalValues(value(j), x) && (!lreciprocal || inTieExists(j));
}

void CrossCovariateActivityEffect::counts(int ego, const Network* pNetwork, int& rSame,
    int& rOther) const
{
    const double x = value(ego);
    rSame = 0;
    rOther = 0;
    for (IncidentTieIterator iter = pNetwork->outTies(ego); iter.valid(); iter.next())
    {
        if (lcondition1(iter.actor(), x))
        {
            rSame++;
        }
        else
        {
            rOther++;
        }
    }
}

double CrossCovariateActivityEffect::product(int same, int other) const
{
    // Parameter 3 sets both flags, so this test has to come first. Counts 4 and 9 give 2 * 9 = 18
    // with parameter 3 and 4 * 3 = 12 with parameter 2.
    if (lsameRoot)
    {
        return lpSqrtTable->sqrt(same) * other;
    }
    if (lotherRoot)
    {
        return same * lpSqrtTable->sqrt(other);
    }
    return static_cast<double>(same) * other;
}

double CrossCovariateActivityEffect::calculateContribution(int alter) const
{
    int same = 0;
    int other = 0;
    counts(ego(), pNetwork(), same, other);
    const bool s = lcondition1(alter, value(ego()));
    // Both counts must exclude the alter, so that the result is the same whether or not the tie
    // exists. From 2 and 3 without roots, a same-value alter gives 3 * 3 - 2 * 3 = 3.
    if (outTieExists(alter))
    {
        (s ? same : other)--;
    }
    // The change of the product when the alter joins its count.
    return s ? product(same + 1, other) - product(same, other) :
        product(same, other + 1) - product(same, other);
}

double CrossCovariateActivityEffect::egoStatistic(int ego, const Network* pNetwork)
{
    int same = 0;
    int other = 0;
    counts(ego, pNetwork, same, other);
    return product(same, other);
}

bool CrossCovariateActivityEffect::egoEffect() const
{
    return true;
}

double CrossCovariateActivityEffect::endowmentStatistic(Network*)
{
    throw std::logic_error(
        "outdegree activity differen-same covariate effect: Endowment effect not supported.");
}

} // namespace korva
