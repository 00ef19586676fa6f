// The factory's rows of the generic effects composed from one-network alter
// functions and combinators. Each composition is one row: its name and the
// tree it builds, written as the formula of its contribution.
#include "effects/EffectRows.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "effects/generic/AbsDiffFunction.h"
#include "effects/generic/BetweennessFunction.h"
#include "effects/generic/ConstantFunction.h"
#include "effects/generic/DegreeDistance2Function.h"
#include "effects/generic/DegreeFunction.h"
#include "effects/generic/DifferenceFunction.h"
#include "effects/generic/EgoInDegreeFunction.h"
#include "effects/generic/EgoOutDegreeFunction.h"
#include "effects/generic/EgoRecipDegreeFunction.h"
#include "effects/generic/EgoTruncOutDegreeFunction.h"
#include "effects/generic/GenericNetworkEffect.h"
#include "effects/generic/GwespFunction.h"
#include "effects/generic/InDegreeFunction.h"
#include "effects/generic/InJaccardFunction.h"
#include "effects/generic/InStarFunction.h"
#include "effects/generic/InTieFunction.h"
#include "effects/generic/IndirectTiesFunction.h"
#include "effects/generic/IntLogFunction.h"
#include "effects/generic/IntSqrtFunction.h"
#include "effects/generic/OutDegreeFunction.h"
#include "effects/generic/OutJaccardFunction.h"
#include "effects/generic/OutStarFunction.h"
#include "effects/generic/OutTieFunction.h"
#include "effects/generic/ProductFunction.h"
#include "effects/generic/ReciprocalFunction.h"
#include "effects/generic/ReciprocatedTwoPathFunction.h"
#include "effects/generic/ReverseTwoPathFunction.h"
#include "effects/generic/TwoPathFunction.h"
#include "effects/generic/TwoStepFunction.h"
#include "model/EffectInfo.h"
#include "model/tables/NetworkCache.h"

namespace korva
{

namespace
{

// Trees are built from owned parts, so that nothing leaks when a part
// fails to be built.
typedef std::unique_ptr<AlterFunction> Fn;

// Builds a leaf or node from its constructor arguments and returns it as an owned base pointer,
// the form that the combinators below take.
template<class F, class... Arguments>
Fn make(Arguments&&... arguments)
{
    return Fn(new F(std::forward<Arguments>(arguments)...));
}

template<class F>
Fn combine(Fn first, Fn second)
{
    // The combinators take raw pointers, so both operands are released here and this function no
    // longer owns them.
    return Fn(new F(first.release(), second.release()));
}

Fn product(Fn first, Fn second)
{
    return combine<ProductFunction>(std::move(first), std::move(second));
}

Fn difference(Fn first, Fn second)
{
    return combine<DifferenceFunction>(std::move(first), std::move(second));
}

Fn absDiff(Fn first, Fn second)
{
    return combine<AbsDiffFunction>(std::move(first), std::move(second));
}

Fn reciprocal(Fn function)
{
    return Fn(new ReciprocalFunction(function.release()));
}

// A plain function with one signature, so its address can be given to a ConstantFunction;
// std::sqrt is overloaded.
double squareRoot(double x)
{
    return std::sqrt(x);
}

double logarithm(double x)
{
    return std::log(x);
}

// What the compositions of one description are built from: V the effect's
// own variable, I its first interaction name, p the internal parameter. At
// p = 2 every degree or count that a composition passes through count() is
// taken in square roots, and so is every average; a composition may ask for
// logarithms at p = 0 instead.
class Parts
{
public:
    explicit Parts(const EffectInfo* pEffectInfo) :
        V(pEffectInfo->variableName()),
        I(pEffectInfo->interactionName1()),
        p(pEffectInfo->internalEffectParameter()),
        llogarithms(false)
    {
    }

    // The same parts, with logarithms at p = 0.
    Parts withLogarithmsAtZero() const
    {
        // A copy is changed and the original stays as it was. The const members allow copying but
        // not assignment.
        Parts parts = *this;
        parts.llogarithms = true;
        return parts;
    }

    // Takes over the function and returns it wrapped at p = 2, or at p = 0 when logarithms were
    // asked for; at other values of p the same function comes back unwrapped.
    Fn count(Fn function) const
    {
        if (roots())
        {
            return Fn(new IntSqrtFunction(function.release()));
        }
        if (logarithms())
        {
            return Fn(new IntLogFunction(function.release()));
        }
        return function;
    }

