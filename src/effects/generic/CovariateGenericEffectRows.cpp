// The factory's rows of the generic effects composed from alter functions
// that read actor attributes. Each composition is one row: its name and the
// function it builds with a given exclude-missing flag. The contribution
// counts every value, imputed ones included; the statistic leaves missing
// values out, and in the conditional forms gives 0 for a tie whose ego or
// alter is missing.
#include "effects/EffectRows.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "effects/ActorAttribute.h"
#include "effects/generic/CovariateDegreeFunction.h"
#include "effects/generic/CovariateDistance2AlterNetworkFunction.h"
#include "effects/generic/CovariateDistance2EgoAltSameNetworkFunction.h"
#include "effects/generic/CovariateDistance2EgoAltSimNetworkFunction.h"
#include "effects/generic/CovariateDistance2InAlterNetworkFunction.h"
#include "effects/generic/CovariateDistance2SimilarityNetworkFunction.h"
#include "effects/generic/CovariateForms.h"
#include "effects/generic/DifferentCovariateInStarFunction.h"
#include "effects/generic/DifferentCovariateOutStarFunction.h"
#include "effects/generic/DoubleCovariateCatFunction.h"
#include "effects/generic/DoubleEqualCovariateFunction.h"
#include "effects/generic/EgoFunction.h"
#include "effects/generic/GenericNetworkEffect.h"
#include "effects/generic/InStarFunction.h"
#include "effects/generic/IntSqrtFunction.h"
#include "effects/generic/OutStarFunction.h"
#include "effects/generic/SameCovariateInStarFunction.h"
#include "effects/generic/SameCovariateInTiesFunction.h"
#include "effects/generic/SameCovariateOutStarFunction.h"
#include "effects/generic/SameCovariateOutTiesFunction.h"
#include "effects/generic/SameCovariateTwoPathFunction.h"
#include "model/EffectInfo.h"

namespace korva
{

namespace
{

// Trees are built from owned parts, so that nothing leaks when a part
// fails to be built.
typedef std::unique_ptr<AlterFunction> Fn;

// Passes the arguments on to the constructor of F and gives the new function an owner at once, so
// that a row can wrap it or drop it without a delete.
template<class F, class... Arguments>
Fn make(Arguments&&... arguments)
{
    return Fn(new F(std::forward<Arguments>(arguments)...));
}

// Takes the function by value: the caller gives up its ownership, and release() then hands the
// bare pointer to the EgoFunction.
Fn ego(Fn function)
{
    return Fn(new EgoFunction(function.release()));
}

// What the compositions of one description are built from: V the effect's
// own variable, I1 and I2 its interaction names, p the internal parameter.
struct Parts
{
    // Reads the description once, so that all trees built for one effect work from the same names
    // and the same parameter.
    explicit Parts(const EffectInfo* pEffectInfo) :
        V(pEffectInfo->variableName()),
        I1(pEffectInfo->interactionName1()),
        I2(pEffectInfo->interactionName2()),
        p(pEffectInfo->internalEffectParameter())
    {
    }

    // Square roots of attribute sums.
    bool roots() const
    {
        // A threshold, unlike the exact test in countRoot: p = 2 and p = 3 both give true here, p
        // = 1.5 gives false.
        return p >= 2;
    }

    // For the functions that take an integer parameter; other rows hand over p as it is.
    int rounded() const
    {
        return roundToInt(p);
    }

    // A count taken in square roots at p = 2 exactly.
    Fn countRoot(Fn function) const
    {
        // With p = 3 the count stays as it is, although roots() would be true for that value.
        if (p == 2.0)
        {
            // The wrapper receives the pointer and function is left empty, so it must not be used
            // after this.
            return Fn(new IntSqrtFunction(function.release()));
        }
        return function;
    }

