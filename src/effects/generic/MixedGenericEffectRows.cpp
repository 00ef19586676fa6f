// The factory's rows of the generic effects composed from alter functions
// of two networks. Each composition is one row: its name and the functions
// it builds, written as the formula of its contribution. V is the effect's
// own network, I1 and I2 its interaction names.
#include "effects/EffectRows.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "effects/generic/CovariateForms.h"
#include "effects/generic/DoubleOutActFunction.h"
#include "effects/generic/GenericNetworkEffect.h"
#include "effects/generic/InStarsTimesDegreesFunction.h"
#include "effects/generic/MixedDyadicCovThreeCyclesFunction.h"
#include "effects/generic/MixedThreeCyclesFunction.h"
#include "effects/generic/MixedThreePathFunction.h"
#include "effects/generic/MixedTwoStepFunction.h"
#include "effects/generic/OutActDistance2Function.h"
#include "effects/generic/OutActDoubleDistance2Function.h"
#include "effects/generic/SameCovariateMixedTwoPathFunction.h"
#include "effects/generic/SumFunction.h"
#include "effects/generic/WeightedMixedTwoPathFunction.h"
#include "model/EffectInfo.h"

namespace korva
{

namespace
{

// Trees are built from owned parts, so that nothing leaks when a part
// fails to be built.
typedef std::unique_ptr<AlterFunction> Fn;

template<class F, class... Arguments>
Fn make(Arguments&&... arguments)
{
    return Fn(new F(std::forward<Arguments>(arguments)...));
}

Fn sum(Fn first, Fn second)
{
    return Fn(new SumFunction(first.release(), second.release()));
}

struct Parts
{
    explicit Parts(const EffectInfo* pEffectInfo) :
        V(pEffectInfo->variableName()),
        I1(pEffectInfo->interactionName1()),
        I2(pEffectInfo->interactionName2()),
        p(pEffectInfo->internalEffectParameter())
    {
    }

    // The ego -> h -> alter paths with the first step in the first network.
    Fn twoSteps(const std::string& first, const std::string& second, Direction firstStep,
        Direction secondStep, double parameter = 0) const
    {
        return make<MixedTwoStepFunction>(first, second, firstStep, secondStep, parameter);
    }

