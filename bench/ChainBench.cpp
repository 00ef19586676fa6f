// Costs of the chain operations that the likelihood sampler repeats: insertion
// at a random position, removal of a random ministep, a move (both), uniform
// draws from the indexes, appends as the forward simulation makes them, the
// worst case of the ordering keys (insertions into one ever-halving gap) and
// a copy, all on a chain of 100,000 ministeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#define R_NO_REMAP
#include <R_ext/Random.h>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "support/EmbeddedR.h"

using namespace korva;

namespace
{

constexpr int kActors = 1000;
constexpr int kChainLength = 100000;
constexpr int kBatch = 10000;

// A group of 1000 actors with a one-mode network and a behaviour variable,
// 1% of the ties and of the values missing at the end of period 0, and a
// chain for period 0 whose ministeps were inserted at random positions:
// 70% tie toggles, 10% diagonal network steps, 20% behaviour steps (a third
// of them diagonal), so that behaviour and diagonal options repeat often.
struct Fixture
{
    Fixture() : data(2), rng(4711)
    {
        ActorSet* pActors = data.createActorSet("actors", kActors);
        pFriends = data.createOneModeNetworkData("friends", pActors);
        pSmoke = data.createBehaviorData("smoke", pActors);
        std::uniform_int_distribution<int> actor(0, kActors - 1);
        for (int k = 0; k < kActors * 10; k++)
        {
            int i = actor(rng), j = actor(rng);
            if (i != j)
            {
                pFriends->missing(i, j, 1, true);
            }
        }
        for (int i = 0; i < kActors; i += 100)
        {
            pSmoke->missing(1, i, true);
        }
        pChain.reset(new Chain(&data));
        pChain->period(0);
        while (pChain->ministepCount() <= kChainLength)
        {
            pChain->insertBefore(newStep(), pChain->randomMiniStep());
        }
    }

    MiniStep* newStep()
    {
        std::uniform_int_distribution<int> actor(0, kActors - 1);
        std::uniform_int_distribution<int> kind(0, 9);
        const int ego = actor(rng);
        const int k = kind(rng);
        MiniStep* pStep;
        if (k < 7)
        {
            int alter = actor(rng);
            pStep = new NetworkChange(pFriends, ego, alter, alter == ego);
        }
        else if (k == 7)
        {
            pStep = new NetworkChange(pFriends, ego, ego, true);
        }
        else
        {
            pStep = new BehaviorChange(pSmoke, ego, static_cast<int>(rng() % 3) - 1);
        }
        pStep->reciprocalRate(0.001);
        return pStep;
    }

    MiniStep* randomRealMiniStep() const
    {
        MiniStep* pStep;
        do
        {
            pStep = pChain->randomMiniStep();
        } while (pStep == pChain->pLast());
        return pStep;
    }

    Data data;
    std::mt19937 rng;
    OneModeNetworkLongitudinalData* pFriends;
    BehaviorLongitudinalData* pSmoke;
    std::unique_ptr<Chain> pChain;
};

std::vector<MiniStep*> newSteps(Fixture& fixture, int count)
{
    std::vector<MiniStep*> steps;
    for (int k = 0; k < count; k++)
    {
        steps.push_back(fixture.newStep());
    }
    return steps;
}

// Inserts steps from a pool before positions that placeBefore chooses; each
// time the pool is used up, its steps are removed again (untimed), so that
// the chain stays between 100,000 and 100,000 + batch ministeps.
template<class PlaceBefore>
void insertBatches(benchmark::State& state, int batch, PlaceBefore placeBefore)
{
    Fixture fixture;
    Chain& chain = *fixture.pChain;
    std::vector<MiniStep*> pool = newSteps(fixture, batch);
    int k = 0;
    for (auto _ : state)
    {
        chain.insertBefore(pool[k], placeBefore(fixture));
        if (++k == batch)
        {
            state.PauseTiming();
            for (MiniStep* pStep : pool)
            {
                chain.remove(pStep);
            }
            k = 0;
            state.ResumeTiming();
        }
    }
    for (int j = 0; j < k; j++)
    {
        chain.remove(pool[j]);
    }
    for (MiniStep* pStep : pool)
    {
        delete pStep;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_InsertAtRandomPosition(benchmark::State& state)
{
    insertBatches(state, kBatch,
        [](Fixture& fixture) { return fixture.pChain->randomMiniStep(); });
}

void BM_Append(benchmark::State& state)
{
    insertBatches(state, kBatch, [](Fixture& fixture) { return fixture.pChain->pLast(); });
}

// Every insertion halves the same gap: every 34th renumbers the whole list.
void BM_InsertIntoOneGap(benchmark::State& state)
{
    insertBatches(state, 34 * 30,
        [](Fixture& fixture) { return fixture.pChain->pFirst()->pNext(); });
}

void BM_RemoveRandomMiniStep(benchmark::State& state)
{
    Fixture fixture;
    Chain& chain = *fixture.pChain;
    std::vector<MiniStep*> removed;
    removed.reserve(kBatch);
    for (auto _ : state)
    {
        MiniStep* pStep = fixture.randomRealMiniStep();
        chain.remove(pStep);
        removed.push_back(pStep);
        if (static_cast<int>(removed.size()) == kBatch)
        {
            state.PauseTiming();
            for (MiniStep* pBack : removed)
            {
                chain.insertBefore(pBack, chain.randomMiniStep());
            }
            removed.clear();
            state.ResumeTiming();
        }
    }
    for (MiniStep* pStep : removed)
    {
        delete pStep;
    }
    state.SetItemsProcessed(state.iterations());
}

// Removal of a random ministep and its insertion before another one.
void BM_MoveRandomMiniStep(benchmark::State& state)
{
    Fixture fixture;
    Chain& chain = *fixture.pChain;
    for (auto _ : state)
    {
        MiniStep* pStep = fixture.randomRealMiniStep();
        chain.remove(pStep);
        chain.insertBefore(pStep, chain.randomMiniStep());
    }
    state.SetItemsProcessed(state.iterations());
}

template<MiniStep* (Chain::*Draw)() const>
void BM_Draw(benchmark::State& state)
{
    Fixture fixture;
    const Chain& chain = *fixture.pChain;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize((chain.*Draw)());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CopyChain(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
    {
        std::unique_ptr<Chain> pCopy(fixture.pChain->copyChain());
        benchmark::DoNotOptimize(pCopy.get());
    }
}

} // namespace

BENCHMARK(BM_InsertAtRandomPosition);
BENCHMARK(BM_Append);
BENCHMARK(BM_InsertIntoOneGap);
BENCHMARK(BM_RemoveRandomMiniStep);
BENCHMARK(BM_MoveRandomMiniStep);
BENCHMARK_TEMPLATE(BM_Draw, &Chain::randomMiniStep);
BENCHMARK_TEMPLATE(BM_Draw, &Chain::randomDiagonalMiniStep);
BENCHMARK_TEMPLATE(BM_Draw, &Chain::randomConsecutiveCancelingPair);
BENCHMARK_TEMPLATE(BM_Draw, &Chain::randomMissingNetworkMiniStep);
BENCHMARK_TEMPLATE(BM_Draw, &Chain::randomMissingBehaviorMiniStep);
BENCHMARK(BM_CopyChain)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
