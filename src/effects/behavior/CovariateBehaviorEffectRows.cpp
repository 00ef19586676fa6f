// The factory's rows of the behaviour effects that read an actor covariate
// (or another behaviour variable), alone or over a network, a dyadic
// covariate over a network, and the variance, group and distance-two
// behaviour effects of a network.
#include "effects/EffectRows.h"

#include "effects/behavior/AltersCovariateAvAltEffect.h"
#include "effects/behavior/AltersCovariateAvRecAltEffect.h"
#include "effects/behavior/AltersCovariateAvSimEffect.h"
#include "effects/behavior/AltersCovariateAverageEffect.h"
#include "effects/behavior/AltersCovariateMaximumEffect.h"
#include "effects/behavior/AltersCovariateMinimumEffect.h"
#include "effects/behavior/AltersCovariateTotSimEffect.h"
#include "effects/behavior/AltersDist2CovariateAverageEffect.h"
#include "effects/behavior/AltersInDist2CovariateAverageEffect.h"
#include "effects/behavior/AverageAlterInDist2NCEffect.h"
#include "effects/behavior/CovariateContrastEffect.h"
#include "effects/behavior/DyadicCovariateAvAltEffect.h"
#include "effects/behavior/IndegreeWeightedAverageGroupEffect.h"
#include "effects/behavior/InteractionCovariateEffect.h"
#include "effects/behavior/MainCovariateEffect.h"
#include "effects/behavior/RecAltersCovariateAverageEffect.h"
#include "effects/behavior/SimilarityWEffect.h"
#include "effects/behavior/TotalGwdspAlterEffect.h"
#include "effects/behavior/TotalGwdspAlterNCEffect.h"
#include "effects/behavior/VarianceAlterEffect.h"
#include "effects/behavior/VarianceAlterSimilarityEffect.h"
#include "model/EffectInfo.h"

namespace korva
{

namespace
{

const CreatorRow COVARIATE_BEHAVIOR_ROWS[] = {
    // A continuous variable gets its own class of this name first.
    {"effFrom", &make<MainCovariateEffect>},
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
    // Alters' behaviour weighted or filtered by their covariate (average,
    // same), and covariate-weighted similarity.
    {"avAltAltX", &makeWith<AltersCovariateAvAltEffect, true, false>},
    {"totAltAltX", &makeWith<AltersCovariateAvAltEffect, false, false>},
    {"avAltSameX", &makeWith<AltersCovariateAvAltEffect, true, true>},
    {"totAltSameX", &makeWith<AltersCovariateAvAltEffect, false, true>},
    {"avRecAltSameX", &makeWith<AltersCovariateAvRecAltEffect, true, true>},
    {"totRecAltSameX", &makeWith<AltersCovariateAvRecAltEffect, false, true>},
    {"avSimAltX", &make<AltersCovariateAvSimEffect>},
    {"totSimAltX", &make<AltersCovariateTotSimEffect>},
    // Covariates at distance two (outer average, inner average).
    {"avXAltDist2", &makeWith<AltersDist2CovariateAverageEffect, true, true>},
    {"totXAltDist2", &makeWith<AltersDist2CovariateAverageEffect, false, false>},
    {"avTXAltDist2", &makeWith<AltersDist2CovariateAverageEffect, true, false>},
    {"totAXAltDist2", &makeWith<AltersDist2CovariateAverageEffect, false, true>},
    {"avXInAltDist2", &makeWith<AltersInDist2CovariateAverageEffect, true, true>},
    {"totXInAltDist2", &makeWith<AltersInDist2CovariateAverageEffect, false, false>},
    {"avTXInAltDist2", &makeWith<AltersInDist2CovariateAverageEffect, true, false>},
    {"totAXInAltDist2", &makeWith<AltersInDist2CovariateAverageEffect, false, true>},
    // Similarity or alters times the ego's covariate (average similarity,
    // total similarity, average alter, total alter).
    {"avSimEgoX", &makeWith<InteractionCovariateEffect, true, false, false, false>},
    {"totSimEgoX", &makeWith<InteractionCovariateEffect, false, true, false, false>},
    {"avAltEgoX", &makeWith<InteractionCovariateEffect, false, false, true, false>},
    {"totAltEgoX", &makeWith<InteractionCovariateEffect, false, false, false, true>},
    // Dyadic covariates (average, alter values, outgoing; similarity:
    // average, alter popularity, ego popularity).
    {"avWAlt", &makeWith<DyadicCovariateAvAltEffect, true, false, true>},
    {"avWInAlt", &makeWith<DyadicCovariateAvAltEffect, true, false, false>},
    {"totWAlt", &makeWith<DyadicCovariateAvAltEffect, false, false, true>},
    {"totWInAlt", &makeWith<DyadicCovariateAvAltEffect, false, false, false>},
    {"avAltW", &makeWith<DyadicCovariateAvAltEffect, true, true, true>},
    {"avInAltW", &makeWith<DyadicCovariateAvAltEffect, true, true, false>},
    {"totAltW", &makeWith<DyadicCovariateAvAltEffect, false, true, true>},
    {"totInAltW", &makeWith<DyadicCovariateAvAltEffect, false, true, false>},
    {"avSimW", &makeWith<SimilarityWEffect, true, false, false>},
    {"totSimW", &makeWith<SimilarityWEffect, false, false, false>},
    // Variance, in-degree weighted group and non-centred distance-two
    // forms (average, divide), gwdsp-weighted alters (forward).
    {"varAlt", &make<VarianceAlterEffect>},
    {"avSimVarAlt", &makeWith<VarianceAlterSimilarityEffect, true, false, false>},
    {"indegAvGroup", &makeWith<IndegreeWeightedAverageGroupEffect, true>},
    {"indegTotGroup", &makeWith<IndegreeWeightedAverageGroupEffect, false>},
    {"avInAltDist2_nc", &makeWith<AverageAlterInDist2NCEffect, true, true>},
    {"totInAltDist2_nc", &makeWith<AverageAlterInDist2NCEffect, false, false>},
    {"avTInAltDist2_nc", &makeWith<AverageAlterInDist2NCEffect, true, false>},
    {"totAInAltDist2_nc", &makeWith<AverageAlterInDist2NCEffect, false, true>},
    {"totGwdspFFAlt", &makeWith<TotalGwdspAlterEffect, true>},
    {"totGwdspFBAlt", &makeWith<TotalGwdspAlterEffect, false>},
    {"totGwdspFFAlt_nc", &makeWith<TotalGwdspAlterNCEffect, true>},
    {"totGwdspFBAlt_nc", &makeWith<TotalGwdspAlterNCEffect, false>},
};

} // namespace

CreatorRows covariateBehaviorEffectRows()
{
    return rowsOf(COVARIATE_BEHAVIOR_ROWS);
}

} // namespace korva
