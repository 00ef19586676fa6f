// Cost of the structural effects in a ministep: for one ego, the
// contributions of density, reciprocity and transitive triplets for every
// alter, on a sparse one-mode network. The full form includes moving the
// cache to the ego (tie values, two-path and in-star tables) and the
// effects' preprocessEgo; the second form repeats the alters of one prepared
// ego and so shows the cost per alter alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "effects/EffectFactory.h"
#include "effects/NetworkEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/OneModeNetwork.h"
#include "support/EmbeddedR.h"
#include "support/SparseNetwork.h"

using namespace korva;

namespace
{

constexpr int kActors = kSparseActors;

// Visits the egos in a scattered order, as a simulation does.
int nextEgo(int ego)
{
    return (ego + 7919) % kActors;
}

// The variable "net" over the sparse network with the three effects bound.
class MinistepFixture
{
public:
    MinistepFixture() :
        ldata(2)
    {
        ActorSet* pActors = ldata.createActorSet("actors", kActors);
        ldata.createOneModeNetworkData("net", pActors);
        lstate.pNetwork("net", &sparseNetwork());
        EffectFactory factory(&ldata);
        for (const char* name : {"density", "recip", "transTrip"})
        {
            linfos.emplace_back(new EffectInfo("net", name, "eval", 1, 0, "", "", ""));
            leffects.emplace_back(
                dynamic_cast<NetworkEffect*>(factory.createEffect(linfos.back().get())));
            leffects.back()->initialize(&ldata, &lstate, 0, &lcache);
        }
    }

    void prepare(int ego)
    {
        lcache.initialize(ego);
        for (const std::unique_ptr<NetworkEffect>& effect : leffects)
            effect->preprocessEgo(ego);
    }

    // The weighted sum over effects and alters, as the variable forms it.
    double contributions(int ego) const
    {
        double total = 0;
        for (int alter = 0; alter < kActors; alter++)
        {
            if (alter == ego)
                continue;
            for (const std::unique_ptr<NetworkEffect>& effect : leffects)
                total += effect->parameter() * effect->calculateContribution(alter);
        }
        return total;
    }

private:
    Data ldata;
    State lstate;
    Cache lcache;
    std::vector<std::unique_ptr<EffectInfo>> linfos;
    std::vector<std::unique_ptr<NetworkEffect>> leffects;
};

// Time per ego as reported; the "per_alter" counter divides it by the
// 9,999 alters.
void setAlterCounter(benchmark::State& state)
{
    state.counters["per_alter"] = benchmark::Counter(kActors - 1,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EffectContributionsPerEgo(benchmark::State& state)
{
    MinistepFixture fixture;
    int ego = 0;
    for (auto _ : state)
    {
        fixture.prepare(ego);
        benchmark::DoNotOptimize(fixture.contributions(ego));
        ego = nextEgo(ego);
    }
    setAlterCounter(state);
}

void BM_EffectContributionsPreparedEgo(benchmark::State& state)
{
    MinistepFixture fixture;
    const int ego = 17;
    fixture.prepare(ego);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(fixture.contributions(ego));
    }
    setAlterCounter(state);
}

} // namespace

BENCHMARK(BM_EffectContributionsPerEgo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectContributionsPreparedEgo)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
