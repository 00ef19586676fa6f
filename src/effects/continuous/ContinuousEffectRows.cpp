// The factory's rows of the continuous effects.
#include "effects/EffectRows.h"

#include "effects/continuous/AverageAlterContinuousEffect.h"
#include "effects/continuous/FeedbackEffect.h"
#include "effects/continuous/IndegreeContinuousEffect.h"
#include "effects/continuous/InterceptEffect.h"
#include "effects/continuous/IsolateOutContinuousEffect.h"
#include "effects/continuous/MainCovariateContinuousEffect.h"
#include "effects/continuous/MaxAlterContinuousEffect.h"
#include "effects/continuous/OutIndegreeBalanceContinuousEffect.h"
#include "effects/continuous/OutdegreeContinuousEffect.h"
#include "effects/continuous/ReciprocalDegreeContinuousEffect.h"
#include "effects/continuous/WienerEffect.h"

namespace korva
{

namespace
{

// The creator of a name that has a meaning for continuous variables only:
// nothing for any other variable.
template<EffectFactory::Creator creator>
Effect* continuousOnly(const EffectInfo* pEffectInfo, bool continuousVariable)
{
    return continuousVariable ? creator(pEffectInfo, true) : nullptr;
}

// Names whose class is continuous whatever the variable (binding one to a
// variable without continuous data fails), and names that make nothing for
// other variables.
const CreatorRow CONTINUOUS_ROWS[] = {
    {"intercept", &make<InterceptEffect>},
    {"feedback", &make<FeedbackEffect>},
    {"wiener", &make<WienerEffect>},
    {"isolateOut", &make<IsolateOutContinuousEffect>},
    {"nonrecipDeg", &makeWith<ReciprocalDegreeContinuousEffect, false>},
    {"indegSqrt", &continuousOnly<&makeWith<IndegreeContinuousEffect, true>>},
    {"outdegSqrt", &continuousOnly<&makeWith<OutdegreeContinuousEffect, true>>},
    {"outInBalance", &continuousOnly<&make<OutIndegreeBalanceContinuousEffect>>},
};

// Names that other variables use for effects of their own kind: on a
// continuous variable these rows are looked at first.
const CreatorRow CONTINUOUS_VARIANT_ROWS[] = {
    {"indeg", &makeWith<IndegreeContinuousEffect, false>},
    {"outdeg", &makeWith<OutdegreeContinuousEffect, false>},
    {"avAlt", &make<AverageAlterContinuousEffect>},
    {"maxAlt", &makeWith<MaxAlterContinuousEffect, false>},
    {"minAlt", &makeWith<MaxAlterContinuousEffect, true>},
    {"recipDeg", &makeWith<ReciprocalDegreeContinuousEffect, true>},
    {"effFrom", &make<MainCovariateContinuousEffect>},
};

} // namespace

CreatorRows continuousEffectRows()
{
    return rowsOf(CONTINUOUS_ROWS);
}

CreatorRows continuousVariantRows()
{
    return rowsOf(CONTINUOUS_VARIANT_ROWS);
}

} // namespace korva
