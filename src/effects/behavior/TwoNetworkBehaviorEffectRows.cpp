// The factory's rows of the behaviour effects that read two networks.
// DoubleRecDegreeBehaviorEffect has no row: no short name builds it.
#include "effects/EffectRows.h"

#include "effects/behavior/DegreeMixedPopularityEffect.h"
#include "effects/behavior/DoubleDegreeBehaviorEffect.h"

namespace korva
{

namespace
{

const CreatorRow TWO_NETWORK_BEHAVIOR_ROWS[] = {
    // First network forward or backward; tie in the second network to the
    // neighbour, from it, or both.
    {"FFDeg", &makeWith<DoubleDegreeBehaviorEffect, true, 0>},
    {"BFDeg", &makeWith<DoubleDegreeBehaviorEffect, false, 0>},
    {"FBDeg", &makeWith<DoubleDegreeBehaviorEffect, true, 1>},
    {"BBDeg", &makeWith<DoubleDegreeBehaviorEffect, false, 1>},
    {"FRDeg", &makeWith<DoubleDegreeBehaviorEffect, true, 2>},
    {"BRDeg", &makeWith<DoubleDegreeBehaviorEffect, false, 2>},
    {"outdegMixedPop", &makeWith<DegreeMixedPopularityEffect, true>},
    {"indegMixedPop", &makeWith<DegreeMixedPopularityEffect, false>},
};

} // namespace

CreatorRows twoNetworkBehaviorEffectRows()
{
    return rowsOf(TWO_NETWORK_BEHAVIOR_ROWS);
}

} // namespace korva