    // Chooses the transform by the same tests as count(), so that a degree and the average
    // subtracted from it stay on one scale.
    Fn average(const std::string& name, ConstantType type) const
    {
        // Held by its concrete type until the end, because the transform is set through a member
        // of ConstantFunction.
        std::unique_ptr<ConstantFunction> constant(new ConstantFunction(name, type));
        if (roots())
        {
            constant->pFunction(&squareRoot);
        }
        else if (logarithms())
        {
            constant->pFunction(&logarithm);
        }
        return Fn(constant.release());
    }

    // A degree less the observed average of its kind.
    Fn centred(Fn degree, const std::string& name, ConstantType type) const
    {
        // With a degree of 9 and an average of 4 this gives 5, but 3 - 2 = 1 at p = 2.
        return difference(count(std::move(degree)), average(name, type));
    }

    // p rounded to the nearest integer, halves away from 0; a value beyond
    // the range of int takes its end.
    int threshold() const
    {
        // 2.5 becomes 3 and -2.5 becomes -3.
        const double rounded = std::round(p);
        // Written as a negated comparison so that a NaN, which fails every ordering test, also
        // ends here. Casting a NaN or a value beyond the range of int would be undefined.
        if (!(rounded > INT_MIN))
        {
            return INT_MIN;
        }
        return rounded >= INT_MAX ? INT_MAX : static_cast<int>(rounded);
    }

    const std::string V;
    const std::string I;
    const double p;

private:
    bool roots() const
    {
        // An exact test: p = 3 takes no roots here, unlike the compositions that pass p >= 2 to
        // their function.
        return p == 2;
    }

    bool logarithms() const
    {
        return llogarithms && p == 0;
    }

