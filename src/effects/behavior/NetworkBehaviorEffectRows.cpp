// The factory's rows of the network-dependent behaviour effects, with the
// behaviour side of the names that continuous variables share.
#include "effects/EffectRows.h"

#include <string>

#include "effects/behavior/AverageAlterCcEffect.h"
#include "effects/behavior/AverageAlterDist2Effect.h"
#include "effects/behavior/AverageAlterEffect.h"
#include "effects/behavior/AverageAlterInDist2Effect.h"
#include "effects/behavior/AverageInAlterEffect.h"
#include "effects/behavior/AverageReciprocatedAlterEffect.h"
#include "effects/behavior/AverageSimilarityInDist2Effect.h"
#include "effects/behavior/DenseTriadsBehaviorEffect.h"
#include "effects/behavior/DenseTriadsSimilarityEffect.h"
#include "effects/behavior/IndegreeEffect.h"
#include "effects/behavior/IsolateEffect.h"
#include "effects/behavior/MaxAlterEffect.h"
#include "effects/behavior/OutdegreeEffect.h"
#include "effects/behavior/PopularityAlterEffect.h"
#include "effects/behavior/ReciprocalDegreeBehaviorEffect.h"
#include "effects/behavior/ReciprocatedSimilarityEffect.h"
#include "effects/behavior/SimilarityEffect.h"
#include "effects/behavior/SimilarityIndegreeEffect.h"
#include "model/EffectInfo.h"

namespace korva
{

namespace
{

// Each row pairs an effect name with the function that creates the effect. The flags after a class
// follow the order of its constructor's parameters after pEffectInfo: maxAlt_gmm passes false,
// true, so it takes the largest neighbour value and the network of the second state, while minAlt
// sets only the minimum flag. Flags swapped by mistake still compile and quietly give another
// effect, so check them against the constructor. In the distance-two rows the two flags vary
// separately: avTAltDist2 averages without dividing, totAAltDist2 divides without averaging. No
// name occurs twice in the table, and a new row should keep it so.
const CreatorRow NETWORK_BEHAVIOR_ROWS[] = {
    // Shared with continuous variables, which the factory gives their own
    // classes before it looks here.
    {"indeg", &makeWith<IndegreeEffect>},
    {"outdeg", &makeWith<OutdegreeEffect>},
    {"avAlt", &makeWith<AverageAlterEffect, true, false>},
    {"maxAlt", &makeWith<MaxAlterEffect, false>},
    {"minAlt", &makeWith<MaxAlterEffect, true>},
    {"recipDeg", &makeWith<ReciprocalDegreeBehaviorEffect>},
    // Alters and degrees.
    {"totAlt", &makeWith<AverageAlterEffect, false, false>},
    {"avAltPop", &makeWith<AverageAlterEffect, true, true>},
    {"totAltPop", &makeWith<AverageAlterEffect, false, true>},
    {"avAlt_gmm", &makeWith<AverageAlterEffect, true, false, true>},
    {"totAlt_gmm", &makeWith<AverageAlterEffect, false, false, true>},
    {"avAlt_cc", &makeWith<AverageAlterCcEffect, true>},
    {"totAlt_cc", &makeWith<AverageAlterCcEffect, false>},
    {"avInAlt", &makeWith<AverageInAlterEffect, true>},
    {"totInAlt", &makeWith<AverageInAlterEffect, false>},
    {"avRecAlt", &makeWith<AverageReciprocatedAlterEffect, true>},
    {"totRecAlt", &makeWith<AverageReciprocatedAlterEffect, false>},
    {"maxAlt_gmm", &makeWith<MaxAlterEffect, false, true>},
    {"minAlt_gmm", &makeWith<MaxAlterEffect, true, true>},
    {"popAlt", &makeWith<PopularityAlterEffect, true>},
    {"totPopAlt", &makeWith<PopularityAlterEffect, false>},
    {"isolate", &makeWith<IsolateEffect, true>},
    {"outIsolate", &makeWith<IsolateEffect, false>},
    // Similarity (average, alter popularity, ego popularity, higher, lower).
    {"avSim", &makeWith<SimilarityEffect, true, false, false, true, true>},
    {"totSim", &makeWith<SimilarityEffect, false, false, false, true, true>},
    {"avAttHigher", &makeWith<SimilarityEffect, true, false, false, true, false>},
    {"totAttHigher", &makeWith<SimilarityEffect, false, false, false, true, false>},
    {"avAttLower", &makeWith<SimilarityEffect, true, false, false, false, true>},
    {"totAttLower", &makeWith<SimilarityEffect, false, false, false, false, true>},
    {"avSimPopAlt", &makeWith<SimilarityEffect, true, true, false, true, true>},
    {"totSimPopAlt", &makeWith<SimilarityEffect, false, true, false, true, true>},
    {"avSimPopEgo", &makeWith<SimilarityEffect, true, false, true, true, true>},
    {"avSim_gmm", &makeWith<SimilarityEffect, true, false, false, true, true, true>},
    {"avInSim", &makeWith<SimilarityIndegreeEffect, true, false>},
    {"totInSim", &makeWith<SimilarityIndegreeEffect, false, false>},
    {"avInSimPopAlt", &makeWith<SimilarityIndegreeEffect, true, true>},
    {"totInSimPopAlt", &makeWith<SimilarityIndegreeEffect, false, true>},
    {"avSimRecip", &makeWith<ReciprocatedSimilarityEffect, true, false>},
    {"totSimRecip", &makeWith<ReciprocatedSimilarityEffect, false, false>},
    {"avSimRecPop", &makeWith<ReciprocatedSimilarityEffect, true, true>},
    {"totSimRecPop", &makeWith<ReciprocatedSimilarityEffect, false, true>},
    // Alters at distance two (average, divide).
    {"avAltDist2", &makeWith<AverageAlterDist2Effect, true, true>},
    {"totAltDist2", &makeWith<AverageAlterDist2Effect, false, false>},
    {"avTAltDist2", &makeWith<AverageAlterDist2Effect, true, false>},
    {"totAAltDist2", &makeWith<AverageAlterDist2Effect, false, true>},
    {"avInAltDist2", &makeWith<AverageAlterInDist2Effect, true, true>},
    {"totInAltDist2", &makeWith<AverageAlterInDist2Effect, false, false>},
    {"avTInAltDist2", &makeWith<AverageAlterInDist2Effect, true, false>},
    {"totAInAltDist2", &makeWith<AverageAlterInDist2Effect, false, true>},
    {"avInSimDist2", &makeWith<AverageSimilarityInDist2Effect, true>},
    {"totInSimDist2", &makeWith<AverageSimilarityInDist2Effect, false>},
    // Dense triads.
    {"behDenseTriads", &make<DenseTriadsBehaviorEffect>},
    {"simDenseTriads", &make<DenseTriadsSimilarityEffect>},
};

} // namespace

// The table sits in an unnamed namespace, so other source files cannot name it and have to come
// through this function. The array has static storage and is const: it outlives the call, and
// callers cannot add or change rows at run time. A new effect class needs its header among the
// includes above as well as its row, since a creator has to see the whole class to construct it.
CreatorRows networkBehaviorEffectRows()
{
    // The array goes in without a count, and it has no closing sentinel row. Its length follows
    // from the initialiser, so adding or removing a row needs no change here. Passing a plain
    // pointer instead would lose that length.
    return rowsOf(NETWORK_BEHAVIOR_ROWS);
}

} // namespace korva
