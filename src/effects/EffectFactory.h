#ifndef KORVA_EFFECTS_EFFECTFACTORY_H
#define KORVA_EFFECTS_EFFECTFACTORY_H

#include <map>
#include <string>

namespace korva
{

class Data;
class Effect;
class EffectInfo;

// Turns an effect description into a new effect object of the class its
// short name selects; the caller owns the result. Made on the stack by each
// user, bound to the observed data of the group.
//
// Names are dispatched by tables of rows (name, creator): a first table of
// the most common names, looked at before anything else, and a registry of
// all other names. Adding a family of effects means adding rows to the
// registry (see EffectFactory.cpp), not new branches.
class EffectFactory
{
public:
    // Makes the effect of one description. The flag tells whether the
    // effect's own variable is a continuous behaviour variable; creators of
    // names that exist only for continuous variables return null otherwise.
    typedef Effect* (*Creator)(const EffectInfo* pEffectInfo, bool continuousVariable);
    typedef std::map<std::string, Creator> CreatorTable;

    explicit EffectFactory(const Data* pData);

    // A new effect (or null, for a continuous-only name on another variable).
    // std::domain_error "Unexpected effect name: " + name for an unknown
    // name, and with a hint for the retired names. A description with
    // components is a user-defined interaction, whatever its short name.
    Effect* createEffect(const EffectInfo* pEffectInfo) const;

    // The GMM group of a description: empty for "BasicRate", else the
    // group of its row in GMM_GROUPS, else the short name itself.
    static std::string gmmGroup(const EffectInfo* pEffectInfo);

    // The rows of GMM_GROUPS.
    static std::map<std::string, std::string> init_groups();

    // Filled once when the library is loaded; never changed afterwards.
    static const std::map<std::string, std::string> GMM_GROUPS;

private:
    // A user-defined interaction: its components, built by createEffect and
    // wrapped in the interaction of the first one's kind. RError when a
    // component is missing, of another variable, makes no effect or is of
    // another kind; nothing built is kept.
    Effect* createInteractionEffect(const EffectInfo* pEffectInfo) const;

    // The registry of the names beyond the first table, built on first use.
    static const CreatorTable& rCreators();

    const Data* lpData;
};

} // namespace korva

#endif
