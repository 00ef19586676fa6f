// Per-ego cost of the caches: moving a Cache to a new ego, and that plus
// counting the two-path tables of the ego, on a sparse one-mode network.
#include <benchmark/benchmark.h>

#include <random>

#include "model/tables/Cache.h"
#include "model/tables/ConfigurationTable.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TwoPathTable.h"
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

void BM_CacheInitialize(benchmark::State& state)
{
    const OneModeNetwork& network = sparseNetwork();
    Cache cache;
    NetworkCache* pCache = cache.pNetworkCache(&network);
    int ego = 0;
    for (auto _ : state)
    {
        cache.initialize(ego);
        benchmark::DoNotOptimize(pCache->outTieValue(ego));
        ego = nextEgo(ego);
    }
    state.SetItemsProcessed(state.iterations());
}

// The (out, out) two-path table, the one most effects read.
void BM_CacheInitializeAndTwoPathTable(benchmark::State& state)
{
    const OneModeNetwork& network = sparseNetwork();
    Cache cache;
    NetworkCache* pCache = cache.pNetworkCache(&network);
    int ego = 0;
    for (auto _ : state)
    {
        cache.initialize(ego);
        benchmark::DoNotOptimize(pCache->pTwoPathTable()->get(ego));
        ego = nextEgo(ego);
    }
    state.SetItemsProcessed(state.iterations());
}

// All nine two-path tables of the network cache.
void BM_CacheInitializeAndAllTwoPathTables(benchmark::State& state)
{
    const OneModeNetwork& network = sparseNetwork();
    Cache cache;
    NetworkCache* pCache = cache.pNetworkCache(&network);
    ConfigurationTable* tables[] = {pCache->pTwoPathTable(), pCache->pReverseTwoPathTable(),
        pCache->pInStarTable(), pCache->pOutStarTable(), pCache->pRRTable(),
        pCache->pRFTable(), pCache->pRBTable(), pCache->pFRTable(), pCache->pBRTable()};
    int ego = 0;
    for (auto _ : state)
    {
        cache.initialize(ego);
        for (ConfigurationTable* pTable : tables)
        {
            benchmark::DoNotOptimize(pTable->get(ego));
        }
        ego = nextEgo(ego);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_CacheInitialize);
BENCHMARK(BM_CacheInitializeAndTwoPathTable);
BENCHMARK(BM_CacheInitializeAndAllTwoPathTables);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