    // Set only on the copy made by withLogarithmsAtZero(), so p = 0 by itself leaves degrees and
    // averages untransformed.
    bool llogarithms;
};

// A name and the function that builds its tree. The lambdas in the tables capture nothing, which
// lets them convert to the plain function pointer; a builder must take all it needs from the
// parts.
struct Composition
{
    std::string_view name;
    Fn (*build)(const Parts& t);
};

// A const member function of the network cache that yields one configuration table.
typedef EgocentricConfigurationTable* (NetworkCache::*TableAccessor)() const;

// The accessor is a template argument, not a call argument, so that each instance has the
// signature of Composition::build and can stand in a table directly. This form reads the effect's
// own variable; p goes to the function unchanged.
template<TableAccessor Accessor>
Fn gwespOwn(const Parts& t)
{
    return make<GwespFunction>(t.V, Accessor, t.p);
}

// The same for the network of the interaction name.
template<TableAccessor Accessor>
Fn gwespMix(const Parts& t)
{
    return make<GwespFunction>(t.I, Accessor, t.p);
}

// The compositions that read the effect's own variable.
const Composition OWN_COMPOSITIONS[] = {
    {"outAct_ego", [](const Parts& t) {
         return t.centred(make<EgoOutDegreeFunction>(t.V), t.V, AVERAGE_OUT_DEGREE);
     }},
    {"outActMore_ego", [](const Parts& t) {
         // The two flags select the form: here the plain excess over the threshold. At p = 2.5 the
         // threshold is 3, and an out-degree of 5 gives 2.
         return make<EgoTruncOutDegreeFunction>(t.V, false, false, t.threshold());
     }},
    {"outActSqrtMore_ego", [](const Parts& t) {
         // A threshold below 0 makes this constructor throw, so creating the effect fails at p =
         // -1. At p = -0.4 the threshold rounds to 0 and is accepted.
         return make<EgoTruncOutDegreeFunction>(t.V, true, false, t.threshold());
     }},
    {"outMore_ego", [](const Parts& t) {
         // The indicator form: 1 for an out-degree strictly above the threshold, so a degree equal
         // to it gives 0.
         return make<EgoTruncOutDegreeFunction>(t.V, false, true, t.threshold());
     }},
    {"inAct_ego", [](const Parts& t) {
         return t.centred(make<EgoInDegreeFunction>(t.V), t.V, AVERAGE_IN_DEGREE);
     }},
    {"reciAct_ego", [](const Parts& t) {
         return t.centred(make<EgoRecipDegreeFunction>(t.V), t.V, AVERAGE_RECIPROCAL_DEGREE);
     }},
    {"divOut_ego", [](const Parts& t) {
         // The transform comes before the reciprocal: an out-degree of 4 gives the reciprocal of
         // 4, or of 2 at p = 2.
         return reciprocal(t.count(make<EgoOutDegreeFunction>(t.V)));
     }},
    {"divIn_ego", [](const Parts& t) {
         return reciprocal(t.count(make<EgoInDegreeFunction>(t.V)));
     }},
    {"inPop_dya", [](const Parts& t) {
         return t.centred(make<InDegreeFunction>(t.V), t.V, AVERAGE_IN_DEGREE);
     }},
    {"gwespFF", &gwespOwn<&NetworkCache::pTwoPathTable>},
    {"gwesp", &gwespOwn<&NetworkCache::pTwoPathTable>},
    {"gwespFB", &gwespOwn<&NetworkCache::pInStarTable>},
    {"gwespBF", &gwespOwn<&NetworkCache::pOutStarTable>},
    {"gwespBB", &gwespOwn<&NetworkCache::pReverseTwoPathTable>},
    {"gwespRR", &gwespOwn<&NetworkCache::pRRTable>},
    {"Jin", [](const Parts& t) { return make<InJaccardFunction>(t.V); }},
    {"Jout", [](const Parts& t) { return make<OutJaccardFunction>(t.V); }},
    {"transTrip.FR", [](const Parts& t) {
         return make<TwoStepFunction>(t.V, OUT_TIES, RECIPROCATED_TIES);
     }},
};

// The compositions that read the network named by the interaction name.
const Composition INTERACTION_COMPOSITIONS[] = {
    {"crprod", [](const Parts& t) { return make<OutTieFunction>(t.I); }},
    {"crprod_gmm", [](const Parts& t) { return make<OutTieFunction>(t.I, true); }},
    {"crprodRecip", [](const Parts& t) { return make<InTieFunction>(t.I); }},
    {"crprodMutual", [](const Parts& t) {
         return product(make<OutTieFunction>(t.I), make<InTieFunction>(t.I));
     }},
    {"inPopIntn", [](const Parts& t) {
         return t.centred(make<InDegreeFunction>(t.I), t.I, AVERAGE_IN_DEGREE);
     }},
    {"inActIntn", [](const Parts& t) {
         return t.centred(make<EgoInDegreeFunction>(t.I), t.I, AVERAGE_IN_DEGREE);
     }},
    {"crprodInActIntn", [](const Parts& t) {
         // Only the degree factor is centred, so it turns negative for an ego whose in-degree lies
         // below the average.
         return product(make<OutTieFunction>(t.I),
             t.centred(make<EgoInDegreeFunction>(t.I), t.I, AVERAGE_IN_DEGREE));
     }},
    {"outPopIntn", [](const Parts& t) {
         return t.centred(make<OutDegreeFunction>(t.I), t.I, AVERAGE_OUT_DEGREE);
     }},
    {"outActIntn", [](const Parts& t) {
         // The one composition that asks for logarithms at p = 0. The degree and its average both
         // come from the changed copy, so both are taken in logarithms.
         return t.withLogarithmsAtZero().centred(make<EgoOutDegreeFunction>(t.I), t.I,
             AVERAGE_OUT_DEGREE);
     }},
    {"divOutEgoIntn", [](const Parts& t) {
         return reciprocal(t.count(make<EgoOutDegreeFunction>(t.I)));
     }},
    {"divInEgoIntn", [](const Parts& t) {
         return reciprocal(t.count(make<EgoInDegreeFunction>(t.I)));
     }},
    {"divOutAltIntn", [](const Parts& t) {
         return reciprocal(t.count(make<OutDegreeFunction>(t.I)));
     }},
    {"divInAltIntn", [](const Parts& t) {
         return reciprocal(t.count(make<InDegreeFunction>(t.I)));
     }},
    {"absOutDiffIntn", [](const Parts& t) {
         // Both degrees are transformed before they are subtracted. Out-degrees of 9 and 4 differ
         // by 5, but by 3 - 2 = 1 at p = 2.
         return absDiff(t.count(make<OutDegreeFunction>(t.I)),
             t.count(make<EgoOutDegreeFunction>(t.I)));
     }},
    {"avDegIntn", [](const Parts& t) { return make<DegreeFunction>(t.I, t.p); }},
    {"JinMix", [](const Parts& t) { return make<InJaccardFunction>(t.I); }},
    {"JoutMix", [](const Parts& t) { return make<OutJaccardFunction>(t.I); }},
    {"gwespFFMix", &gwespMix<&NetworkCache::pTwoPathTable>},
    {"gwespFBMix", &gwespMix<&NetworkCache::pInStarTable>},
    {"gwespMix", &gwespMix<&NetworkCache::pInStarTable>},
    {"gwespBFMix", &gwespMix<&NetworkCache::pOutStarTable>},
    {"gwespBBMix", &gwespMix<&NetworkCache::pReverseTwoPathTable>},
    {"gwespRRMix", &gwespMix<&NetworkCache::pRRTable>},
    {"both", [](const Parts& t) {
         // Both factors are centred on the same average, so two degrees below it give a positive
         // product: 1 and 2 around an average of 4 give (-3) * (-2) = 6.
         return product(t.centred(make<InDegreeFunction>(t.I), t.I, AVERAGE_IN_DEGREE),
             t.centred(make<EgoInDegreeFunction>(t.I), t.I, AVERAGE_IN_DEGREE));
     }},
    {"betweenPop", [](const Parts& t) { return t.count(make<BetweennessFunction>(t.I)); }},
    {"from", [](const Parts& t) { return make<InStarFunction>(t.I, t.p >= 2, false); }},
    {"from_gmm", [](const Parts& t) {
         return make<InStarFunction>(t.I, t.p >= 2, false, true);
     }},
    {"fromMutual", [](const Parts& t) {
         // The flag is set for every p from 2 on, not only at exactly 2 as in count().
         return make<ReciprocatedTwoPathFunction>(t.I, t.p >= 2);
     }},
    {"fromAny", [](const Parts& t) { return make<InStarFunction>(t.I, false, true); }},
    {"dist2OutInActIntn", [](const Parts& t) {
         return make<DegreeDistance2Function>(t.I, t.p, false, true, false);
     }},
    {"nDist2ActIntn", [](const Parts& t) {
         return make<IndirectTiesFunction>(t.I, t.p, false, true);
     }},
    {"closure", [](const Parts& t) { return make<TwoPathFunction>(t.I); }},
    {"cyClosure", [](const Parts& t) { return make<ReverseTwoPathFunction>(t.I); }},
    {"sharedIn", [](const Parts& t) { return make<OutStarFunction>(t.I); }},
};

// Searches one table from the start, so the first of two equal names would win. The result refers
// to the static table itself and stays valid after the call.
template<std::size_t N>
const Composition& find(const Composition (&compositions)[N], const std::string& name)
{
    for (const Composition& composition : compositions)
    {
        if (composition.name == name)
        {
            return composition;
        }
    }
    // Only the rows made from these tables reach here.
    throw std::logic_error("No generic composition named " + name);
}

GenericNetworkEffect* compose(const EffectInfo* pEffectInfo, const Composition& composition)
{
    // The parts are a temporary that ends with this statement, so a tree must copy the names it
    // needs and keep no reference to them.
    Fn function = composition.build(Parts(pEffectInfo));
    // The effect takes the tree as a raw pointer, so the local owner lets go of it here.
    std::unique_ptr<GenericNetworkEffect> effect(
        new GenericNetworkEffect(pEffectInfo, function.release()));
    // Ownership passes to the caller as a raw pointer.
    return effect.release();
}

// One creator serves the whole table, so it finds its composition again from the effect name in
// the description. The flag is ignored.
Effect* composeOwn(const EffectInfo* pEffectInfo, bool)
{
    return compose(pEffectInfo, find(OWN_COMPOSITIONS, pEffectInfo->effectName()));
}

// The functions read the other network by the effect's senders and
// receivers, so its sizes must be those of the effect's network.
Effect* composeInteraction(const EffectInfo* pEffectInfo, bool)
{
    GenericNetworkEffect* pEffect =
        compose(pEffectInfo, find(INTERACTION_COMPOSITIONS, pEffectInfo->effectName()));
    // Set on the finished effect before it is handed out. composeOwn has no such step, since its
    // compositions read the effect's own variable.
    pEffect->requireMatchingNetwork(pEffectInfo->interactionName1());
    return pEffect;
}

// Pairs each table with the creator that searches it. A name listed under the wrong creator would
// not be found there and would end in the logic_error of find().
std::vector<CreatorRow> genericRows()
{
    std::vector<CreatorRow> rows;
    appendRows(rows, OWN_COMPOSITIONS, &composeOwn);
    appendRows(rows, INTERACTION_COMPOSITIONS, &composeInteraction);
    return rows;
}

} // namespace

CreatorRows genericEffectRows()
{
    // Built at the first call and kept for the rest of the program. The returned rows are only a
    // pointer and a size into this vector, so it must neither be local to the call nor change
    // later.
    static const std::vector<CreatorRow> rows = genericRows();
    return CreatorRows{rows.data(), rows.size()};
}

} // namespace korva
