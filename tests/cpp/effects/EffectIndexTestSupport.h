// The vocabulary of the effect factory written out as a table: for every
// short name the class and the fixed constructor arguments it must make,
// and a small group with every kind of variable, attribute and network the
// names read, on which each effect is bound, asked for its contributions
// and statistics, and deleted.
#ifndef LINDVAR_TESTS_EFFECTS_EFFECTINDEXTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_EFFECTINDEXTESTSUPPORT_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/Data.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/OneModeNetwork.h"

namespace korva
{
class Effect;
}

namespace indextest
{

// Builds the class of a name with its fixed arguments, as the index gives
// them, without the factory.
typedef korva::Effect* (*Build)(const korva::EffectInfo* pEffectInfo);

template<class EffectClass, auto... Arguments>
korva::Effect* build(const korva::EffectInfo* pEffectInfo)
{
    return new EffectClass(pEffectInfo, Arguments...);
}

// A row of the index. Generic compositions have no build: their class is
// GenericNetworkEffect, and what each composes is checked per name by the
// tests of the compositions.
struct IndexRow
{
    const char* name;
    Build build;
};

const Build GENERIC = nullptr;

// Every short name that makes an effect (430), in the order of the index;
// for the names whose class depends on the variable, the class on a
// variable that is not continuous where there is one.
const std::vector<IndexRow>& indexRows();

// The names whose class depends on the kind of the effect's variable.
struct VariantRow
{
    const char* name;
    Build continuous;
    // Null: no effect on a network or discrete behaviour variable.
    Build other;
};

const std::vector<VariantRow>& variantRows();

// Eight actors and three observations. The network variable "net", the
// behaviour variable "beh" and the continuous variable "cnt". Two more
// one-mode networks "w" and "u" for the names that read interaction
// networks; "w" is also the name of a changing covariate and of a dyadic
// covariate, "u" that of a constant covariate and of a dyadic covariate,
// since the lookups of networks, covariates and dyadic covariates are
// separate. Every name gets interaction names "w" and "u" and internal
// parameter 2 (where its class accepts that). A second state holds other networks and values, and the
// settings network "primary(net)" is in both.
class IndexGroup
{
public:
    IndexGroup();

    static const int N = 8;

    korva::Data& data()
    {
        return *lpData;
    }

    korva::State& state()
    {
        return lstate;
    }

    korva::Cache& cache()
    {
        return lcache;
    }

    // The ties of "net" lost in period 0.
    korva::Network& lostTies()
    {
        return llost;
    }

    // A description of the name on the variable, kept for the group's life.
    const korva::EffectInfo* info(const std::string& name, const std::string& variable);

    // What the effect gives on the group, bound with the first state: every
    // contribution of every ego, then the evaluation, endowment and
    // creation statistics (sum and per actor), then the evaluation statistic
    // bound with both states. A statistic that throws leaves its message.
    struct Use
    {
        std::vector<double> values;
        std::map<std::string, std::string> refusals;

        bool operator==(const Use& other) const
        {
            return values == other.values && refusals == other.refusals;
        }
    };

    // std::logic_error for an effect of none of the three kinds.
    Use use(korva::Effect& rEffect, const std::string& variable);

private:
    Use useNetworkEffect(korva::Effect& rEffect);
    Use useBehaviorEffect(korva::Effect& rEffect);
    Use useContinuousEffect(korva::Effect& rEffect);

    std::unique_ptr<korva::Data> lpData;
    korva::OneModeNetwork lnet;
    korva::OneModeNetwork lw;
    korva::OneModeNetwork lu;
    korva::OneModeNetwork lsettings;
    korva::OneModeNetwork lnet2;
    korva::OneModeNetwork lw2;
    korva::OneModeNetwork lu2;
    korva::OneModeNetwork llost;
    korva::OneModeNetwork lgained;
    std::vector<int> lbehavior;
    std::vector<int> lbehavior2;
    std::vector<double> lcontinuous;
    korva::State lstate;
    korva::State lstate2;
    korva::Cache lcache;
    std::vector<std::unique_ptr<korva::EffectInfo>> linfos;
};

} // namespace indextest

#endif
