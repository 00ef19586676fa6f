#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "effects/BehaviorEffect.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "effects/interaction/BehaviorInteractionEffect.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/NetworkEffect.h"
#include "effects/interaction/NetworkInteractionEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "model/tables/TableTestSupport.h"
#include "utils/RError.h"

using namespace korva;
using behaviortest::BehaviorRow;
using behaviortest::BehaviorSetup;
using behaviortest::Context;
using structuraltest::EffectSetup;
using tabletest::Matrix;

namespace
{

// ---------------------------------------------------------------------------
// Network interactions, against dense brute force on random networks.

bool tie(const Matrix& c, int a, int b)
{
    return c[a][b] != 0;
}

// Two-paths ego -> h -> j plus in-stars ego -> h <- j: what a tie ego -> j
// adds to the transitive triplets of the ego (with j as the ego's alter)
// and of the configuration's other roles.
double transitiveContribution(const Matrix& c, int i, int j)
{
    double count = 0;
    for (int h = 0; h < static_cast<int>(c.size()); h++)
        if (h != i && h != j && tie(c, i, h))
            count += tie(c, h, j) + tie(c, j, h);
    return count;
}

double twoPaths(const Matrix& c, int i, int j)
{
    double count = 0;
    for (int h = 0; h < static_cast<int>(c.size()); h++)
        if (h != i && h != j)
            count += tie(c, i, h) && tie(c, h, j);
    return count;
}

struct NetworkCase
{
    const char* label;
    std::vector<const char*> components;
    bool egoEffect;
    // The ego's statistic and the contribution of the tie ego -> j, for a
    // density tie value of 1; each density component multiplies the
    // statistic by its tie value.
    std::function<double(const Matrix& c, int i)> egoValue;
    std::function<double(const Matrix& c, int i, int j)> contribution;
};

double outDegree(const Matrix& c, int i)
{
    return structuraltest::outDegree(c, i);
}

double reciprocated(const Matrix& c, int i)
{
    double count = 0;
    for (int j = 0; j < static_cast<int>(c.size()); j++)
        count += tie(c, i, j) && tie(c, j, i);
    return count;
}

const std::vector<NetworkCase>& networkCases()
{
    static const std::vector<NetworkCase> cases = {
        // One ego effect and one that depends on the alter: the density's
        // tie value times the reciprocity's ego statistic.
        {"density x recip", {"density", "recip"}, false, reciprocated,
            [](const Matrix& c, int i, int j) { return tie(c, j, i) ? 1.0 : 0.0; }},
        {"density x density x recip", {"density", "density", "recip"}, false, reciprocated,
            [](const Matrix& c, int i, int j) { return tie(c, j, i) ? 1.0 : 0.0; }},
        // The other component's own ego statistic, not a sum of tie values
        // (it has none): 1 / (out-degree + 1).
        {"density x outInv", {"density", "outInv"}, false,
            [](const Matrix& c, int i) { return 1 / (outDegree(c, i) + 1); },
            [](const Matrix& c, int i, int j) {
                const double without = outDegree(c, i) - tie(c, i, j);
                return 1 / (without + 2) - 1 / (without + 1);
            }},
        // Ego effects only: the constant tie values times the out-degree.
        {"density x density", {"density", "density"}, true, outDegree,
            [](const Matrix&, int, int) { return 1.0; }},
        // Both depend on the alter: the sum over the out-ties of the products.
        {"recip x transTrip", {"recip", "transTrip"}, false,
            [](const Matrix& c, int i) {
                double sum = 0;
                for (int j = 0; j < static_cast<int>(c.size()); j++)
                    if (tie(c, i, j) && tie(c, j, i))
                        sum += twoPaths(c, i, j);
                return sum;
            },
            [](const Matrix& c, int i, int j) {
                return tie(c, j, i) ? transitiveContribution(c, i, j) : 0.0;
            }},
    };
    return cases;
}

} // namespace

