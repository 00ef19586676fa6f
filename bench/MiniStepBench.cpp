// Cost of one ministep of a network variable in a simulation: moving the
// cache to the ego, the permitted set, the contributions of density,
// reciprocity and transitive triplets for every alter, the probabilities,
// the draw and the toggle. Sparse one-mode networks of 1,000 and 10,000
// actors with average out-degree 10; the egos are visited in a scattered
// order, as a simulation does.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/Effect.h"
#include "engine/DependentVariable.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/tables/Cache.h"
#include "network/Network.h"
#include "support/EmbeddedR.h"
#include "support/MiniStepRun.h"
#include "support/SparseNetwork.h"

#include <R_ext/Random.h>

using namespace korva;

namespace
{

constexpr int kAverageOutDegree = kSparseAverageOutDegree;

class MiniStepFixture
{
public:
    explicit MiniStepFixture(int actors) :
        lactors(actors),
        ldata(2)
    {
        ActorSet* pActors = ldata.createActorSet("actors", actors);
        OneModeNetworkLongitudinalData* pNetworkData =
            ldata.createOneModeNetworkData("net", pActors);
        Network* pStart = pNetworkData->pNetwork(0);
        addRandomTies(*pStart, actors * kAverageOutDegree);
        pNetworkData->calculateProperties();
        // Roughly the equilibrium of the sparse network, so that the degrees
        // stay near 10 while the benchmark runs.
        lmodel.addEffect("net", "density", "eval", -7.0, 0, "", "", "");
        lmodel.addEffect("net", "recip", "eval", 1.5, 0, "", "", "");
        lmodel.addEffect("net", "transTrip", "eval", 0.3, 0, "", "", "");
        lpSimulation.reset(new EpochSimulation(&ldata, &lmodel));
        // The start of period 0: everybody present, the variable at the
        // start observation, its effects bound to the simulation's state.
        SimulationActorSet* pSimulated = lpSimulation->pSimulationActorSet(pActors);
        for (int i = 0; i < actors; i++)
        {
            pSimulated->active(i, true);
        }
        lpVariable = dynamic_cast<NetworkVariable*>(lpSimulation->pVariable("net"));
        lpVariable->initialize(0);
        for (Effect* pEffect : lpVariable->pEvaluationFunction()->rEffects())
        {
            pEffect->initialize(&ldata, lpSimulation->pState(), 0, lpSimulation->pCache());
        }
    }

    EpochSimulation& simulation()
    {
        return *lpSimulation;
    }

    NetworkVariable& variable()
    {
        return *lpVariable;
    }

    int actors() const
    {
        return lactors;
    }

private:
    int lactors;
    Data ldata;
    Model lmodel;
    std::unique_ptr<EpochSimulation> lpSimulation;
    NetworkVariable* lpVariable;
};

void BM_MiniStep(benchmark::State& state)
{
    MiniStepFixture fixture(static_cast<int>(state.range(0)));
    runScatteredMiniSteps(state, fixture.simulation(), fixture.variable());
    state.counters["per_alter"] = benchmark::Counter(fixture.actors() - 1,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_MiniStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
