// The index of short names: the class and fixed arguments of every name.
#include "effects/EffectIndexTestSupport.h"

#include "effects/network/AgreementTransitivityEffect.h"
#include "effects/behavior/AllSimilarityEffect.h"
#include "effects/covariate/AlterCovariateActivityEffect.h"
#include "effects/behavior/AltersCovariateAvAltEffect.h"
#include "effects/behavior/AltersCovariateAvRecAltEffect.h"
#include "effects/behavior/AltersCovariateAvSimEffect.h"
#include "effects/behavior/AltersCovariateAverageEffect.h"
#include "effects/behavior/AltersCovariateMaximumEffect.h"
#include "effects/behavior/AltersCovariateMinimumEffect.h"
#include "effects/behavior/AltersCovariateTotSimEffect.h"
#include "effects/behavior/AltersDist2CovariateAverageEffect.h"
#include "effects/behavior/AltersInDist2CovariateAverageEffect.h"
#include "effects/network/AntiIsolateEffect.h"
#include "effects/behavior/AverageAlterCcEffect.h"
#include "effects/behavior/AverageAlterDist2Effect.h"
#include "effects/behavior/AverageAlterEffect.h"
#include "effects/behavior/AverageAlterInDist2Effect.h"
#include "effects/behavior/AverageAlterInDist2NCEffect.h"
#include "effects/network/AverageDegreeEffect.h"
#include "effects/behavior/AverageGroupEffect.h"
#include "effects/setting/AverageGroupEgoEffect.h"
#include "effects/behavior/AverageInAlterEffect.h"
#include "effects/behavior/AverageReciprocatedAlterEffect.h"
#include "effects/behavior/AverageSimilarityInDist2Effect.h"
#include "effects/network/BalanceEffect.h"
#include "effects/network/BetweennessEffect.h"
#include "effects/network/BothDegreesEffect.h"
#include "effects/covariate/CatCovariateActivityEffect.h"
#include "effects/behavior/ConstantEffect.h"
#include "effects/covariate/CovariateAlterEffect.h"
#include "effects/behavior/CovariateContrastEffect.h"
#include "effects/covariate/CovariateDiffEffect.h"
#include "effects/covariate/CovariateDiffEgoEffect.h"
#include "effects/covariate/CovariateEgoAlterEffect.h"
#include "effects/covariate/CovariateEgoDiffEffect.h"
#include "effects/covariate/CovariateEgoEffect.h"
#include "effects/covariate/CovariateEgoSquaredEffect.h"
#include "effects/covariate/CovariateIndirectTiesEffect.h"
#include "effects/covariate/CovariateSimilarityEffect.h"
#include "effects/covariate/CovariateTransitiveTripletsEffect.h"
#include "effects/covariate/CrossCovariateActivityEffect.h"
#include "effects/behavior/DegreeMixedPopularityEffect.h"
#include "effects/behavior/DenseTriadsBehaviorEffect.h"
#include "effects/network/DenseTriadsEffect.h"
#include "effects/behavior/DenseTriadsSimilarityEffect.h"
#include "effects/network/DensityEffect.h"
#include "effects/network/DistanceTwoEffect.h"
#include "effects/behavior/DoubleDegreeBehaviorEffect.h"
#include "effects/network/DoubleInPopEffect.h"
#include "effects/behavior/DyadicCovariateAvAltEffect.h"
#include "effects/covariate/DyadicCovariateMainEffect.h"
#include "effects/covariate/DyadicCovariateReciprocityEffect.h"
#include "effects/continuous/FeedbackEffect.h"
#include "effects/network/FourCyclesEffect.h"
#include "effects/network/GwdspEffect.h"
#include "effects/covariate/HigherCovariateEffect.h"
#include "effects/covariate/HomCovariateActivityEffect.h"
#include "effects/covariate/HomCovariateTransitiveTripletsEffect.h"
#include "effects/network/InInDegreeAssortativityEffect.h"
#include "effects/network/InIsolateDegreeEffect.h"
#include "effects/network/InOutDegreeAssortativityEffect.h"
#include "effects/network/InStructuralEquivalenceEffect.h"
#include "effects/network/IndegreeActivityEffect.h"
#include "effects/network/IndegreePopularityEffect.h"
#include "effects/behavior/IndegreeWeightedAverageGroupEffect.h"
#include "effects/behavior/InteractionCovariateEffect.h"
#include "effects/continuous/InterceptEffect.h"
#include "effects/network/InverseOutdegreeEffect.h"
#include "effects/network/InverseSquaredOutdegreeEffect.h"
#include "effects/behavior/IsolateEffect.h"
#include "effects/network/IsolateNetEffect.h"
#include "effects/continuous/IsolateOutContinuousEffect.h"
#include "effects/network/IsolatePopEffect.h"
#include "effects/covariate/JumpCovariateTransitiveTripletsEffect.h"
#include "effects/behavior/LinearShapeEffect.h"
#include "effects/behavior/MaxAlterEffect.h"
#include "effects/network/MixedOnlyTwoPathEffect.h"
#include "effects/network/OutInDegreeAssortativityEffect.h"
#include "effects/network/OutOutDegreeAssortativityEffect.h"
#include "effects/network/OutdegreeActivityEffect.h"
#include "effects/network/OutdegreeActivitySqrtEffect.h"
#include "effects/network/OutdegreePopularityEffect.h"
#include "effects/behavior/PopularityAlterEffect.h"
#include "effects/setting/PrimaryCompressionEffect.h"
#include "effects/setting/PrimarySettingEffect.h"
#include "effects/behavior/QuadraticShapeCcEffect.h"
#include "effects/behavior/QuadraticShapeEffect.h"
#include "effects/behavior/QuadraticShapeNCEffect.h"
#include "effects/network/RealTransitivityEffect.h"
#include "effects/behavior/RecAltersCovariateAverageEffect.h"
#include "effects/network/RecipdegreeActivityEffect.h"
#include "effects/network/RecipdegreePopularityEffect.h"
#include "effects/continuous/ReciprocalDegreeContinuousEffect.h"
#include "effects/behavior/ReciprocatedSimilarityEffect.h"
#include "effects/network/ReciprocityEffect.h"
#include "effects/network/ReciprocityGMMEffect.h"
#include "effects/covariate/SameCovariateActivityEffect.h"
#include "effects/covariate/SameCovariateEffect.h"
#include "effects/covariate/SameCovariateFourCyclesEffect.h"
#include "effects/covariate/SameCovariateTransitiveReciprocatedTripletsEffect.h"
#include "effects/covariate/SameCovariateTransitiveTripletsEffect.h"
#include "effects/covariate/SameInCovariateFourCyclesEffect.h"
#include "effects/setting/SettingSizeEffect.h"
#include "effects/behavior/SimilarityEffect.h"
#include "effects/behavior/SimilarityIndegreeEffect.h"
#include "effects/covariate/SimilarityTransitiveTripletsEffect.h"
#include "effects/behavior/SimilarityWEffect.h"
#include "effects/network/ThreeCyclesEffect.h"
#include "effects/behavior/ThresholdShapeEffect.h"
#include "effects/behavior/TotalGwdspAlterEffect.h"
#include "effects/behavior/TotalGwdspAlterNCEffect.h"
#include "effects/network/TransitiveMediatedTripletsEffect.h"
#include "effects/network/TransitiveReciprocatedTriplets2Effect.h"
#include "effects/network/TransitiveReciprocatedTripletsEffect.h"
#include "effects/network/TransitiveTiesEffect.h"
#include "effects/network/TransitiveTriadsEffect.h"
#include "effects/network/TransitiveTripletsEffect.h"
#include "effects/covariate/TruncatedOutXEffect.h"
#include "effects/network/TruncatedOutdegreeEffect.h"
#include "effects/behavior/VarianceAlterEffect.h"
#include "effects/behavior/VarianceAlterSimilarityEffect.h"
#include "effects/covariate/WWXClosureEffect.h"
#include "effects/covariate/WXXClosureEffect.h"
#include "effects/continuous/WienerEffect.h"
#include "effects/covariate/XWXClosureEffect.h"
#include "effects/covariate/XXWClosureEffect.h"
#include "effects/continuous/AverageAlterContinuousEffect.h"
#include "effects/continuous/IndegreeContinuousEffect.h"
#include "effects/behavior/IndegreeEffect.h"
#include "effects/continuous/MainCovariateContinuousEffect.h"
#include "effects/behavior/MainCovariateEffect.h"
#include "effects/continuous/MaxAlterContinuousEffect.h"
#include "effects/continuous/OutIndegreeBalanceContinuousEffect.h"
#include "effects/continuous/OutdegreeContinuousEffect.h"
#include "effects/behavior/OutdegreeEffect.h"
#include "effects/behavior/ReciprocalDegreeBehaviorEffect.h"
#include "model/tables/NetworkCache.h"

