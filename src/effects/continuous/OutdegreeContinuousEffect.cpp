/*
 * Turns the ego's out-degree into a drift contribution, plain or through the shared square root
 * table; the statistic is inherited.
 */
#include "effects/continuous/OutdegreeContinuousEffect.h"

#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

OutdegreeContinuousEffect::OutdegreeContinuousEffect(const EffectInfo* pEffectInfo, bool root) :
    NetworkDependentContinuousEffect(pEffectInfo),
    lroot(root),
    lpSqrtTable(SqrtTable::instance())
{
}

double OutdegreeContinuousEffect::calculateChangeContribution(int ego)
{
    const int degree = pNetwork()->outDegree(ego);
    // An out-degree of 16 gives 4 with the root and 16 without.
    return lroot ? lpSqrtTable->sqrt(degree) : degree;
}

} // namespace korva
