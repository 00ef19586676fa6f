// Random sparse networks shared by the benchmarks.
#ifndef LINDVAR_BENCH_SUPPORT_SPARSENETWORK_H
#define LINDVAR_BENCH_SUPPORT_SPARSENETWORK_H

#include <random>

#include "network/Network.h"
#include "network/OneModeNetwork.h"

// Adds ties of value 1 between random distinct pairs until the network holds
// the given number of ties; the same seed gives the same network.
inline void addRandomTies(korva::Network& network, int ties, unsigned seed = 12345)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> actor(0, network.n() - 1);
    while (network.tieCount() < ties)
    {
        int i = actor(rng), j = actor(rng);
        if (i != j)
            network.setTieValue(i, j, 1);
    }
}

constexpr int kSparseActors = 10000;
constexpr int kSparseAverageOutDegree = 10;

// 10,000 actors, 100,000 ties between random distinct pairs, built once.
inline const korva::OneModeNetwork& sparseNetwork()
{
    static const korva::OneModeNetwork network = [] {
        korva::OneModeNetwork built(kSparseActors, false);
        addRandomTies(built, kSparseActors * kSparseAverageOutDegree);
        return built;
    }();
    return network;
}

#endif
