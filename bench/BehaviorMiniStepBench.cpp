// Cost of one ministep of a behaviour variable in a simulation: moving the
// cache to the ego, the contributions of five shape effects (linear, quad,
// quad_nc, threshold, constant) for a step down and a step up, the
// probabilities, the draw and the change. These effects read the ego's own
// value only, so the cost of a ministep must be the same for 1,000 and for
// 10,000 actors; a second run adds the scores of the step.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "engine/BehaviorVariable.h"
#include "engine/EpochSimulation.h"
#include "model/Model.h"
#include "support/EmbeddedR.h"
#include "support/MiniStepRun.h"

using namespace korva;

namespace
{

class BehaviorMiniStepFixture
{
public:
    BehaviorMiniStepFixture(int actors, bool scores) :
        ldata(2)
    {
        ActorSet* pActors = ldata.createActorSet("actors", actors);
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
        lmodel.addEffect("beh", "quad_nc", "eval", 0.05, 0, "", "", "");
        lmodel.addEffect("beh", "threshold", "eval", 0.3, 3, "", "", "");
        lmodel.addEffect("beh", "constant", "eval", 0.2, 0, "", "", "");
        lmodel.needScores(scores);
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

private:
    Data ldata;
    Model lmodel;
    std::unique_ptr<EpochSimulation> lpSimulation;
    BehaviorVariable* lpVariable;
};

void BM_BehaviorMiniStep(benchmark::State& state)
{
    BehaviorMiniStepFixture fixture(static_cast<int>(state.range(0)), state.range(1) != 0);
    runScatteredMiniSteps(state, fixture.simulation(), fixture.variable());
}

} // namespace

BENCHMARK(BM_BehaviorMiniStep)
    ->ArgNames({"actors", "scores"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kNanosecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithR(argc, argv);
}
