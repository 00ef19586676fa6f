// The timed loop of the ministep benchmarks: one ministep per iteration, the
// egos visited in a scattered order as a simulation does, the draws taken
// from R's generator.
#ifndef LINDVAR_BENCH_SUPPORT_MINISTEPRUN_H
#define LINDVAR_BENCH_SUPPORT_MINISTEPRUN_H

#include <benchmark/benchmark.h>

#include "engine/DependentVariable.h"
#include "engine/EpochSimulation.h"
#include "model/tables/Cache.h"

#include <R_ext/Random.h>

// A ministep of the variable's actor as the simulation makes it: the cache
// moved to the ego, then the variable's change.
inline void runScatteredMiniSteps(benchmark::State& state, korva::EpochSimulation& rSimulation,
    korva::DependentVariable& rVariable)
{
    const int actors = rVariable.n();
    GetRNGstate();
    int ego = 0;
    for (auto _ : state)
    {
        rSimulation.pCache()->initialize(ego);
        rVariable.makeChange(ego);
        ego = (ego + 7919) % actors;
    }
    PutRNGstate();
}

#endif