TEST(InteractionEffectClassesTest, NetworkInteractionsAreProductsWithTheEgoEffectRule)
{
    // In a network observed as symmetric the density's tie value is 1/2.
    for (unsigned seed : {1u, 2u, 3u, 4u})
    {
        const int n = 7;
        const bool symmetric = seed > 2;
        const double densityTie = symmetric ? 0.5 : 1;
        EffectSetup setup(n, symmetric);
        std::mt19937 rng(seed);
        tabletest::fillRandomly(setup.current(), 0.35, 0.5, rng);
        Matrix c = tabletest::denseMatrix(setup.current());
        for (const NetworkCase& row : networkCases())
        {
            SCOPED_TRACE(std::string(row.label) + ", seed " + std::to_string(seed));
            std::vector<std::unique_ptr<EffectInfo>> infos;
            for (const char* name : row.components)
                infos.emplace_back(new EffectInfo("net", name, "eval", 1, 1, "", "", ""));
            EffectInfo interaction("net", "unspInt", "eval", 0.5, infos[0].get(),
                infos[1].get(), infos.size() > 2 ? infos[2].get() : nullptr);
            EffectFactory factory(setup.pData());
            std::unique_ptr<NetworkEffect> effect(
                dynamic_cast<NetworkEffect*>(factory.createEffect(&interaction)));
            ASSERT_NE(dynamic_cast<NetworkInteractionEffect*>(effect.get()), nullptr);
            setup.bind(*effect);
            EXPECT_EQ(effect->parameter(), 0.5);
            EXPECT_EQ(effect->egoEffect(), row.egoEffect);

            double scale = 1;
            for (const char* name : row.components)
                scale *= std::string(name) == "density" ? densityTie : 1;
            std::vector<double> actual =
                structuraltest::actorValues(effect->evaluationStatistic(true), n);
            for (int i = 0; i < n; i++)
            {
                EXPECT_NEAR(actual[i], scale * row.egoValue(c, i), 1e-12) << "ego " << i;
                setup.prepare(*effect, i);
                for (int j = 0; j < n; j++)
                {
                    if (j == i)
                        continue;
                    EXPECT_NEAR(effect->calculateContribution(j), row.contribution(c, i, j),
                        1e-12)
                        << "ego " << i << ", alter " << j;
                }
            }
        }
    }
}

namespace
{

// ---------------------------------------------------------------------------
// Behaviour interactions: closed forms of the products on random data, run
// through the shared behaviour check.

long raw(const std::vector<double>& x, int i, const Context& c)
{
    return std::lround(x[i] + c.mean);
}

// Whether a step from v by d crosses the threshold t, as +1, -1 or 0.
double crossing(int v, int d, int t)
{
    return (v + d >= t) - (v >= t);
}

double sumOf(const std::vector<double>& x)
{
    double sum = 0;
    for (double value : x)
        sum += value;
    return sum;
}

} // namespace