using namespace korva;

namespace indextest
{

// Pairs each short name with a builder whose template arguments are the effect class followed by
// its fixed arguments. Names of one family often differ only in those arguments: "outPopSqrt" sets
// the first flag, "outPopMore" the fourth, and "outPopSqrtMore" both. Position therefore carries
// the meaning, and swapping two flags still compiles while describing another effect. In the
// degree rows from "FFDeg" to "BRDeg", a leading F is true and a leading B false, while a second
// letter F, B or R is 0, 1 or 2, so "FRDeg" is true, 2.
const std::vector<IndexRow>& indexRows()
{
    // The vector is built on the first call and lives until the program ends. Unlike a map it
    // keeps repeated names, so a name entered twice stays as two rows. Different names may also
    // share one builder: "cycle4" and "sharedPop" do, as do "antiInIso2" and "in2Plus", so a
    // builder does not identify its name. Some rows pass one argument more than their plain
    // counterpart: "egoX" gives two flags and "egoX_gmm" the same two plus true. These are
    // separate instantiations, and the shorter form leaves the last argument to the constructor's
    // default.
    static const std::vector<IndexRow> rows = {
        {"recip", &build<ReciprocityEffect>},
        {"cycle3", &build<ThreeCyclesEffect>},
        {"density", &build<DensityEffect>},
        {"newrecip", &build<ReciprocityGMMEffect, 0>},
        {"realrecip", &build<ReciprocityGMMEffect, 1>},
        {"persistrecip", &build<ReciprocityGMMEffect, 2>},
        {"transTrip", &build<TransitiveTripletsEffect, true, true>},
        {"transTrip1", &build<TransitiveTripletsEffect, true, false>},
        {"transTrip2", &build<TransitiveTripletsEffect, false, true>},
        {"realtrans", &build<RealTransitivityEffect>},
        {"transTies", &build<TransitiveTiesEffect>},
        {"agreetrans", &build<AgreementTransitivityEffect>},
        {"transTriads", &build<TransitiveTriadsEffect>},
        {"transMedTrip", &build<TransitiveMediatedTripletsEffect>},
        {"transRecTrip", &build<TransitiveReciprocatedTripletsEffect>},
        {"transRecTrip2", &build<TransitiveReciprocatedTriplets2Effect>},
        {"between", &build<BetweennessEffect>},
        {"balance", &build<BalanceEffect>},
        {"nbrDist2", &build<DistanceTwoEffect, 1>},
        {"nbrDist2twice", &build<DistanceTwoEffect, 2>},
        {"denseTriads", &build<DenseTriadsEffect>},
        {"inPop", &build<IndegreePopularityEffect, false, false>},
        {"inPop.c", &build<IndegreePopularityEffect, false, true>},
        {"inPopSqrt", &build<IndegreePopularityEffect, true, false>},
        {"outPop", &build<OutdegreePopularityEffect, false, false, false, false>},
        {"outPop.c", &build<OutdegreePopularityEffect, false, true, false, false>},
        {"outPopSqrt", &build<OutdegreePopularityEffect, true, false, false, false>},
        {"outPopMore", &build<OutdegreePopularityEffect, false, false, false, true>},
        {"outPopSqrtMore", &build<OutdegreePopularityEffect, true, false, false, true>},
        {"outPopThreshold", &build<OutdegreePopularityEffect, false, false, true, true>},
        {"reciPop", &build<RecipdegreePopularityEffect, false>},
        {"reciPopSqrt", &build<RecipdegreePopularityEffect, true>},
        {"inAct", &build<IndegreeActivityEffect, false, false>},
        {"inAct.c", &build<IndegreeActivityEffect, false, true>},
        {"inActSqrt", &build<IndegreeActivityEffect, true, false>},
        {"outAct", &build<OutdegreeActivityEffect, false>},
        {"outAct.c", &build<OutdegreeActivityEffect, true>},
        {"outActSqrt", &build<OutdegreeActivitySqrtEffect>},
        {"reciAct", &build<RecipdegreeActivityEffect>},
        {"degPlus", &build<BothDegreesEffect, false>},
        {"degPlus.c", &build<BothDegreesEffect, true>},
        {"avDeg", &build<AverageDegreeEffect>},
        {"outTrunc", &build<TruncatedOutdegreeEffect, true, false, false>},
        {"outTrunc2", &build<TruncatedOutdegreeEffect, true, false, false>},
        {"outMore", &build<TruncatedOutdegreeEffect, false, false, false>},
        {"outMore2", &build<TruncatedOutdegreeEffect, false, false, false>},
        {"outMore3", &build<TruncatedOutdegreeEffect, false, false, false>},
        {"outIso", &build<TruncatedOutdegreeEffect, true, true, false>},
        {"outThreshold", &build<TruncatedOutdegreeEffect, false, false, true>},
        {"outThreshold2", &build<TruncatedOutdegreeEffect, false, false, true>},
        {"outInv", &build<InverseOutdegreeEffect>},
        {"outSqInv", &build<InverseSquaredOutdegreeEffect>},
        {"outOutAss", &build<OutOutDegreeAssortativityEffect>},
        {"outInAss", &build<OutInDegreeAssortativityEffect>},
        {"inOutAss", &build<InOutDegreeAssortativityEffect>},
        {"inInAss", &build<InInDegreeAssortativityEffect>},
        {"X", &build<DyadicCovariateMainEffect>},
        {"XRecip", &build<DyadicCovariateReciprocityEffect>},
        {"WWX", &build<WWXClosureEffect, true, true>},
        {"cyWWX", &build<WWXClosureEffect, false, false>},
        {"InWWX", &build<WWXClosureEffect, false, true>},
        {"OutWWX", &build<WWXClosureEffect, true, false>},
        {"WXX", &build<WXXClosureEffect>},
        {"XWX", &build<XWXClosureEffect, true, true>},
        {"XWX1", &build<XWXClosureEffect, true, false>},
        {"XWX2", &build<XWXClosureEffect, false, true>},
        {"XXW", &build<XXWClosureEffect, true, true>},
        {"altX", &build<CovariateAlterEffect, false, false, false>},
        {"altSqX", &build<CovariateAlterEffect, false, false, true>},
        {"altLThresholdX", &build<CovariateAlterEffect, true, false, false>},
        {"altRThresholdX", &build<CovariateAlterEffect, false, true, false>},
        {"outXMore", &build<TruncatedOutXEffect>},
        {"egoX", &build<CovariateEgoEffect, false, false>},
        {"egoX_gmm", &build<CovariateEgoEffect, false, false, true>},
        {"egoLThresholdX", &build<CovariateEgoEffect, true, false>},
        {"egoRThresholdX", &build<CovariateEgoEffect, false, true>},
        {"egoSqX", &build<CovariateEgoSquaredEffect>},
        {"egoPlusAltX", &build<CovariateDiffEffect, false, 0>},
        {"egoPlusAltSqX", &build<CovariateDiffEffect, false, 2>},
        {"diffX", &build<CovariateDiffEffect, true, 0>},
        {"absDiffX", &build<CovariateDiffEffect, true, 1>},
        {"diffSqX", &build<CovariateDiffEffect, true, 2>},
        {"degAbsDiffX", &build<CovariateEgoDiffEffect, true, true>},
        {"degPosDiffX", &build<CovariateEgoDiffEffect, true, false>},
        {"degNegDiffX", &build<CovariateEgoDiffEffect, false, true>},
        {"egoDiffX", &build<CovariateDiffEgoEffect>},
        {"simX", &build<CovariateSimilarityEffect, false>},
        {"simX_gmm", &build<CovariateSimilarityEffect, false, true>},
        {"simRecipX", &build<CovariateSimilarityEffect, true>},
        {"simRecipX_gmm", &build<CovariateSimilarityEffect, true, true>},
        {"simXTransTrip", &build<SimilarityTransitiveTripletsEffect>},
        {"sameX", &build<SameCovariateEffect, true, false>},
        {"unequalX", &build<SameCovariateEffect, false, false>},
        {"sameXRecip", &build<SameCovariateEffect, true, true>},
        {"higher", &build<HigherCovariateEffect, false>},
        {"altHigherEgoX", &build<HigherCovariateEffect, true>},
        {"sameXTransTrip", &build<SameCovariateTransitiveTripletsEffect, true>},
        {"diffXTransTrip", &build<SameCovariateTransitiveTripletsEffect, false>},
        {"sameXTransRecTrip", &build<SameCovariateTransitiveReciprocatedTripletsEffect, true>},
        {"diffXTransRecTrip", &build<SameCovariateTransitiveReciprocatedTripletsEffect, false>},
        {"homXTransRecTrip", &build<HomCovariateTransitiveTripletsEffect, true>},
        {"homXTransTrip", &build<HomCovariateTransitiveTripletsEffect, false>},
        {"sameXOutAct", &build<SameCovariateActivityEffect, true, false>},
        {"diffXOutAct", &build<SameCovariateActivityEffect, false, false>},
        {"sameXReciAct", &build<SameCovariateActivityEffect, true, true>},
        {"diffXReciAct", &build<SameCovariateActivityEffect, false, true>},
        {"crossXOutAct", &build<CrossCovariateActivityEffect, false>},
        {"homXOutAct", &build<HomCovariateActivityEffect, true>},
        {"homXOutAct2", &build<CatCovariateActivityEffect>},
        {"altXOutAct", &build<AlterCovariateActivityEffect>},
        {"transTripX", &build<CovariateTransitiveTripletsEffect>},
        {"jumpXTransTrip", &build<JumpCovariateTransitiveTripletsEffect>},
        {"egoXaltX", &build<CovariateEgoAlterEffect, false>},
        {"egoXaltXRecip", &build<CovariateEgoAlterEffect, true>},
        {"IndTies", &build<CovariateIndirectTiesEffect>},
        {"sameXCycle4", &build<SameCovariateFourCyclesEffect>},
        {"sameInXCycle4", &build<SameInCovariateFourCyclesEffect>},
        {"avGroupEgoX", &build<AverageGroupEgoEffect, true>},
        {"totGroupEgoX", &build<AverageGroupEgoEffect, false>},
        {"cycle4", &build<FourCyclesEffect>},
        {"sharedPop", &build<FourCyclesEffect>},
        {"gwdspFF", &build<GwdspEffect, &NetworkCache::pTwoPathTable, true>},
        {"gwdspFB", &build<GwdspEffect, &NetworkCache::pInStarTable, false>},
        {"inStructEq", &build<InStructuralEquivalenceEffect>},
        {"doubleInPop", &build<DoubleInPopEffect>},
        {"toAny", &build<MixedOnlyTwoPathEffect>},
        {"isolateNet", &build<IsolateNetEffect>},
        {"antiIso", &build<AntiIsolateEffect, true, 1>},
        {"antiInIso", &build<AntiIsolateEffect, false, 1>},
        {"antiInIso2", &build<AntiIsolateEffect, false, 2>},
        {"in2Plus", &build<AntiIsolateEffect, false, 2>},
        {"in3Plus", &build<AntiIsolateEffect, false, 3>},
        {"isolatePop", &build<IsolatePopEffect, true>},
        {"inIsDegree", &build<InIsolateDegreeEffect>},
        {"nonPrimary", &build<PrimaryCompressionEffect, false, false>},
        {"nonPCompress", &build<PrimaryCompressionEffect, false, true>},
        {"primary", &build<PrimaryCompressionEffect, true, false>},
        {"primCompress", &build<PrimaryCompressionEffect, true, true>},
        {"primDegAct", &build<PrimarySettingEffect, false, false, false, false>},
        {"primDegActDiff", &build<PrimarySettingEffect, true, false, false, false>},
        {"primDegActDiffSqrt", &build<PrimarySettingEffect, true, false, true, false>},
        {"primDegActSqrt", &build<PrimarySettingEffect, false, false, true, false>},
        {"primDegActLog", &build<PrimarySettingEffect, false, true, false, false>},
        {"primDegActInv", &build<PrimarySettingEffect, false, false, false, true>},
        {"settingSizeAct", &build<SettingSizeEffect, false, false, false, false, false, false>},
        {"settingSizeActSqrt", &build<SettingSizeEffect, false, false, true, false, false, false>},
        {"settingSizeActLog", &build<SettingSizeEffect, false, true, false, false, false, false>},
        {"settingSizeActInv", &build<SettingSizeEffect, false, false, false, true, false, false>},
        {"settingOppAct", &build<SettingSizeEffect, true, false, false, false, false, false>},
        {"settingOppActSqrt", &build<SettingSizeEffect, true, false, true, false, false, false>},
        {"settingOppActLog", &build<SettingSizeEffect, true, true, false, false, false, false>},
        {"settingLogCreationAct", &build<SettingSizeEffect, true, true, false, false, true, false>},
        {"settingOppActD", &build<SettingSizeEffect, true, false, false, false, false, true>},
        {"settingOppActSqrtD", &build<SettingSizeEffect, true, false, true, false, false, true>},
        {"settingOppActLogD", &build<SettingSizeEffect, true, true, false, false, false, true>},
        {"settingLogCreationActD", &build<SettingSizeEffect, true, true, false, false, true, true>},
        {"linear", &build<LinearShapeEffect>},
        {"quad", &build<QuadraticShapeEffect>},
        {"quad_cc", &build<QuadraticShapeCcEffect>},
        {"quad_nc", &build<QuadraticShapeNCEffect>},
        {"constant", &build<ConstantEffect>},
        {"threshold", &build<ThresholdShapeEffect>},
        {"threshold2", &build<ThresholdShapeEffect>},
        {"threshold3", &build<ThresholdShapeEffect>},
        {"threshold4", &build<ThresholdShapeEffect>},
        {"simAllNear", &build<AllSimilarityEffect, true>},
        {"simAllFar", &build<AllSimilarityEffect, false>},
        {"avSim", &build<SimilarityEffect, true, false, false, true, true>},
        {"avAttHigher", &build<SimilarityEffect, true, false, false, true, false>},
        {"avAttLower", &build<SimilarityEffect, true, false, false, false, true>},
        {"avSim_gmm", &build<SimilarityEffect, true, false, false, true, true, true>},
        {"totSim", &build<SimilarityEffect, false, false, false, true, true>},
        {"totAttHigher", &build<SimilarityEffect, false, false, false, true, false>},
        {"totAttLower", &build<SimilarityEffect, false, false, false, false, true>},
        {"avSimPopAlt", &build<SimilarityEffect, true, true, false, true, true>},
        {"totSimPopAlt", &build<SimilarityEffect, false, true, false, true, true>},
        {"avSimPopEgo", &build<SimilarityEffect, true, false, true, true, true>},
        {"avInSim", &build<SimilarityIndegreeEffect, true, false>},
        {"totInSim", &build<SimilarityIndegreeEffect, false, false>},
        {"avInSimPopAlt", &build<SimilarityIndegreeEffect, true, true>},
        {"totInSimPopAlt", &build<SimilarityIndegreeEffect, false, true>},
        {"indegAvGroup", &build<IndegreeWeightedAverageGroupEffect, true>},
        {"indegTotGroup", &build<IndegreeWeightedAverageGroupEffect, false>},
        {"isolate", &build<IsolateEffect, true>},
        {"outIsolate", &build<IsolateEffect, false>},
        {"avSimRecip", &build<ReciprocatedSimilarityEffect, true, false>},
        {"totSimRecip", &build<ReciprocatedSimilarityEffect, false, false>},
        {"avSimRecPop", &build<ReciprocatedSimilarityEffect, true, true>},
        {"totSimRecPop", &build<ReciprocatedSimilarityEffect, false, true>},
        {"popAlt", &build<PopularityAlterEffect, true>},
        {"totPopAlt", &build<PopularityAlterEffect, false>},
        {"avInSimDist2", &build<AverageSimilarityInDist2Effect, true>},
        {"totInSimDist2", &build<AverageSimilarityInDist2Effect, false>},
        {"avSimVarAlt", &build<VarianceAlterSimilarityEffect, true, false, false>},
        {"totGwdspFFAlt", &build<TotalGwdspAlterEffect, true>},
        {"totGwdspFBAlt", &build<TotalGwdspAlterEffect, false>},
        {"totGwdspFFAlt_nc", &build<TotalGwdspAlterNCEffect, true>},
        {"totGwdspFBAlt_nc", &build<TotalGwdspAlterNCEffect, false>},
        {"avAlt_cc", &build<AverageAlterCcEffect, true>},
        {"totAlt_cc", &build<AverageAlterCcEffect, false>},
        {"avAlt_gmm", &build<AverageAlterEffect, true, false, true>},
        {"totAlt", &build<AverageAlterEffect, false, false>},
        {"totAlt_gmm", &build<AverageAlterEffect, false, false, true>},
        {"avAltPop", &build<AverageAlterEffect, true, true>},
        {"totAltPop", &build<AverageAlterEffect, false, true>},
        {"avGroup", &build<AverageGroupEffect, true>},
        {"totGroup", &build<AverageGroupEffect, false>},
        {"avRecAlt", &build<AverageReciprocatedAlterEffect, true>},
        {"totRecAlt", &build<AverageReciprocatedAlterEffect, false>},
        {"maxAlt_gmm", &build<MaxAlterEffect, false, true>},
        {"minAlt_gmm", &build<MaxAlterEffect, true, true>},
        {"avInAlt", &build<AverageInAlterEffect, true>},
        {"totInAlt", &build<AverageInAlterEffect, false>},
        {"avAltDist2", &build<AverageAlterDist2Effect, true, true>},
        {"totAltDist2", &build<AverageAlterDist2Effect, false, false>},
        {"avTAltDist2", &build<AverageAlterDist2Effect, true, false>},
        {"totAAltDist2", &build<AverageAlterDist2Effect, false, true>},
        {"avInAltDist2", &build<AverageAlterInDist2Effect, true, true>},
        {"totInAltDist2", &build<AverageAlterInDist2Effect, false, false>},
        {"avTInAltDist2", &build<AverageAlterInDist2Effect, true, false>},
        {"totAInAltDist2", &build<AverageAlterInDist2Effect, false, true>},
        {"avInAltDist2_nc", &build<AverageAlterInDist2NCEffect, true, true>},
        {"totInAltDist2_nc", &build<AverageAlterInDist2NCEffect, false, false>},
        {"avTInAltDist2_nc", &build<AverageAlterInDist2NCEffect, true, false>},
        {"totAInAltDist2_nc", &build<AverageAlterInDist2NCEffect, false, true>},
        {"varAlt", &build<VarianceAlterEffect>},
        {"behDenseTriads", &build<DenseTriadsBehaviorEffect>},
        {"simDenseTriads", &build<DenseTriadsSimilarityEffect>},
        {"FFDeg", &build<DoubleDegreeBehaviorEffect, true, 0>},
        {"BBDeg", &build<DoubleDegreeBehaviorEffect, false, 1>},
        {"FBDeg", &build<DoubleDegreeBehaviorEffect, true, 1>},
        {"BFDeg", &build<DoubleDegreeBehaviorEffect, false, 0>},
        {"FRDeg", &build<DoubleDegreeBehaviorEffect, true, 2>},
        {"BRDeg", &build<DoubleDegreeBehaviorEffect, false, 2>},
        {"indegMixedPop", &build<DegreeMixedPopularityEffect, false>},
        {"outdegMixedPop", &build<DegreeMixedPopularityEffect, true>},
        {"avSimEgoX", &build<InteractionCovariateEffect, true, false, false, false>},
        {"totSimEgoX", &build<InteractionCovariateEffect, false, true, false, false>},
        {"avAltEgoX", &build<InteractionCovariateEffect, false, false, true, false>},
        {"totAltEgoX", &build<InteractionCovariateEffect, false, false, false, true>},
        {"totSimAltX", &build<AltersCovariateTotSimEffect>},
        {"avSimAltX", &build<AltersCovariateAvSimEffect>},
        {"avAltAltX", &build<AltersCovariateAvAltEffect, true, false>},
        {"totAltAltX", &build<AltersCovariateAvAltEffect, false, false>},
        {"avAltSameX", &build<AltersCovariateAvAltEffect, true, true>},
        {"totAltSameX", &build<AltersCovariateAvAltEffect, false, true>},
        {"avRecAltSameX", &build<AltersCovariateAvRecAltEffect, true, true>},
        {"totRecAltSameX", &build<AltersCovariateAvRecAltEffect, false, true>},
        {"minXAlt", &build<AltersCovariateMinimumEffect>},
        {"maxXAlt", &build<AltersCovariateMaximumEffect>},
        {"avXAlt", &build<AltersCovariateAverageEffect, true, false, true>},
        {"totXAlt", &build<AltersCovariateAverageEffect, false, false, true>},
        {"avXInAlt", &build<AltersCovariateAverageEffect, true, false, false>},
        {"totXInAlt", &build<AltersCovariateAverageEffect, false, false, false>},
        {"avSameXAlt", &build<AltersCovariateAverageEffect, true, true, true>},
        {"totSameXAlt", &build<AltersCovariateAverageEffect, false, true, true>},
        {"avSameXInAlt", &build<AltersCovariateAverageEffect, true, true, false>},
        {"totSameXInAlt", &build<AltersCovariateAverageEffect, false, true, false>},
        {"avXRecAlt", &build<RecAltersCovariateAverageEffect, true, false>},
        {"totXRecAlt", &build<RecAltersCovariateAverageEffect, false, false>},
        {"avSameXRecAlt", &build<RecAltersCovariateAverageEffect, true, true>},
        {"totSameXRecAlt", &build<RecAltersCovariateAverageEffect, false, true>},
        {"avXAltDist2", &build<AltersDist2CovariateAverageEffect, true, true>},
        {"totXAltDist2", &build<AltersDist2CovariateAverageEffect, false, false>},
        {"avTXAltDist2", &build<AltersDist2CovariateAverageEffect, true, false>},
        {"totAXAltDist2", &build<AltersDist2CovariateAverageEffect, false, true>},
        {"avXInAltDist2", &build<AltersInDist2CovariateAverageEffect, true, true>},
        {"totXInAltDist2", &build<AltersInDist2CovariateAverageEffect, false, false>},
        {"avTXInAltDist2", &build<AltersInDist2CovariateAverageEffect, true, false>},
        {"totAXInAltDist2", &build<AltersInDist2CovariateAverageEffect, false, true>},
        {"degAbsContrX", &build<CovariateContrastEffect, true, true>},
        {"degPosContrX", &build<CovariateContrastEffect, true, false>},
        {"degNegContrX", &build<CovariateContrastEffect, false, true>},
        {"avWAlt", &build<DyadicCovariateAvAltEffect, true, false, true>},
        {"avWInAlt", &build<DyadicCovariateAvAltEffect, true, false, false>},
        {"totWAlt", &build<DyadicCovariateAvAltEffect, false, false, true>},
        {"totWInAlt", &build<DyadicCovariateAvAltEffect, false, false, false>},
        {"avAltW", &build<DyadicCovariateAvAltEffect, true, true, true>},
        {"avInAltW", &build<DyadicCovariateAvAltEffect, true, true, false>},
        {"totAltW", &build<DyadicCovariateAvAltEffect, false, true, true>},
        {"totInAltW", &build<DyadicCovariateAvAltEffect, false, true, false>},
        {"avSimW", &build<SimilarityWEffect, true, false, false>},
        {"totSimW", &build<SimilarityWEffect, false, false, false>},
        {"nonrecipDeg", &build<ReciprocalDegreeContinuousEffect, false>},
        {"isolateOut", &build<IsolateOutContinuousEffect>},
        {"intercept", &build<InterceptEffect>},
        {"feedback", &build<FeedbackEffect>},
        {"wiener", &build<WienerEffect>},
        // The names that depend on the variable, on a variable that is not
        // continuous where they make something there.
        {"indeg", &build<IndegreeEffect>},
        {"indegSqrt", &build<IndegreeContinuousEffect, true>},
        {"outdeg", &build<OutdegreeEffect>},
        {"outdegSqrt", &build<OutdegreeContinuousEffect, true>},
        {"outInBalance", &build<OutIndegreeBalanceContinuousEffect>},
        {"avAlt", &build<AverageAlterEffect, true, false>},
        {"maxAlt", &build<MaxAlterEffect, false>},
        {"minAlt", &build<MaxAlterEffect, true>},
        {"recipDeg", &build<ReciprocalDegreeBehaviorEffect>},
        {"effFrom", &build<MainCovariateEffect>},
        // The generic compositions.
        {"outAct_ego", GENERIC}, {"outActMore_ego", GENERIC}, {"outActSqrtMore_ego", GENERIC},
        {"outMore_ego", GENERIC}, {"inAct_ego", GENERIC}, {"reciAct_ego", GENERIC},
        {"divOut_ego", GENERIC}, {"divIn_ego", GENERIC}, {"inPop_dya", GENERIC},
        {"sameXV", GENERIC}, {"sameXVInPop", GENERIC}, {"sameXVInPop2", GENERIC},
        {"inPopX", GENERIC}, {"outPopX", GENERIC}, {"inActX", GENERIC}, {"outActX", GENERIC},
        {"sameXInPop", GENERIC}, {"diffXInPop", GENERIC}, {"gwespFF", GENERIC}, {"gwesp", GENERIC},
        {"gwespFB", GENERIC}, {"gwespBF", GENERIC}, {"gwespBB", GENERIC}, {"gwespRR", GENERIC},
        {"Jin", GENERIC}, {"Jout", GENERIC}, {"crprod", GENERIC}, {"crprod_gmm", GENERIC},
        {"crprodRecip", GENERIC}, {"crprodMutual", GENERIC}, {"inPopIntn", GENERIC},
        {"inActIntn", GENERIC}, {"crprodInActIntn", GENERIC}, {"outPopIntn", GENERIC},
        {"outActIntn", GENERIC}, {"divOutEgoIntn", GENERIC}, {"divInEgoIntn", GENERIC},
        {"divOutAltIntn", GENERIC}, {"divInAltIntn", GENERIC}, {"absOutDiffIntn", GENERIC},
        {"avDegIntn", GENERIC}, {"doubleOutAct", GENERIC}, {"JinMix", GENERIC},
        {"JoutMix", GENERIC}, {"gwespFFMix", GENERIC}, {"gwespFBMix", GENERIC},
        {"gwespMix", GENERIC}, {"gwespBFMix", GENERIC}, {"gwespBBMix", GENERIC},
        {"gwespRRMix", GENERIC}, {"both", GENERIC}, {"betweenPop", GENERIC}, {"from", GENERIC},
        {"from_gmm", GENERIC}, {"fromMutual", GENERIC}, {"fromAny", GENERIC}, {"to", GENERIC},
        {"to_gmm", GENERIC}, {"toBack", GENERIC}, {"toRecip", GENERIC}, {"cl.XWX", GENERIC},
        {"cl.XWX1", GENERIC}, {"cl.XWX2", GENERIC}, {"mixedInXW", GENERIC},
        {"transTrip.FR", GENERIC}, {"transTrip.EE", GENERIC}, {"transTrip.FE", GENERIC},
        {"WWX.EE", GENERIC}, {"WXX.FE", GENERIC}, {"XWX.ER", GENERIC}, {"WWX.FR", GENERIC},
        {"WXX.ER", GENERIC}, {"XWX.FE", GENERIC}, {"outOutActIntn", GENERIC},
        {"outOutAvIntn", GENERIC}, {"dist2OutInActIntn", GENERIC}, {"sharedTo", GENERIC},
        {"sharedToU", GENERIC}, {"avAlt.2M.tie", GENERIC}, {"avAltU.2M.tie", GENERIC},
        {"inPopOutW", GENERIC}, {"nDist2ActIntn", GENERIC}, {"outOutDist2ActIntn", GENERIC},
        {"avAlt.2M.tot", GENERIC}, {"inPopIntnX", GENERIC}, {"inActIntnX", GENERIC},
        {"outPopIntnX", GENERIC}, {"outActIntnX", GENERIC}, {"sameXInPopIntn", GENERIC},
        {"sameXInActIntn", GENERIC}, {"sameXOutPopIntn", GENERIC}, {"sameXOutActIntn", GENERIC},
        {"toU", GENERIC}, {"covNetNet", GENERIC}, {"homCovNetNet", GENERIC},
        {"sameWWClosure", GENERIC}, {"diffWWClosure", GENERIC}, {"jumpWWClosure", GENERIC},
        {"jumpFrom", GENERIC}, {"contrastCovNetNet", GENERIC}, {"allDifCovNetNet", GENERIC},
        {"jumpSharedIn", GENERIC}, {"covNetNetIn", GENERIC}, {"homCovNetNetIn", GENERIC},
        {"contrastCovNetNetIn", GENERIC}, {"allDifCovNetNetIn", GENERIC},
        {"sameWXClosure", GENERIC}, {"diffWXClosure", GENERIC}, {"homWXClosure", GENERIC},
        {"jumpWXClosure", GENERIC}, {"sameXWClosure", GENERIC}, {"diffXWClosure", GENERIC},
        {"closure", GENERIC}, {"cyClosure", GENERIC}, {"sharedIn", GENERIC},
        {"from.w.ind", GENERIC}, {"altDist2", GENERIC}, {"totDist2", GENERIC},
        {"simDist2", GENERIC}, {"simEgoDist2", GENERIC}, {"simEgoInDist2", GENERIC},
        {"sameEgoDist2", GENERIC}, {"sameEgoInDist2", GENERIC}, {"altInDist2", GENERIC},
        {"totInDist2", GENERIC}, {"altDist2W", GENERIC}, {"totDist2W", GENERIC},
        {"simDist2W", GENERIC}, {"altInDist2W", GENERIC}, {"totInDist2W", GENERIC},
        {"simEgoDist2W", GENERIC}, {"simEgoInDist2W", GENERIC},
    };
    // The reference stays valid after the call because the vector is static, and each caller sees
    // the same constant rows. Rows holding GENERIC name no class or arguments, so a reader of the
    // table has to tell them apart from rows with a real builder before relying on one. That
    // applies to some names with a "_gmm" ending as well: "crprod_gmm", "from_gmm" and "to_gmm"
    // are generic, while "simX_gmm" has a builder.
    return rows;
}

// Lists the names whose class depends on the kind of variable: first the builder for a continuous
// variable, then the one for any other, with nullptr where nothing is made. The same ten names
// stand in indexRows(), and the two tables must agree. There a name carries the second builder if
// it has one and otherwise the first: "avAlt" appears with AverageAlterEffect and true, false,
// whereas "indegSqrt", which has no second builder, appears with IndegreeContinuousEffect and
// true. A change to one of these names therefore has to be made in both places.
const std::vector<VariantRow>& variantRows()
{
    // A null second builder is a meaningful value here, so it must be tested before it is called.
    // It occurs for "indegSqrt", "outdegSqrt" and "outInBalance". The two builders of a row can
    // take different arguments: "avAlt" needs none for the continuous class but two flags for the
    // other, and "recipDeg" passes true only to the continuous one. The false form of that
    // continuous class belongs to "nonrecipDeg", which has a single builder in indexRows() and so
    // no row here.
    static const std::vector<VariantRow> rows = {
        {"indeg", &build<IndegreeContinuousEffect, false>, &build<IndegreeEffect>},
        {"indegSqrt", &build<IndegreeContinuousEffect, true>, nullptr},
        {"outdeg", &build<OutdegreeContinuousEffect, false>, &build<OutdegreeEffect>},
        {"outdegSqrt", &build<OutdegreeContinuousEffect, true>, nullptr},
        {"outInBalance", &build<OutIndegreeBalanceContinuousEffect>, nullptr},
        {"avAlt", &build<AverageAlterContinuousEffect>, &build<AverageAlterEffect, true, false>},
        {"maxAlt", &build<MaxAlterContinuousEffect, false>, &build<MaxAlterEffect, false>},
        {"minAlt", &build<MaxAlterContinuousEffect, true>, &build<MaxAlterEffect, true>},
        {"recipDeg", &build<ReciprocalDegreeContinuousEffect, true>,
            &build<ReciprocalDegreeBehaviorEffect>},
        {"effFrom", &build<MainCovariateContinuousEffect>, &build<MainCovariateEffect>},
    };
    // As with indexRows(), the static vector outlives the call, so callers may keep the reference
    // or pointers to its rows without copying them.
    return rows;
}

} // namespace indextest
