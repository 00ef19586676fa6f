// A one-mode network variable with its observed data, a current network, a
// state and a cache, on which the structural and GMM effects are built by
// the factory and evaluated; with dense-matrix helpers for brute force.
#ifndef LINDVAR_TESTS_EFFECTS_STRUCTURALEFFECTTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_STRUCTURALEFFECTTESTSUPPORT_H

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/NetworkEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/TableTestSupport.h"
#include "network/OneModeNetwork.h"

namespace structuraltest
{

using tabletest::Matrix;

// Ties a -> b, written as pairs.
using TieList = std::vector<std::pair<int, int>>;

// Variable "net" of n actors over two observations. The observation at 0 is
// the start network S of period 0; the state holds a separate current
// network C, which the tests change at will.
class EffectSetup
{
public:
    explicit EffectSetup(int n, bool symmetric = false) :
        lpData(new korva::Data(2)),
        lcurrent(n, false)
    {
        korva::ActorSet* pActors = lpData->createActorSet("actors", n);
        lpNetworkData = lpData->createOneModeNetworkData("net", pActors);
        lpNetworkData->symmetric(symmetric);
        lstate.pNetwork("net", &lcurrent);
    }

    korva::OneModeNetwork& current()
    {
        return lcurrent;
    }

    korva::Network& start()
    {
        return *lpNetworkData->pNetwork(0);
    }

    korva::Cache& cache()
    {
        return lcache;
    }

    const korva::Data* pData() const
    {
        return lpData.get();
    }

    // A new effect of the short name from the factory, bound for period 0.
    std::unique_ptr<korva::NetworkEffect> effect(const std::string& name)
    {
        linfos.emplace_back(new korva::EffectInfo("net", name, "eval", 1.0, 0.0, "", "", ""));
        korva::EffectFactory factory(lpData.get());
        std::unique_ptr<korva::Effect> pEffect(factory.createEffect(linfos.back().get()));
        korva::NetworkEffect* pNetworkEffect = dynamic_cast<korva::NetworkEffect*>(pEffect.get());
        if (!pNetworkEffect)
        {
            throw std::logic_error("not a network effect: " + name);
        }
        pEffect.release();
        std::unique_ptr<korva::NetworkEffect> result(pNetworkEffect);
        result->initialize(lpData.get(), &lstate, 0, &lcache);
        return result;
    }

    // What the network variable does before asking for contributions.
    void prepare(korva::NetworkEffect& rEffect, int ego)
    {
        lcache.initialize(ego);
        rEffect.preprocessEgo(ego);
    }

private:
    std::unique_ptr<korva::Data> lpData;
    korva::OneModeNetworkLongitudinalData* lpNetworkData;
    korva::OneModeNetwork lcurrent;
    korva::State lstate;
    korva::Cache lcache;
    std::vector<std::unique_ptr<korva::EffectInfo>> linfos;
};

inline void addTies(korva::Network& network, const TieList& ties, int value = 1)
{
    for (const std::pair<int, int>& tie : ties)
    {
        network.setTieValue(tie.first, tie.second, value);
    }
}

// Symmetric ties: both directions of each pair.
inline void addEdges(korva::Network& network, const TieList& edges)
{
    for (const std::pair<int, int>& edge : edges)
    {
        network.setTieValue(edge.first, edge.second, 1);
        network.setTieValue(edge.second, edge.first, 1);
    }
}

// The per-actor values of a statistic; the effect hands over the array.
inline std::vector<double> actorValues(std::pair<double, double*> result, int n)
{
    std::unique_ptr<double[]> values(result.second);
    return std::vector<double>(values.get(), values.get() + n);
}

// Whether both ties of the pair exist.
inline bool mutual(const Matrix& m, int a, int b)
{
    return m[a][b] != 0 && m[b][a] != 0;
}

// Three actors visiting two events: the ties 0 -> 0, 0 -> 1 and 2 -> 1 of
// the two-mode variable "visits", which is also the current network.
class TwoModeVisits
{
public:
    TwoModeVisits() : ldata(2), lvisits(3, 2), lfactory(&ldata)
    {
        korva::ActorSet* pActors = ldata.createActorSet("actors", 3);
        korva::ActorSet* pEvents = ldata.createActorSet("events", 2);
        ldata.createNetworkData("visits", pActors, pEvents);
        addTies(lvisits, {{0, 0}, {0, 1}, {2, 1}});
        lstate.pNetwork("visits", &lvisits);
    }

    // A new effect of the short name from the factory, not yet bound.
    std::unique_ptr<korva::NetworkEffect> effect(const std::string& name,
        double parameter = 0)
    {
        linfos.emplace_back(
            new korva::EffectInfo("visits", name, "eval", 1, parameter, "", "", ""));
        return std::unique_ptr<korva::NetworkEffect>(
            dynamic_cast<korva::NetworkEffect*>(lfactory.createEffect(linfos.back().get())));
    }

    // Binds the effect for period 0.
    void initialize(korva::NetworkEffect& rEffect)
    {
        rEffect.initialize(&ldata, &lstate, 0, &lcache);
    }

    korva::Cache& cache()
    {
        return lcache;
    }

private:
    korva::Data ldata;
    korva::Network lvisits;
    korva::State lstate;
    korva::Cache lcache;
    korva::EffectFactory lfactory;
    std::vector<std::unique_ptr<korva::EffectInfo>> linfos;
};

} // namespace structuraltest

#endif
