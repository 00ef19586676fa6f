// The factory's rows of the network effects of an actor attribute.
#include "effects/EffectRows.h"

#include "effects/CovariateAlterEffect.h"
#include "effects/CovariateDiffEffect.h"
#include "effects/CovariateDiffEgoEffect.h"
#include "effects/CovariateEgoAlterEffect.h"
#include "effects/CovariateEgoEffect.h"
#include "effects/CovariateEgoSquaredEffect.h"
#include "effects/CovariateSimilarityEffect.h"
#include "effects/HigherCovariateEffect.h"
#include "effects/SameCovariateEffect.h"

namespace korva
{

namespace
{

// The creator of a class constructed with the description and fixed flags.
template<class EffectClass, auto... Flags>
Effect* makeWith(const EffectInfo* pEffectInfo, bool)
{
    // Each combination of flags instantiates its own function, so a row can hold a plain function
    // pointer and nothing is stored at run time. The flags follow the description in constructor
    // order, and auto lets a row mix types, such as the bool true and the int 2 of diffSqX. The
    // unnamed bool, with which the factory tells whether the variable is continuous, is ignored.
    return new EffectClass(pEffectInfo, Flags...);
}

// Flags are positional and mostly bools, so two swapped ones still compile and quietly make a
// different effect. For example, simRecipX_gmm makes CovariateSimilarityEffect(p, true, true),
// which is reciprocal and reads the second observation. A name that another family also lists
// stops the registry from being built.
const CreatorRow COVARIATE_ROWS[] = {
    {"egoX", &makeWith<CovariateEgoEffect, false, false>},
    {"egoLThresholdX", &makeWith<CovariateEgoEffect, true, false>},
    {"egoRThresholdX", &makeWith<CovariateEgoEffect, false, true>},
    {"egoX_gmm", &makeWith<CovariateEgoEffect, false, false, true>},
    {"egoSqX", &make<CovariateEgoSquaredEffect>},
    {"altX", &makeWith<CovariateAlterEffect, false, false, false>},
    {"altSqX", &makeWith<CovariateAlterEffect, false, false, true>},
    {"altLThresholdX", &makeWith<CovariateAlterEffect, true, false, false>},
    {"altRThresholdX", &makeWith<CovariateAlterEffect, false, true, false>},
    {"egoXaltX", &makeWith<CovariateEgoAlterEffect, false>},
    {"egoXaltXRecip", &makeWith<CovariateEgoAlterEffect, true>},
    {"simX", &makeWith<CovariateSimilarityEffect, false>},
    {"simRecipX", &makeWith<CovariateSimilarityEffect, true>},
    {"simX_gmm", &makeWith<CovariateSimilarityEffect, false, true>},
    {"simRecipX_gmm", &makeWith<CovariateSimilarityEffect, true, true>},
    {"egoPlusAltX", &makeWith<CovariateDiffEffect, false, 0>},
    {"egoPlusAltSqX", &makeWith<CovariateDiffEffect, false, 2>},
    {"diffX", &makeWith<CovariateDiffEffect, true, 0>},
    {"absDiffX", &makeWith<CovariateDiffEffect, true, 1>},
    {"diffSqX", &makeWith<CovariateDiffEffect, true, 2>},
    {"egoDiffX", &make<CovariateDiffEgoEffect>},
    {"sameX", &makeWith<SameCovariateEffect, true, false>},
    {"sameXRecip", &makeWith<SameCovariateEffect, true, true>},
    {"unequalX", &makeWith<SameCovariateEffect, false, false>},
    {"higher", &makeWith<HigherCovariateEffect, false>},
    {"altHigherEgoX", &makeWith<HigherCovariateEffect, true>},
};

} // namespace

// The rows have static storage, so what the caller receives stays usable after the return.
CreatorRows covariateEffectRows()
{
    return rowsOf(COVARIATE_ROWS);
}

} // namespace korva