    // The network read by the rows that do not set otherNetwork; the other rows put I1 in its
    // place.
    const std::string V;
    // An attribute name where otherNetwork is false, a network name where it is true.
    const std::string I1;
    // The attribute of the rows with otherNetwork set, and the second attribute of the "sameXV"
    // rows. It also goes to covariateFormFunctions, whatever the form.
    const std::string I2;
    // Stays a double because some rows compare it with 2 and others pass it on unrounded.
    const double p;
};

// One line of the table. As build is a plain function pointer, its lambda can capture nothing: all
// it needs must come through Parts and the flag.
struct Composition
{
    // A view of a string literal, which lives as long as the program, so no copy is kept.
    std::string_view name;
    // Goes to covariateFormFunctions, which turns the trees made by build into the pair of
    // functions for contribution and statistic.
    CovariateForm form;
    // Whether the functions read the network of the first interaction name.
    bool otherNetwork;
    // The form decides how to call this and with which flag, so a call has to return a new tree
    // that the caller then owns.
    Fn (*build)(const Parts& t, bool excludeMissing);
};

// The rows, in groups: attribute sums over ties; in- and out-tie counts of
// the ego's value; two attributes; stars and two-paths of another network
// under conditions on an attribute; the attribute at distance two.
const Composition COMPOSITIONS[] = {
    {"inPopX", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // Of the two literals after x, the first is true in the "in" rows and false in the "out"
         // rows; the second is false in the "Pop" rows and true in the "Act" rows. The last
         // argument asks for square roots.
         return make<CovariateDegreeFunction>(t.V, t.I1, x, true, false, t.roots());
     }},
    {"outPopX", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDegreeFunction>(t.V, t.I1, x, false, false, t.roots());
     }},
    {"inActX", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDegreeFunction>(t.V, t.I1, x, true, true, t.roots());
     }},
    {"outActX", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDegreeFunction>(t.V, t.I1, x, false, true, t.roots());
     }},
    {"inPopIntnX", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         // The same four flag pairs again, now with I1 as the network and I2 as the attribute. The
         // order of the rows differs from the group above: both "in" rows come first.
         return make<CovariateDegreeFunction>(t.I1, t.I2, x, true, false, t.roots());
     }},
    {"inActIntnX", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDegreeFunction>(t.I1, t.I2, x, true, true, t.roots());
     }},
    {"outPopIntnX", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDegreeFunction>(t.I1, t.I2, x, false, false, t.roots());
     }},
    {"outActIntnX", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDegreeFunction>(t.I1, t.I2, x, false, true, t.roots());
     }},

    {"sameXInPop", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // The first literal tells "same" from "diff". The second is true in the two rows over the
         // effect's own network and false in the two over I1.
         return make<SameCovariateInTiesFunction>(t.V, t.I1, true, true, t.rounded(), x);
     }},
    {"diffXInPop", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<SameCovariateInTiesFunction>(t.V, t.I1, false, true, t.rounded(), x);
     }},
    {"sameXInPopIntn", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<SameCovariateInTiesFunction>(t.I1, t.I2, true, false, t.rounded(), x);
     }},
    {"sameXInActIntn", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         // The arguments are those of "sameXInPopIntn", and the ego() wrapper alone tells the rows
         // apart, so a change to one probably concerns the other.
         return ego(make<SameCovariateInTiesFunction>(t.I1, t.I2, true, false, t.rounded(), x));
     }},
    {"sameXOutPopIntn", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         // This function is given no parameter, so p acts through countRoot alone and matters only
         // when it is exactly 2.
         return t.countRoot(make<SameCovariateOutTiesFunction>(t.I1, t.I2, true, x));
     }},
    {"sameXOutActIntn", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         // The root goes outside the ego() wrapper: at p = 2 the tree is the root of the ego
         // function of the count, otherwise just the ego function of the count.
         return t.countRoot(ego(make<SameCovariateOutTiesFunction>(t.I1, t.I2, true, x)));
     }},

    {"sameXV", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // Both interaction names are attributes in this row, and no network name is passed.
         return make<DoubleEqualCovariateFunction>(t.I1, t.I2, x);
     }},
    {"sameXVInPop", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // The attributes come before the network here. p is not rounded, since the function
         // itself derives its root and its division from it; the last flag chooses how the ties
         // are walked, not which tie counts.
         return make<DoubleCovariateCatFunction>(t.I1, t.I2, t.V, t.p, x, false);
     }},
    {"sameXVInPop2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<DoubleCovariateCatFunction>(t.I1, t.I2, t.V, t.p, x, true);
     }},

    {"covNetNet", HOMOGENEOUS, true,
        [](const Parts& t, bool) { return make<InStarFunction>(t.I1, false, false); }},
    {"homCovNetNet", HOMOGENEOUS, true, [](const Parts& t, bool x) {
         // The row above hands no attribute to its function, but compose still gives I2 to the
         // form, so that effect needs the attribute name too.
         return make<SameCovariateInStarFunction>(t.I1, t.I2, x);
     }},
    {"contrastCovNetNet", HOMOGENEOUS, true, [](const Parts& t, bool x) {
         // The last flag is allDifferent: with false, h is compared with the ego and not with the
         // alter.
         return make<DifferentCovariateInStarFunction>(t.I1, t.I2, x, false);
     }},
    {"allDifCovNetNet", HOMOGENEOUS, true, [](const Parts& t, bool x) {
         return make<DifferentCovariateInStarFunction>(t.I1, t.I2, x, true);
     }},
    {"jumpFrom", JUMP, true, [](const Parts& t, bool x) {
         // Builds the same function as "homCovNetNet"; the JUMP form makes the difference.
         return make<SameCovariateInStarFunction>(t.I1, t.I2, x);
     }},
    {"covNetNetIn", HOMOGENEOUS, true,
        [](const Parts& t, bool) { return make<OutStarFunction>(t.I1); }},
    {"homCovNetNetIn", HOMOGENEOUS, true, [](const Parts& t, bool x) {
         return make<SameCovariateOutStarFunction>(t.I1, t.I2, x);
     }},
    {"contrastCovNetNetIn", HOMOGENEOUS, true, [](const Parts& t, bool x) {
         return make<DifferentCovariateOutStarFunction>(t.I1, t.I2, x, false);
     }},
    // Not all different, unlike its out-star counterpart: the same as
    // "contrastCovNetNetIn".
    {"allDifCovNetNetIn", HOMOGENEOUS, true, [](const Parts& t, bool x) {
         return make<DifferentCovariateOutStarFunction>(t.I1, t.I2, x, false);
     }},
    {"jumpSharedIn", JUMP, true, [](const Parts& t, bool x) {
         // Builds the same function as "homCovNetNetIn", again under the JUMP form instead of
         // HOMOGENEOUS.
         return make<SameCovariateOutStarFunction>(t.I1, t.I2, x);
     }},
    {"sameWWClosure", PLAIN, true, [](const Parts& t, bool x) {
         // The literal is true here and in "jumpWWClosure", false in "diffWWClosure".
         return make<SameCovariateTwoPathFunction>(t.I1, t.I2, true, x);
     }},
    {"diffWWClosure", PLAIN, true, [](const Parts& t, bool x) {
         return make<SameCovariateTwoPathFunction>(t.I1, t.I2, false, x);
     }},
    {"jumpWWClosure", JUMP, true, [](const Parts& t, bool x) {
         // The same tree as for "sameWWClosure", with JUMP in place of PLAIN.
         return make<SameCovariateTwoPathFunction>(t.I1, t.I2, true, x);
     }},

    {"altDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // The last flag is false in the "alt" rows and true in the "tot" rows, in this group and
         // in the "In" rows below.
         return make<CovariateDistance2AlterNetworkFunction>(t.V, t.I1, t.p, x, false);
     }},
    {"totDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDistance2AlterNetworkFunction>(t.V, t.I1, t.p, x, true);
     }},
    {"altDist2W", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDistance2AlterNetworkFunction>(t.I1, t.I2, t.p, x, false);
     }},
    {"totDist2W", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDistance2AlterNetworkFunction>(t.I1, t.I2, t.p, x, true);
     }},
    {"altInDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // This function takes no parameter, so p has no influence on the four "In" rows.
         return make<CovariateDistance2InAlterNetworkFunction>(t.V, t.I1, x, false);
     }},
    {"totInDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDistance2InAlterNetworkFunction>(t.V, t.I1, x, true);
     }},
    {"altInDist2W", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDistance2InAlterNetworkFunction>(t.I1, t.I2, x, false);
     }},
    {"totInDist2W", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDistance2InAlterNetworkFunction>(t.I1, t.I2, x, true);
     }},
    {"simDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDistance2SimilarityNetworkFunction>(t.V, t.I1, x);
     }},
    {"simDist2W", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDistance2SimilarityNetworkFunction>(t.I1, t.I2, x);
     }},
    {"simEgoDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // The last flag is true for "EgoDist2" and false for "EgoInDist2", the reverse of the
         // degree rows at the top, where true goes with "in".
         return make<CovariateDistance2EgoAltSimNetworkFunction>(t.V, t.I1, x, true);
     }},
    {"simEgoInDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDistance2EgoAltSimNetworkFunction>(t.V, t.I1, x, false);
     }},
    {"simEgoDist2W", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDistance2EgoAltSimNetworkFunction>(t.I1, t.I2, x, true);
     }},
    {"simEgoInDist2W", MISSING_EXCLUDED, true, [](const Parts& t, bool x) {
         return make<CovariateDistance2EgoAltSimNetworkFunction>(t.I1, t.I2, x, false);
     }},
    {"sameEgoDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         // The direction flag has the same sense as in the rows above, but here p follows it.
         return make<CovariateDistance2EgoAltSameNetworkFunction>(t.V, t.I1, x, true, t.p);
     }},
    {"sameEgoInDist2", MISSING_EXCLUDED, false, [](const Parts& t, bool x) {
         return make<CovariateDistance2EgoAltSameNetworkFunction>(t.V, t.I1, x, false, t.p);
     }},
};

