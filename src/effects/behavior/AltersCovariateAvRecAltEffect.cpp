/*
 * Reuses the base class's figure with its reciprocated switch on, which replaces out-neighbours by
 * mutual partners and drops the covariate weights. Only the endowment statistic is redefined.
 */
#include "effects/behavior/AltersCovariateAvRecAltEffect.h"

#include "network/OneModeNetwork.h"

namespace korva
{

AltersCovariateAvRecAltEffect::AltersCovariateAvRecAltEffect(const EffectInfo* pEffectInfo,
    bool average, bool same) :
    AltersCovariateAvAltEffect(pEffectInfo, average, same, true)
{
}

double AltersCovariateAvRecAltEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    if (difference[ego] <= 0 || pOneModeNetwork()->reciprocalDegree(ego) == 0 ||
        (same() && missing(period() + 1, ego)))
    {
        return 0;
    }
    // Absent partners are left out here, while the base class's version admits them.
    return -difference[ego] * presentFigure(ego, currentValues);
}

} // namespace korva
