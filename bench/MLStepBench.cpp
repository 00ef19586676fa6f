// Cost of one Metropolis-Hastings step of the likelihood sampler on chains
// of 1,000 and 10,000 ministeps connecting two observations of a network of
// 200 actors (6,000 ties at both; density, reciprocity and transitive
// triplets): the diagonal steps (an insertion and a cancellation in turn,
// so that the chain keeps its length), the permutation of a stretch of up
// to 5 ministeps, and the pair steps (an insertion and a deletion in turn).
// The first two should cost about the same on both chains; the pair steps
// evaluate every ministep between the two of a pair, whose distance grows
// with the chain.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <set>
#include <utility>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "ml/Chain.h"
#include "ml/MLSimulation.h"
#include "model/Model.h"
#include "network/Network.h"
#include "support/EmbeddedR.h"
#include "support/SparseNetwork.h"

#include <R_ext/Random.h>

using namespace korva;

namespace
{

constexpr int kActors = 200;
constexpr int kTies = 6000;
constexpr int kPermutationLength = 5;

class MLFixture
{
public:
    explicit MLFixture(int chainLength) : ldata(2)
    {
        ActorSet* pActors = ldata.createActorSet("actors", kActors);
        OneModeNetworkLongitudinalData* pNetworkData =
            ldata.createOneModeNetworkData("net", pActors);
        addRandomTies(*pNetworkData->pNetwork(0), kTies);
        // The end observation: half of the differences withdraw ties, half
        // create them, so that both chains pass through networks of the
        // same size.
        Network* pStart = pNetworkData->pNetwork(0);
        Network* pEnd = pNetworkData->pNetwork(1);
        *pEnd = *pStart;
        std::mt19937 rng(99);
        std::uniform_int_distribution<int> actor(0, kActors - 1);
        std::set<std::pair<int, int>> toggled;
        int withdrawn = 0;
        while (static_cast<int>(toggled.size()) < chainLength)
        {
            const int i = actor(rng);
            const int j = actor(rng);
            const bool tie = pStart->tieValue(i, j) != 0;
            if (i == j || (tie && withdrawn >= chainLength / 2) ||
                (!tie && static_cast<int>(toggled.size()) - withdrawn >= chainLength / 2))
            {
                continue;
            }
            if (toggled.insert({i, j}).second)
            {
                pEnd->setTieValue(i, j, tie ? 0 : 1);
                withdrawn += tie ? 1 : 0;
            }
        }
        pNetworkData->calculateProperties();
        lmodel.addEffect("net", "density", "eval", -1.0, 0, "", "", "");
        lmodel.addEffect("net", "recip", "eval", 1.0, 0, "", "", "");
        lmodel.addEffect("net", "transTrip", "eval", 0.2, 0, "", "", "");
        lmodel.basicRateParameter(pNetworkData, 0, chainLength / static_cast<double>(kActors));
        lmodel.insertDiagonalProbability(0.1);
        lmodel.cancelDiagonalProbability(0.1);
        lmodel.permuteProbability(0.4);
        lmodel.insertPermuteProbability(0.2);
        lmodel.deletePermuteProbability(0.2);
        lmodel.minimumPermutationLength(kPermutationLength);
        lmodel.maximumPermutationLength(kPermutationLength);
        lpSimulation.reset(new MLSimulation(&ldata, &lmodel));
        lpSimulation->currentPermutationLength(kPermutationLength);
        GetRNGstate();
        lpSimulation->connect(0);
        lpSimulation->setUpProbabilityArray();
        PutRNGstate();
    }

    MLSimulation& simulation()
    {
        return *lpSimulation;
    }

private:
    Data ldata;
    Model lmodel;
    std::unique_ptr<MLSimulation> lpSimulation;
};

template<class Step>
void runSteps(benchmark::State& state, Step step)
{
    MLFixture fixture(static_cast<int>(state.range(0)));
    MLSimulation& simulation = fixture.simulation();
    GetRNGstate();
    int k = 0;
    for (auto _ : state)
    {
        step(simulation, k++);
    }
    PutRNGstate();
    state.counters["ministeps"] = simulation.pChain()->ministepCount() - 1;
}

// What every step starts with: the running state before a random ministep.
void BM_StateBefore(benchmark::State& state)
{
    runSteps(state, [](MLSimulation& simulation, int)
    {
        simulation.setStateBefore(simulation.pChain()->randomMiniStep());
    });
}

void BM_DiagonalSteps(benchmark::State& state)
{
    runSteps(state, [](MLSimulation& simulation, int k)
    {
        if (k % 2 == 0)
        {
            simulation.insertDiagonalMiniStep();
        }
        else
        {
            simulation.cancelDiagonalMiniStep();
        }
    });
}

void BM_Permute(benchmark::State& state)
{
    runSteps(state, [](MLSimulation& simulation, int)
    {
        simulation.permute(kPermutationLength);
    });
}

void BM_PairSteps(benchmark::State& state)
{
    runSteps(state, [](MLSimulation& simulation, int k)
    {
        if (k % 2 == 0)
        {
            simulation.insertPermute(kPermutationLength);
        }
        else
        {
            simulation.deletePermute(kPermutationLength);
        }
    });
}

} // namespace

BENCHMARK(BM_StateBefore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagonalSteps)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Permute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairSteps)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
