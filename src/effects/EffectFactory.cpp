/*
 * Turns an effect description into a newly allocated effect that the caller owns. createEffect
 * first sends descriptions with components to createInteractionEffect, which builds each component
 * through createEffect again and wraps them. Other names are sought in the continuous variants
 * when the variable is continuous, then in the short list of frequent names, then in a registry
 * assembled once from the rows of each effect family. A separate map puts effect names into groups
 * for gmmGroup, independently of how effects are created.
 */
#include "effects/EffectFactory.h"

#include <memory>
#include <stdexcept>
#include <string_view>

#include "data/Data.h"
#include "effects/network/AgreementTransitivityEffect.h"
#include "effects/BehaviorEffect.h"
#include "effects/interaction/BehaviorInteractionEffect.h"
#include "effects/ContinuousEffect.h"
#include "effects/interaction/ContinuousInteractionEffect.h"
#include "effects/network/DensityEffect.h"
#include "effects/EffectRows.h"
#include "effects/NetworkEffect.h"
#include "effects/interaction/NetworkInteractionEffect.h"
#include "effects/network/RealTransitivityEffect.h"
#include "effects/network/ReciprocityEffect.h"
#include "effects/network/ReciprocityGMMEffect.h"
#include "effects/network/ThreeCyclesEffect.h"
#include "effects/network/TransitiveMediatedTripletsEffect.h"
#include "effects/network/TransitiveReciprocatedTriplets2Effect.h"
#include "effects/network/TransitiveReciprocatedTripletsEffect.h"
#include "effects/network/TransitiveTiesEffect.h"
#include "effects/network/TransitiveTriadsEffect.h"
#include "effects/network/TransitiveTripletsEffect.h"
#include "model/EffectInfo.h"
#include "utils/RError.h"

