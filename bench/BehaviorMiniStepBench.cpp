// Cost of one ministep of a behaviour variable in a simulation: moving the
// cache to the ego, the contributions of five shape effects (linear, quad,
// quad_nc, threshold, constant) for a step down and a step up, the
// probabilities, the draw and the change. These effects read the ego's own
// value only, so the cost of a ministep must be the same for 1,000 and for
// 10,000 actors; a second run adds the scores of the step.
// The influence benchmark does the same for the usual influence effects on
// a network of average out-degree 10 (avSim, totSim, avAlt, totAlt, indeg,
// outdeg and effFrom of a covariate, with linear and quad): they read the
// ego's ties only, so their cost must not grow with n either. The
// probability benchmark evaluates such ministeps as the likelihood routines
// do, with their scores.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "engine/BehaviorVariable.h"
#include "engine/EpochSimulation.h"
#include "ml/BehaviorChange.h"
#include "model/Model.h"
#include "support/EmbeddedR.h"
#include "support/MiniStepRun.h"
#include "support/SparseNetwork.h"

using namespace korva;

namespace
{

class BehaviorMiniStepFixture
{
public:
    BehaviorMiniStepFixture(int actors, bool scores, bool influence = false) :
        ldata(2)
    {
        ActorSet* pActors = ldata.createActorSet("actors", actors);
        if (influence)
        {
            OneModeNetworkLongitudinalData* pNetworkData =
                ldata.createOneModeNetworkData("net", pActors);
            for (int observation = 0; observation < 2; observation++)
            {
                addRandomTies(*pNetworkData->pNetwork(observation),
                    actors * kSparseAverageOutDegree);
            }
            pNetworkData->calculateProperties();
            ConstantCovariate* pCovariate = ldata.createConstantCovariate("cov", pActors);
            std::normal_distribution<double> normal;
            std::mt19937 covariateRandom(29);
            for (int i = 0; i < actors; i++)
            {
                pCovariate->value(i, normal(covariateRandom));
            }
        }
        BehaviorLongitudinalData* pBehavior = ldata.createBehaviorData("beh", pActors);
        std::mt19937 random(17);
        std::uniform_int_distribution<int> value(1, 5);
        for (int observation = 0; observation < 2; observation++)
        {
            for (int i = 0; i < actors; i++)
            {
                pBehavior->value(observation, i, value(random));
            }
        }
        pBehavior->calculateProperties();
        // Parameters that keep the values spread over the range.
        lmodel.addEffect("beh", "linear", "eval", 0.1, 0, "", "", "");
        lmodel.addEffect("beh", "quad", "eval", -0.2, 0, "", "", "");
        if (influence)
        {
            for (const char* name : {"avSim", "totSim", "avAlt", "totAlt", "indeg", "outdeg"})
            {
                lmodel.addEffect("beh", name, "eval", 0.05, 0, "net", "", "");
            }
            lmodel.addEffect("beh", "effFrom", "eval", 0.1, 0, "cov", "", "");
        }
        else
        {
            lmodel.addEffect("beh", "quad_nc", "eval", 0.05, 0, "", "", "");
            lmodel.addEffect("beh", "threshold", "eval", 0.3, 3, "", "", "");
            lmodel.addEffect("beh", "constant", "eval", 0.2, 0, "", "", "");
        }
        lmodel.needScores(scores);
        lpBehavior = pBehavior;
        lpSimulation.reset(new EpochSimulation(&ldata, &lmodel));
        // The start of period 0 as the simulation makes it: everybody
        // present, the values at the start observation, the effects bound.
        lpSimulation->initialize(0);
        lpVariable = dynamic_cast<BehaviorVariable*>(lpSimulation->pVariable("beh"));
    }

    EpochSimulation& simulation()
    {
        return *lpSimulation;
    }

    BehaviorVariable& variable()
    {
        return *lpVariable;
    }

    BehaviorLongitudinalData* pBehavior() const
    {
        return lpBehavior;
    }

private:
    Data ldata;
    BehaviorLongitudinalData* lpBehavior;
    Model lmodel;
    std::unique_ptr<EpochSimulation> lpSimulation;
    BehaviorVariable* lpVariable;
};

void BM_BehaviorMiniStep(benchmark::State& state)
{
    BehaviorMiniStepFixture fixture(static_cast<int>(state.range(0)), state.range(1) != 0);
    runScatteredMiniSteps(state, fixture.simulation(), fixture.variable());
}

void BM_BehaviorInfluenceMiniStep(benchmark::State& state)
{
    BehaviorMiniStepFixture fixture(static_cast<int>(state.range(0)), state.range(1) != 0, true);
    runScatteredMiniSteps(state, fixture.simulation(), fixture.variable());
}

// The probability and scores of a given ministep, as the likelihood sampler
// asks for them: down, stay and up steps of scattered egos in turn, a step
// out of the range replaced by staying.
void BM_BehaviorInfluenceProbability(benchmark::State& state)
{
    BehaviorMiniStepFixture fixture(static_cast<int>(state.range(0)), true, true);
    BehaviorVariable& rVariable = fixture.variable();
    std::vector<std::unique_ptr<BehaviorChange>> steps;
    BehaviorLongitudinalData* pBehavior = fixture.pBehavior();
    for (int k = 0; k < 3000; k++)
    {
        const int ego = (k * 7919) % rVariable.n();
        const int next = pBehavior->value(0, ego) + k % 3 - 1;
        const bool inside = next >= pBehavior->min() && next <= pBehavior->max();
        steps.emplace_back(new BehaviorChange(pBehavior, ego, inside ? k % 3 - 1 : 0));
    }
    std::size_t k = 0;
    double sum = 0;
    for (auto _ : state)
    {
        sum += rVariable.probability(steps[k].get());
        k = (k + 1) % steps.size();
    }
    benchmark::DoNotOptimize(sum);
}

// 1,000 and 10,000 actors, without and with scores.
void sizesAndScores(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"actors", "scores"});
    for (int scores : {0, 1})
    {
        for (int actors : {1000, 10000})
        {
            pBenchmark->Args({actors, scores});
        }
    }
}

} // namespace

BENCHMARK(BM_BehaviorInfluenceProbability)
    ->ArgName("actors")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kNanosecond);

BENCHMARK(BM_BehaviorInfluenceMiniStep)->Apply(sizesAndScores)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BehaviorMiniStep)->Apply(sizesAndScores)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