// Compares the names one by one and returns the first match, so a second row with the same name
// would never be built. The reference points into the constant table and stays valid.
const Composition& find(const std::string& name)
{
    for (const Composition& composition : COMPOSITIONS)
    {
        if (composition.name == name)
        {
            return composition;
        }
    }
    // Only the rows made from this table reach here.
    throw std::logic_error("No generic composition named " + name);
}

// The one creator behind all rows of the table: it finds its row again by the effect name. The
// bool is ignored, because the form supplies the exclude-missing flag.
Effect* compose(const EffectInfo* pEffectInfo, bool)
{
    const Composition& composition = find(pEffectInfo->effectName());
    const Parts t(pEffectInfo);
    // The lambda refers to composition and t, which end with compose, so the building has to be
    // finished within this call.
    CovariateFormFunctions functions = covariateFormFunctions(composition.form, t.I2,
        [&](bool excludeMissing) { return composition.build(t, excludeMissing); });
    // Held by a unique_ptr until the return, so that an exception from the network check below
    // would still delete the effect.
    std::unique_ptr<GenericNetworkEffect> effect(new GenericNetworkEffect(pEffectInfo,
        functions.effect.release(), functions.statistic.release()));
    // The functions read the other network by the effect's senders and
    // receivers, so its sizes must be those of the effect's network.
    if (composition.otherNetwork)
    {
        // Only in these rows is I1 a network; in the others it names an attribute, for which this
        // demand would make no sense.
        effect->requireMatchingNetwork(t.I1);
    }
    // From here on the caller owns the effect.
    return effect.release();
}

// Pairs the whole table with compose, so a new composition needs a line in the table and nothing
// more in this function.
std::vector<CreatorRow> covariateGenericRows()
{
    std::vector<CreatorRow> rows;
    appendRows(rows, COMPOSITIONS, &compose);
    return rows;
}

} // namespace

CreatorRows covariateGenericEffectRows()
{
    // Built at the first call and kept, because the result holds a pointer into this vector; a
    // local vector would leave that pointer dangling.
    static const std::vector<CreatorRow> rows = covariateGenericRows();
    return CreatorRows{rows.data(), rows.size()};
}

} // namespace korva
