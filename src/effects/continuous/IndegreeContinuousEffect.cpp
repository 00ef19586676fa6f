/*
 * Turns the ego's in-degree into a drift contribution, plain or through the shared square root
 * table; the statistic is inherited.
 */
#include "effects/continuous/IndegreeContinuousEffect.h"

#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

IndegreeContinuousEffect::IndegreeContinuousEffect(const EffectInfo* pEffectInfo, bool root) :
    NetworkDependentContinuousEffect(pEffectInfo),
    lroot(root),
    lpSqrtTable(SqrtTable::instance())
{
}

double IndegreeContinuousEffect::calculateChangeContribution(int ego)
{
    const int degree = pNetwork()->inDegree(ego);
    // An in-degree of 9 gives 3 with the root and 9 without.
    return lroot ? lpSqrtTable->sqrt(degree) : degree;
}

} // namespace korva
