// Costs of the innermost network operations: tie toggles on a sparse
// one-mode network with a distance-two layer listening, two-path counts, a
// walk over all ties, and the time and heap bytes per tie of a copy.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "network/DistanceTwoLayer.h"
#include "network/OneModeNetwork.h"
#include "support/EmbeddedR.h"
#include "support/SparseNetwork.h"

using namespace korva;

namespace
{

constexpr int kActors = kSparseActors;
constexpr int kPairs = 1 << 14;

std::vector<std::pair<int, int>> randomPairs(unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> actor(0, kActors - 1);
    std::vector<std::pair<int, int>> pairs;
    while (static_cast<int>(pairs.size()) < kPairs)
    {
        int i = actor(rng), j = actor(rng);
        if (i != j)
            pairs.emplace_back(i, j);
    }
    return pairs;
}

// Cycles through a fixed pool of pairs, switching each tie on or off, so
// the density stays near the start value however long the run.
void toggleTies(benchmark::State& state, OneModeNetwork& network)
{
    const std::vector<std::pair<int, int>> pairs = randomPairs(99);
    std::size_t k = 0;
    for (auto _ : state)
    {
        const auto& pair = pairs[k];
        int value = network.tieValue(pair.first, pair.second) == 0 ? 1 : 0;
        benchmark::DoNotOptimize(network.setTieValue(pair.first, pair.second, value));
        if (++k == pairs.size())
            k = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TieToggle(benchmark::State& state)
{
    OneModeNetwork network(sparseNetwork());
    toggleTies(state, network);
}

void BM_TieToggleWithDistanceTwoLayer(benchmark::State& state)
{
    // The layer outlives the network, which tells it of its disposal.
    DistanceTwoLayer layer;
    OneModeNetwork network(sparseNetwork());
    network.addNetworkChangeListener(&layer);
    toggleTies(state, network);
    network.removeNetworkChangeListener(&layer);
}

void BM_DistanceTwoLayerInitialize(benchmark::State& state)
{
    const OneModeNetwork& network = sparseNetwork();
    for (auto _ : state)
    {
        DistanceTwoLayer layer;
        layer.initialize(network);
        benchmark::DoNotOptimize(layer.size(0));
    }
}

void BM_TwoPathCount(benchmark::State& state)
{
    const OneModeNetwork& network = sparseNetwork();
    const std::vector<std::pair<int, int>> pairs = randomPairs(7);
    std::size_t k = 0;
    for (auto _ : state)
    {
        const auto& pair = pairs[k];
        benchmark::DoNotOptimize(network.twoPathCount(pair.first, pair.second));
        if (++k == pairs.size())
            k = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WalkAllTies(benchmark::State& state)
{
    const OneModeNetwork& network = sparseNetwork();
    for (auto _ : state)
    {
        long sum = 0;
        for (int i = 0; i < network.n(); i++)
        {
            for (IncidentTieIterator iter = network.outTies(i); iter.valid(); iter.next())
            {
                sum += iter.actor();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * network.tieCount());
}

// The heap bytes a copy takes (both directions of storage, the per-actor
// rows and the reciprocal degrees), per tie, as the allocator counts them.
void BM_NetworkCopy(benchmark::State& state)
{
    const OneModeNetwork& network = sparseNetwork();
    double bytesPerTie = 0;
    for (auto _ : state)
    {
        const std::size_t before = mallinfo2().uordblks;
        std::unique_ptr<OneModeNetwork> pCopy(network.clone());
        const std::size_t after = mallinfo2().uordblks;
        bytesPerTie = static_cast<double>(after - before) / network.tieCount();
        benchmark::DoNotOptimize(pCopy->tieCount());
    }
    state.counters["bytes/tie"] = bytesPerTie;
}

} // namespace

BENCHMARK(BM_TieToggle);
BENCHMARK(BM_TieToggleWithDistanceTwoLayer);
BENCHMARK(BM_DistanceTwoLayerInitialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoPathCount);
BENCHMARK(BM_WalkAllTies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetworkCopy)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