TEST(InteractionEffectClassesTest, BehaviorInteractionsDivideEachFurtherFactorByTheChange)
{
    const int t = 2;
    const double centre = 0.6;
    // totGroup x threshold: d (S) * crossing / d; x T * [reached] / x;
    // delta x T * [reached, decreased] / -delta.
    const BehaviorRow groupThreshold = {"totGroup", 0,
        [t](const std::vector<double>& x, int i, const Context& c) {
            return x[i] == 0 ? 0.0 : sumOf(x) * (raw(x, i, c) >= t);
        },
        [t](const std::vector<double>& x, const std::vector<int>& delta, int i,
            const Context& c) {
            return delta[i] > 0 ? -x[i] * sumOf(x) * (raw(x, i, c) >= t) : 0.0;
        },
        nullptr,
        [t](const std::vector<int>& values, int ego, int d, const Context& c) {
            double sum = 0;
            for (int v : values)
                sum += v - c.mean;
            sum += values[ego] - c.mean + d;
            return sum * crossing(values[ego], d, t);
        }};
    // linear x threshold x avGroup (centre 0.6): the group term of the ego
    // where the threshold is reached, for statistics and contributions
    // alike; endowment -delta * [reached] / -delta * delta x (T + K) / -delta.
    auto group = [centre](const std::vector<double>& x, const Context& c) {
        return sumOf(x) / c.n + c.mean - centre;
    };
    const BehaviorRow threeWay = {"linear", 0,
        [t, group](const std::vector<double>& x, int i, const Context& c) {
            return x[i] == 0 ? 0.0 : (raw(x, i, c) >= t) * group(x, c);
        },
        [t, group](const std::vector<double>& x, const std::vector<int>& delta, int i,
            const Context& c) {
            return delta[i] > 0 ? -(raw(x, i, c) >= t) * x[i] * group(x, c) : 0.0;
        },
        nullptr,
        [t, centre](const std::vector<int>& values, int ego, int d, const Context& c) {
            double sum = 0;
            for (int v : values)
                sum += v - c.mean;
            sum += values[ego] - c.mean + d;
            return crossing(values[ego], d, t) * (sum / c.n + c.mean - centre);
        }};

    for (unsigned seed : {5u, 6u, 7u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BehaviorSetup setup = behaviortest::randomSetup(8, 3, 4, 0.2, seed);
        behaviortest::checkBehaviorEffect(setup, groupThreshold,
            setup.interaction(setup.info("totGroup"), setup.info("threshold", t)));
        behaviortest::checkBehaviorEffect(setup, threeWay,
            setup.interaction(setup.info("linear"), setup.info("threshold", t),
                setup.info("avGroup", centre)));
    }
}

TEST(InteractionEffectClassesTest, BehaviorInteractionIsZeroAtValueZeroAndWithoutDecrease)
{
    // Mean 1: actor 1 ends at the centre, where quad x quad would be 0 / 0.
    BehaviorSetup setup({{0, 1, 2}, {2, 1, 0}}, behaviortest::Flags(2, std::vector<bool>(3, false)));
    const EffectInfo* pInfo = setup.interaction(setup.info("quad"), setup.info("quad"));
    std::unique_ptr<BehaviorEffect> effect = behaviortest::createBehaviorEffect(setup.pData(),
        pInfo);
    setup.bind(*effect);
    std::vector<double> x = setup.endValues(0);
    EXPECT_EQ(behaviortest::actorValues(effect->evaluationStatistic(x.data(), true), 3),
        (std::vector<double>{1, 0, -1}));

    // linear x linear: -delta for a decrease, 0 for no change or an increase.
    const EffectInfo* pLinear = setup.interaction(setup.info("linear"), setup.info("linear"));
    std::unique_ptr<BehaviorEffect> linear =
        behaviortest::createBehaviorEffect(setup.pData(), pLinear);
    setup.bind(*linear);
    std::vector<int> delta = {-2, 0, 2};
    EXPECT_EQ(behaviortest::actorValues(linear->endowmentStatistic(delta.data(), x.data(), true),
                  3),
        (std::vector<double>{0, 0, -2}));
}

namespace
{

// A group with the network "net" and the behaviour variable "beh".
struct MixedGroup
{
    MixedGroup() : data(2), factory(&data)
    {
        ActorSet* pActors = data.createActorSet("actors", 3);
        data.createOneModeNetworkData("net", pActors);
        data.createBehaviorData("beh", pActors);
    }

    const EffectInfo* info(const std::string& variable, const std::string& name)
    {
        infos.emplace_back(new EffectInfo(variable, name, "eval", 1, 0, "", "", ""));
        return infos.back().get();
    }

    const EffectInfo* interaction(const std::string& variable, const EffectInfo* pFirst,
        const EffectInfo* pSecond, const EffectInfo* pThird = nullptr,
        const std::string& name = "unspInt")
    {
        infos.emplace_back(new EffectInfo(variable, name, "eval", 1, pFirst, pSecond, pThird));
        return infos.back().get();
    }

    std::string errorOf(const EffectInfo* pInfo)
    {
        return behaviortest::messageOf([&]() {
            try
            {
                std::unique_ptr<Effect>(factory.createEffect(pInfo));
            }
            catch (const RError& error)
            {
                throw std::logic_error(std::string("RError: ") + error.what());
            }
        });
    }

    Data data;
    EffectFactory factory;
    std::vector<std::unique_ptr<EffectInfo>> infos;
};

} // namespace

TEST(InteractionEffectClassesTest, TheFirstComponentDecidesTheKindWhateverTheName)
{
    MixedGroup group;
    std::unique_ptr<Effect> behavior(group.factory.createEffect(group.interaction("beh",
        group.info("beh", "linear"), group.info("beh", "quad"), nullptr, "density")));
    EXPECT_NE(dynamic_cast<BehaviorInteractionEffect*>(behavior.get()), nullptr);
    std::unique_ptr<Effect> network(group.factory.createEffect(group.interaction("net",
        group.info("net", "recip"), group.info("net", "density"), nullptr, "linear")));
    EXPECT_NE(dynamic_cast<NetworkInteractionEffect*>(network.get()), nullptr);
}

TEST(InteractionEffectClassesTest, BadComponentsAreRefusedNamingTheInteraction)
{
    MixedGroup group;
    const std::string where = "RError: Interaction effect 'unspInt' of variable 'net'";
    struct Case
    {
        const EffectInfo* pInfo;
        std::string expected;
    };
    const Case cases[] = {
        {group.interaction("net", group.info("net", "density"), nullptr),
            where + " has no second component."},
        {group.interaction("net", group.info("net", "density"), group.info("beh", "linear")),
            where + ": its component 'linear' is an effect of variable 'beh'."},
        {group.interaction("net", group.info("net", "density"), group.info("net", "recip"),
             group.info("beh", "quad")),
            where + ": its component 'quad' is an effect of variable 'beh'."},
        // A behaviour short name on the network variable builds, but is of
        // the wrong kind.
        {group.interaction("net", group.info("net", "density"), group.info("net", "linear")),
            where + ": its component 'linear' is not a network effect like 'density'."},
        {group.interaction("beh", group.info("beh", "linear"), group.info("beh", "density")),
            "RError: Interaction effect 'unspInt' of variable 'beh': its component 'density' "
            "is not a behavior effect like 'linear'."},
        // Faults of a component itself pass through.
        {group.interaction("net", group.info("net", "density"), group.info("net", "nothing")),
            "Unexpected effect name: nothing"},
    };
    for (const Case& row : cases)
    {
        EXPECT_EQ(group.errorOf(row.pInfo), row.expected);
    }
}
