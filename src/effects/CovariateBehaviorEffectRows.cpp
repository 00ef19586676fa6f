// The factory's rows of the behaviour effects that read an actor covariate
// (or another behaviour variable), alone or over a network, and a dyadic
// covariate over a network.
#include "effects/EffectRows.h"

#include "effects/AltersCovariateAverageEffect.h"
#include "effects/AltersCovariateMaximumEffect.h"
#include "effects/AltersCovariateMinimumEffect.h"
#include "effects/CovariateContrastEffect.h"
#include "effects/MainCovariateEffect.h"
#include "effects/RecAltersCovariateAverageEffect.h"
#include "model/EffectInfo.h"
#include "utils/RError.h"

namespace korva
{

namespace
{

// The continuous class of "effFrom" does not exist yet: a continuous
// variable's request is refused rather than given the discrete class.
Effect* mainCovariate(const EffectInfo* pEffectInfo, bool continuousVariable)
{
    if (continuousVariable)
    {
        throw RError("Effect '" + pEffectInfo->effectName() + "' of continuous variable '" +
            pEffectInfo->variableName() + "' is not available yet.");
    }
    return new MainCovariateEffect(pEffectInfo);
}

const CreatorRow COVARIATE_BEHAVIOR_ROWS[] = {
    {"effFrom", &mainCovariate},
    // Extremes and contrasts (positive, negative).
    {"minXAlt", &make<AltersCovariateMinimumEffect>},
    {"maxXAlt", &make<AltersCovariateMaximumEffect>},
    {"degAbsContrX", &makeWith<CovariateContrastEffect, true, true>},
    {"degPosContrX", &makeWith<CovariateContrastEffect, true, false>},
    {"degNegContrX", &makeWith<CovariateContrastEffect, false, true>},
    // Alters' covariate (average, same, outgoing).
    {"avXAlt", &makeWith<AltersCovariateAverageEffect, true, false, true>},
    {"totXAlt", &makeWith<AltersCovariateAverageEffect, false, false, true>},
    {"avXInAlt", &makeWith<AltersCovariateAverageEffect, true, false, false>},
    {"totXInAlt", &makeWith<AltersCovariateAverageEffect, false, false, false>},
    {"avSameXAlt", &makeWith<AltersCovariateAverageEffect, true, true, true>},
    {"totSameXAlt", &makeWith<AltersCovariateAverageEffect, false, true, true>},
    {"avSameXInAlt", &makeWith<AltersCovariateAverageEffect, true, true, false>},
    {"totSameXInAlt", &makeWith<AltersCovariateAverageEffect, false, true, false>},
    // Reciprocated partners' covariate (average, same).
    {"avXRecAlt", &makeWith<RecAltersCovariateAverageEffect, true, false>},
    {"totXRecAlt", &makeWith<RecAltersCovariateAverageEffect, false, false>},
    {"avSameXRecAlt", &makeWith<RecAltersCovariateAverageEffect, true, true>},
    {"totSameXRecAlt", &makeWith<RecAltersCovariateAverageEffect, false, true>},
};

} // namespace

CreatorRows covariateBehaviorEffectRows()
{
    return rowsOf(COVARIATE_BEHAVIOR_ROWS);
}

} // namespace korva
