// The factory's rows of the shape and group behaviour effects.
#include "effects/EffectRows.h"

#include "effects/behavior/AllSimilarityEffect.h"
#include "effects/behavior/AverageGroupEffect.h"
#include "effects/behavior/ConstantEffect.h"
#include "effects/behavior/LinearShapeEffect.h"
#include "effects/behavior/QuadraticShapeCcEffect.h"
#include "effects/behavior/QuadraticShapeEffect.h"
#include "effects/behavior/QuadraticShapeNCEffect.h"
#include "effects/behavior/ThresholdShapeEffect.h"

namespace korva
{

namespace
{

// The four threshold names build the same class with the same arguments, so their rows alone do
// not tell them apart. In the paired rows the flag is the only difference: true picks the average
// or near form, false the total or far one. A swapped flag would still compile and quietly give a
// name the other form.
const CreatorRow BEHAVIOR_SHAPE_ROWS[] = {
    {"linear", &make<LinearShapeEffect>},
    {"quad", &make<QuadraticShapeEffect>},
    {"quad_cc", &make<QuadraticShapeCcEffect>},
    {"quad_nc", &make<QuadraticShapeNCEffect>},
    {"constant", &make<ConstantEffect>},
    {"threshold", &make<ThresholdShapeEffect>},
    {"threshold2", &make<ThresholdShapeEffect>},
    {"threshold3", &make<ThresholdShapeEffect>},
    {"threshold4", &make<ThresholdShapeEffect>},
    {"avGroup", &makeWith<AverageGroupEffect, true>},
    {"totGroup", &makeWith<AverageGroupEffect, false>},
    {"simAllNear", &makeWith<AllSimilarityEffect, true>},
    {"simAllFar", &makeWith<AllSimilarityEffect, false>},
};

} // namespace

// The table has internal linkage, so other files reach these rows through this function.
CreatorRows behaviorShapeEffectRows()
{
    return rowsOf(BEHAVIOR_SHAPE_ROWS);
}

} // namespace korva