namespace korva
{

// Filled during static initialisation of this translation unit, so gmmGroup must not be called
// from the static initialisers of others. The creator tables avoid that limit by being built on
// first use.
const std::map<std::string, std::string> EffectFactory::GMM_GROUPS = EffectFactory::init_groups();

namespace
{

// The names asked for most often, looked at before the registry. Ordered by
// length, so a name is compared only with the rows of its own length.
const CreatorRow FIRST_ROWS[] = {
    {"recip", &make<ReciprocityEffect>},
    {"cycle3", &make<ThreeCyclesEffect>},
    {"density", &make<DensityEffect>},
    {"newrecip",
        [](const EffectInfo* p, bool) -> Effect* { return new ReciprocityGMMEffect(p, 0); }},
    {"realrecip",
        [](const EffectInfo* p, bool) -> Effect* { return new ReciprocityGMMEffect(p, 1); }},
    {"transTrip",
        [](const EffectInfo* p, bool) -> Effect* {
            return new TransitiveTripletsEffect(p, true, true);
        }},
    {"realtrans", &make<RealTransitivityEffect>},
    {"transTies", &make<TransitiveTiesEffect>},
    {"transTrip1",
        [](const EffectInfo* p, bool) -> Effect* {
            return new TransitiveTripletsEffect(p, true, false);
        }},
    {"transTrip2",
        [](const EffectInfo* p, bool) -> Effect* {
            return new TransitiveTripletsEffect(p, false, true);
        }},
    {"agreetrans", &make<AgreementTransitivityEffect>},
    {"transTriads", &make<TransitiveTriadsEffect>},
    {"persistrecip",
        [](const EffectInfo* p, bool) -> Effect* { return new ReciprocityGMMEffect(p, 2); }},
    {"transMedTrip", &make<TransitiveMediatedTripletsEffect>},
    {"transRecTrip", &make<TransitiveReciprocatedTripletsEffect>},
    {"transRecTrip2", &make<TransitiveReciprocatedTriplets2Effect>},
};

// Names that were given up; recognised only to tell the user what to use.
const CreatorRow RETIRED_ROWS[] = {
    {"cycle4ND",
        [](const EffectInfo*, bool) -> Effect* {
            throw std::domain_error(
                "effect shortName cycle4ND replaced by cycle4; please change your code");
        }},
    {"AltsAvAlt",
        [](const EffectInfo*, bool) -> Effect* {
            throw std::domain_error("Effect AltsAvAlt renamed to avXAlt");
        }},
};


// Wraps the built components of an interaction in the interaction of their
// kind, which then owns them; a component of another kind is refused.
template<class Kind, class Interaction>
Effect* wrapComponents(const EffectInfo* pEffectInfo,
    std::unique_ptr<Effect> (&components)[3], const std::string& where, const char* kindName)
{
    // Starts as all null, so an absent third component reaches the interaction as a null pointer.
    Kind* pViews[3] = {};
    for (int k = 0; k < 3; k++)
    {
        if (!components[k])
        {
            continue;
        }
        pViews[k] = dynamic_cast<Kind*>(components[k].get());
        if (!pViews[k])
        {
            // The components still belong to the caller's unique_ptrs here, so throwing deletes
            // them.
            throw RError(where + ": its component '" +
                components[k]->pEffectInfo()->effectName() + "' is not a " + kindName +
                " effect like '" + components[0]->pEffectInfo()->effectName() + "'.");
        }
    }
    // Ownership passes only after the constructor has returned. If the allocation or the
    // constructor throws, the unique_ptrs still delete the components; releasing them earlier
    // would leak them.
    Effect* pInteraction = new Interaction(pEffectInfo, pViews[0], pViews[1], pViews[2]);
    for (std::unique_ptr<Effect>& pComponent : components)
    {
        pComponent.release();
    }
    return pInteraction;
}

// Adds one family's rows to the registry and refuses a name that is already taken. The frequent
// names are checked as well, because createEffect finds those first and would never reach a
// registry row of the same name.
void addRows(EffectFactory::CreatorTable& table, CreatorRows rows)
{
    for (const CreatorRow& row : rows)
    {
        // A name in both tables, or twice in the registry, would make one of
        // its rows silently unreachable.
        bool firstTableName = false;
        for (const CreatorRow& first : FIRST_ROWS)
        {
            firstTableName = firstTableName || first.name == row.name;
        }
        // emplace leaves an existing entry alone and reports false in second, which is how a
        // repeat within the registry is noticed.
        if (firstTableName || !table.emplace(std::string(row.name), row.creator).second)
        {
            throw std::logic_error("Effect name registered twice: " + std::string(row.name));
        }
    }
}

// The registry is built here from explicit lists rather than by objects that
// register themselves from other files: the tests link the library
// statically, and the linker drops object files nothing refers to.
EffectFactory::CreatorTable buildCreators()
{
    // The order of the calls does not change which creator a name gets, since a repeated name
    // throws instead of replacing a row. A new family takes effect only once its call is added
    // here.
    EffectFactory::CreatorTable table;
    // One call per family of effects; each family lists its own rows.
    addRows(table, rowsOf(RETIRED_ROWS));
    addRows(table, degreeEffectRows());
    addRows(table, degreeShapeEffectRows());
    addRows(table, balanceEffectRows());
    addRows(table, cycleEffectRows());
    addRows(table, dyadicCovariateEffectRows());
    addRows(table, twoNetworkEffectRows());
    addRows(table, behaviorShapeEffectRows());
    addRows(table, genericEffectRows());
    addRows(table, networkBehaviorEffectRows());
    addRows(table, covariateEffectRows());
    addRows(table, continuousEffectRows());
    addRows(table, twoNetworkBehaviorEffectRows());
    addRows(table, covariateGenericEffectRows());
    addRows(table, settingEffectRows());
    addRows(table, covariateBehaviorEffectRows());
    addRows(table, mixedGenericEffectRows());
    return table;
}

// The continuous side of the names shared with other kinds of variables.
const EffectFactory::CreatorTable& continuousVariantCreators()
{
    // Kept apart from the registry because these names may also stand there for other kinds of
    // variables; in one table they would count as registered twice.
    static const EffectFactory::CreatorTable table = [] {
        EffectFactory::CreatorTable rows;
        for (const CreatorRow& row : continuousVariantRows())
        {
            // A name repeated among these rows keeps its first creator, without an error.
            rows.emplace(std::string(row.name), row.creator);
        }
        return rows;
    }();
    return table;
}

} // namespace

EffectFactory::EffectFactory(const Data* pData) :
    lpData(pData)
{
}

Effect* EffectFactory::createEffect(const EffectInfo* pEffectInfo) const
{
    if (!pEffectInfo)
    {
        throw std::invalid_argument("Effect description expected");
    }

    std::string name = pEffectInfo->effectName();
    // Without data no variable counts as continuous, and the lookup goes straight to the general
    // tables.
    bool continuousVariable =
        lpData && lpData->pContinuousData(pEffectInfo->variableName()) != nullptr;

    // This comes before any lookup by name, so an interaction may carry any name, even one that a
    // table also holds.
    if (pEffectInfo->pEffectInfo1())
    {
        return createInteractionEffect(pEffectInfo);
    }

    // The variants must be tried before the general tables, or a shared name would get the creator
    // meant for other variables. A name without a variant goes on to the general tables, whose
    // creators are still told that the variable is continuous.
    if (continuousVariable)
    {
        const CreatorTable& rVariants = continuousVariantCreators();
        CreatorTable::const_iterator iter = rVariants.find(name);
        if (iter != rVariants.end())
        {
            return iter->second(pEffectInfo, true);
        }
    }

    for (const CreatorRow& row : FIRST_ROWS)
    {
        // Relies on the rows being sorted by length. For sameX, of length 5, recip is compared,
        // and cycle3, of length 6, ends the search. A row placed after a longer one would be
        // missed here, and the registry refuses to hold it as a substitute.
        if (row.name.size() > name.size())
        {
            break;
        }
        if (row.name.size() == name.size() && row.name == name)
        {
            return row.creator(pEffectInfo, continuousVariable);
        }
    }

    const CreatorTable& rTable = rCreators();
    CreatorTable::const_iterator iter = rTable.find(name);
    if (iter != rTable.end())
    {
        return iter->second(pEffectInfo, continuousVariable);
    }

    throw std::domain_error("Unexpected effect name: " + name);
}

Effect* EffectFactory::createInteractionEffect(const EffectInfo* pEffectInfo) const
{
    // A user-defined interaction comes from the R user's model, so
    // its faults are reported to R as such, naming the interaction.
    const std::string where = "Interaction effect '" + pEffectInfo->effectName() +
        "' of variable '" + pEffectInfo->variableName() + "'";
    const EffectInfo* componentInfos[] = {
        pEffectInfo->pEffectInfo1(), pEffectInfo->pEffectInfo2(), pEffectInfo->pEffectInfo3()};
    // The first component is known to exist, since createEffect comes here only when it is set.
    // The second is required and the third is optional.
    if (!componentInfos[1])
    {
        throw RError(where + " has no second component.");
    }
    // All variable names are checked before anything is built, so a mismatch costs no
    // construction.
    for (const EffectInfo* pComponentInfo : componentInfos)
    {
        if (pComponentInfo && pComponentInfo->variableName() != pEffectInfo->variableName())
        {
            throw RError(where + ": its component '" + pComponentInfo->effectName() +
                "' is an effect of variable '" + pComponentInfo->variableName() + "'.");
        }
    }

    // Holding the components in unique_ptrs frees those already built when a later one throws.
    std::unique_ptr<Effect> components[3];
    for (int k = 0; k < 3; k++)
    {
        if (componentInfos[k])
        {
            // A component may itself be an interaction, in which case this call comes back here
            // for its own components.
            components[k].reset(createEffect(componentInfos[k]));
            // A creator may return null for a variable it does not serve. Stopping here guarantees
            // that the first component exists when its kind is tested below.
            if (!components[k])
            {
                throw RError(where + ": its component '" + componentInfos[k]->effectName() +
                    "' makes no effect for this variable.");
            }
        }
    }

    // The first component's kind decides; the others must share it.
    if (dynamic_cast<NetworkEffect*>(components[0].get()))
    {
        return wrapComponents<NetworkEffect, NetworkInteractionEffect>(pEffectInfo, components,
            where, "network");
    }
    if (dynamic_cast<BehaviorEffect*>(components[0].get()))
    {
        return wrapComponents<BehaviorEffect, BehaviorInteractionEffect>(pEffectInfo,
            components, where, "behavior");
    }
    if (dynamic_cast<ContinuousEffect*>(components[0].get()))
    {
        return wrapComponents<ContinuousEffect, ContinuousInteractionEffect>(pEffectInfo,
            components, where, "continuous");
    }
    throw RError(where + ": its component '" + componentInfos[0]->effectName() +
        "' is neither a network nor a behavior effect.");
}

const EffectFactory::CreatorTable& EffectFactory::rCreators()
{
    // Built on the first call, and by one thread only if several arrive together. If building
    // throws, the table stays unset and the next call tries again.
    static const CreatorTable table = buildCreators();
    return table;
}

std::string EffectFactory::gmmGroup(const EffectInfo* pEffectInfo)
{
    std::string name = pEffectInfo->effectName();
    if (name == "BasicRate")
    {
        return "";
    }
    // A name without an entry is its own group, which is why avSim_gmm maps to avSim although
    // avSim has no row: both end up in the group avSim.
    std::map<std::string, std::string>::const_iterator iter = GMM_GROUPS.find(name);
    if (iter != GMM_GROUPS.end())
    {
        return iter->second;
    }
    return name;
}

std::map<std::string, std::string> EffectFactory::init_groups()
{
    // Effects that share a value here fall into one group: recip, newrecip, realrecip and
    // persistrecip all give recip, and outdeg joins egoX. Rows that map a name to itself give the
    // same answer as the fallback in gmmGroup.
    return {
        {"recip", "recip"},
        {"newrecip", "recip"},
        {"realrecip", "recip"},
        {"persistrecip", "recip"},
        {"transTrip", "transTrip"},
        {"egoX", "egoX"},
        {"egoX_gmm", "egoX"},
        {"outdeg", "egoX"},
        {"simX", "simX"},
        {"simX_gmm", "simX"},
        {"totSim", "simX"},
        {"totSim_gmm", "simX"},
        {"avSim_gmm", "avSim"},
        {"avAlt_gmm", "avAlt"},
        {"totAlt_gmm", "totAlt"},
        {"maxAlt_gmm", "maxAlt"},
        {"minAlt_gmm", "minAlt"},
        {"crprod_gmm", "crprod"},
        {"from_gmm", "from"},
        {"to_gmm", "to"},
    };
}

} // namespace korva