    const std::string V;
    const std::string I1;
    const std::string I2;
    const double p;
};

struct Composition
{
    std::string_view name;
    Fn (*effect)(const Parts& t);
    // Null where the effect function also gives the statistic.
    Fn (*statistic)(const Parts& t) = nullptr;
    // Both networks are I1, whose actors then stand for the effect's.
    bool onlyI1 = false;
};

const Composition COMPOSITIONS[] = {
    // Two steps, the first in the first network named.
    {"to", [](const Parts& t) { return t.twoSteps(t.I1, t.V, OUT_TIES, OUT_TIES, t.p); }},
    {"to_gmm", [](const Parts& t) {
         return make<MixedTwoStepFunction>(t.I1, t.V, OUT_TIES, OUT_TIES, t.p, true);
     }},
    {"toBack", [](const Parts& t) { return t.twoSteps(t.I1, t.V, IN_TIES, OUT_TIES, t.p); }},
    {"toRecip",
        [](const Parts& t) { return t.twoSteps(t.I1, t.V, RECIPROCATED_TIES, OUT_TIES, t.p); }},
    {"mixedInXW", [](const Parts& t) { return t.twoSteps(t.V, t.I1, IN_TIES, OUT_TIES, t.p); }},
    {"cl.XWX1", [](const Parts& t) { return t.twoSteps(t.V, t.I1, OUT_TIES, OUT_TIES); }},
    {"cl.XWX2", [](const Parts& t) { return t.twoSteps(t.V, t.I1, OUT_TIES, IN_TIES); }},
    {"cl.XWX", [](const Parts& t) {
         return sum(t.twoSteps(t.V, t.I1, OUT_TIES, OUT_TIES),
             t.twoSteps(t.V, t.I1, OUT_TIES, IN_TIES));
     }},
    {"transTrip.EE",
        [](const Parts& t) { return t.twoSteps(t.V, t.V, EITHER_TIES, EITHER_TIES); }},
    {"transTrip.FE", [](const Parts& t) { return t.twoSteps(t.V, t.V, OUT_TIES, EITHER_TIES); }},
    {"WWX.EE", [](const Parts& t) { return t.twoSteps(t.I1, t.I1, EITHER_TIES, EITHER_TIES); },
        nullptr, true},
    {"WWX.FR",
        [](const Parts& t) { return t.twoSteps(t.I1, t.I1, OUT_TIES, RECIPROCATED_TIES); },
        nullptr, true},
    {"WXX.FE", [](const Parts& t) { return t.twoSteps(t.I1, t.V, OUT_TIES, EITHER_TIES); }},
    {"WXX.ER",
        [](const Parts& t) { return t.twoSteps(t.I1, t.V, EITHER_TIES, RECIPROCATED_TIES); }},
    {"XWX.FE", [](const Parts& t) { return t.twoSteps(t.V, t.I1, OUT_TIES, EITHER_TIES); }},
    {"XWX.ER",
        [](const Parts& t) { return t.twoSteps(t.V, t.I1, EITHER_TIES, RECIPROCATED_TIES); }},

    // Degrees and shared partners.
    {"outOutActIntn", [](const Parts& t) {
         return make<OutActDistance2Function>(t.I1, t.V, t.p, false, false, false);
     }},
    {"outOutAvIntn", [](const Parts& t) {
         return make<OutActDistance2Function>(t.I1, t.V, t.p, false, false, true);
     }},
    {"outOutDist2ActIntn", [](const Parts& t) {
         return make<OutActDoubleDistance2Function>(t.I1, t.V, t.p, false, false);
     }},
    {"avAlt.2M.tot", [](const Parts& t) {
         return make<OutActDoubleDistance2Function>(t.I1, t.V, t.p, false, true);
     }},
    {"inPopOutW", [](const Parts& t) {
         return make<MixedThreePathFunction>(t.V, t.I1, t.p, true, false, false);
     }},
    {"sharedTo",
        [](const Parts& t) { return make<MixedThreeCyclesFunction>(t.I1, t.V, t.p, false); }},
    {"avAlt.2M.tie",
        [](const Parts& t) { return make<MixedThreeCyclesFunction>(t.I1, t.V, t.p, true); }},
    {"sharedToU", [](const Parts& t) {
         return make<MixedDyadicCovThreeCyclesFunction>(t.I1, t.V, t.I2, t.p, false);
     }},
    {"avAltU.2M.tie", [](const Parts& t) {
         return make<MixedDyadicCovThreeCyclesFunction>(t.I1, t.V, t.I2, t.p, true);
     }},
    {"from.w.ind",
        [](const Parts& t) { return make<InStarsTimesDegreesFunction>(t.I1, t.I2, t.p); }},

    // The contribution as the change of the statistic's ego term.
    {"doubleOutAct",
        [](const Parts& t) { return make<DoubleOutActFunction>(t.V, t.I1, t.p, true); },
        [](const Parts& t) { return make<DoubleOutActFunction>(t.V, t.I1, t.p, false); }},
    {"toU",
        [](const Parts& t) { return make<WeightedMixedTwoPathFunction>(t.I1, t.V, t.I2, false); },
        [](const Parts& t) { return make<WeightedMixedTwoPathFunction>(t.I1, t.V, t.I2, true); }},
};

// The closures through the attribute I2: F(x) with exclude missing x.
struct Closure
{
    std::string_view name;
    CovariateForm form;
    Fn (*build)(const Parts& t, bool excludeMissing);
};

const Closure CLOSURES[] = {
    // ego -> h in I1, h -> alter in V.
    {"sameWXClosure", PLAIN, [](const Parts& t, bool x) {
         return make<SameCovariateMixedTwoPathFunction>(t.V, t.I1, t.I2, true, x);
     }},
    {"diffWXClosure", PLAIN, [](const Parts& t, bool x) {
         return make<SameCovariateMixedTwoPathFunction>(t.V, t.I1, t.I2, false, x);
     }},
    {"homWXClosure", HOMOGENEOUS, [](const Parts& t, bool x) {
         return make<SameCovariateMixedTwoPathFunction>(t.V, t.I1, t.I2, true, x);
     }},
    {"jumpWXClosure", JUMP, [](const Parts& t, bool x) {
         return make<SameCovariateMixedTwoPathFunction>(t.V, t.I1, t.I2, true, x);
     }},
    // ego -> h in V, h -> alter in I1.
    {"sameXWClosure", PLAIN, [](const Parts& t, bool x) {
         return make<SameCovariateMixedTwoPathFunction>(t.I1, t.V, t.I2, true, x);
     }},
    {"diffXWClosure", PLAIN, [](const Parts& t, bool x) {
         return make<SameCovariateMixedTwoPathFunction>(t.I1, t.V, t.I2, false, x);
     }},
};

template<class Row, std::size_t N>
const Row& find(const Row (&rows)[N], const std::string& name)
{
    for (const Row& row : rows)
    {
        if (row.name == name)
        {
            return row;
        }
    }
    // Only the rows made from these tables reach here.
    throw std::logic_error("No generic composition named " + name);
}

Effect* compose(const EffectInfo* pEffectInfo, bool)
{
    const Composition& composition = find(COMPOSITIONS, pEffectInfo->effectName());
    const Parts t(pEffectInfo);
    Fn effectFunction = composition.effect(t);
    Fn statisticFunction = composition.statistic ? composition.statistic(t) : nullptr;
    AlterFunction* pEffectFunction = effectFunction.release();
    AlterFunction* pStatisticFunction =
        statisticFunction ? statisticFunction.release() : pEffectFunction;
    std::unique_ptr<GenericNetworkEffect> effect(
        new GenericNetworkEffect(pEffectInfo, pEffectFunction, pStatisticFunction));
    // The alters of the effect's network index the counts over I1 alone.
    if (composition.onlyI1)
    {
        effect->requireMatchingNetwork(t.I1);
    }
    return effect.release();
}

Effect* composeClosure(const EffectInfo* pEffectInfo, bool)
{
    const Closure& closure = find(CLOSURES, pEffectInfo->effectName());
    const Parts t(pEffectInfo);
    CovariateFormFunctions functions = covariateFormFunctions(closure.form, t.I2,
        [&](bool excludeMissing) { return closure.build(t, excludeMissing); });
    return new GenericNetworkEffect(pEffectInfo, functions.effect.release(),
        functions.statistic.release());
}

std::vector<CreatorRow> mixedGenericRows()
{
    std::vector<CreatorRow> rows;
    appendRows(rows, COMPOSITIONS, &compose);
    appendRows(rows, CLOSURES, &composeClosure);
    return rows;
}

} // namespace

CreatorRows mixedGenericEffectRows()
{
    static const std::vector<CreatorRow> rows = mixedGenericRows();
    return CreatorRows{rows.data(), rows.size()};
}

} // namespace korva
