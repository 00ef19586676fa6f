// Continuous effects: contributions and statistics against brute force over
// an adjacency matrix and plain arrays, the factory's continuous variants,
// interactions and the binding errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "effects/continuous/AverageAlterContinuousEffect.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "effects/ContinuousEffect.h"
#include "effects/interaction/ContinuousInteractionEffect.h"
#include "effects/EffectFactory.h"
#include "effects/continuous/FeedbackEffect.h"
#include "effects/continuous/IndegreeContinuousEffect.h"
#include "effects/continuous/InterceptEffect.h"
#include "effects/continuous/IsolateOutContinuousEffect.h"
#include "effects/continuous/MainCovariateContinuousEffect.h"
#include "effects/continuous/MaxAlterContinuousEffect.h"
#include "effects/continuous/OutIndegreeBalanceContinuousEffect.h"
#include "effects/continuous/OutdegreeContinuousEffect.h"
#include "effects/continuous/ReciprocalDegreeContinuousEffect.h"
#include "effects/continuous/WienerEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "utils/RError.h"

using namespace korva;
using behaviortest::messageOf;

namespace
{

// Actor indices run from 0 to 6. Much of the fixture is tied to this size: the missing flags name
// actors up to 5, and the network leaves out the last actor.
const int N = 7;
// Three observations give two periods. Period p runs from observation p to observation p + 1,
// which is why the missing checks below look at both p and p + 1.
const int OBSERVATIONS = 3;

// The mean over the observations of the mean of the values not missing.
template<class Values>
double overallMean(const Values& observed, const std::vector<std::vector<bool>>& missing)
{
    // Each observation weighs the same however many of its values are missing, so this is not the
    // pooled mean. With means 1.0 over six values and 2.0 over seven, the result is 1.5.
    double total = 0;
    for (std::size_t o = 0; o < observed.size(); o++)
    {
        double sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < observed[o].size(); i++)
        {
            if (!missing[o][i])
            {
                sum += observed[o][i];
                count++;
            }
        }
        // The sum is a double, so integer behaviour values are not cut off here. An observation
        // with no value present would divide by zero; the fixture marks at most one value missing
        // per observation and variable.
        total += sum / count;
    }
    return total / observed.size();
}

// A group of seven actors: the continuous variable "z" whose effects are
// tested, a second continuous variable "w", a behaviour variable "beh", a
// constant covariate "age", a changing covariate "mood", a random one-mode
// network "net" in which actor 6 has no tie at all, and a two-mode network
// "club" of seven senders and three receivers. The state holds current
// values that differ from every observation.
class Group
{
public:
    // Every random value comes from one generator with a fixed seed, so an added, removed or moved
    // draw changes all later ones, the network included. The standard does not fix the algorithms
    // of the distributions, so the numbers can also differ between standard libraries. The tests
    // therefore compute what they expect from the arrays kept here and not from literal values.
    Group() : ldata(OBSERVATIONS), lnet(N, false), lclub(N, 3)
    {
        std::mt19937 rng(11);
        std::normal_distribution<double> normal(0, 1.5);
        std::uniform_int_distribution<int> level(1, 5);
        std::bernoulli_distribution tie(0.4);
        ActorSet* pActors = ldata.createActorSet("actors", N);
        pZ = ldata.createContinuousData("z", pActors);
        pW = ldata.createContinuousData("w", pActors);
        pBeh = ldata.createBehaviorData("beh", pActors);
        pAge = ldata.createConstantCovariate("age", pActors);
        pMood = ldata.createChangingCovariate("mood", pActors);

        zObserved.assign(OBSERVATIONS, std::vector<double>(N));
        zMissing.assign(OBSERVATIONS, std::vector<bool>(N, false));
        // Copied while all flags are still false, so the z flags set below do not carry over to w
        // and beh.
        wMissing = zMissing;
        behMissing = zMissing;
        std::vector<std::vector<int>> behObserved(OBSERVATIONS, std::vector<int>(N));
        // Observation 1 ends period 0 and starts period 1, so actor 1 drops out of both periods.
        // Actor 4, missing at observation 0, drops out of period 0 only. The flags of w and beh
        // below give the same two cases for covariates.
        zMissing[1][1] = true;
        zMissing[0][4] = true;
        wMissing[0][0] = true;
        behMissing[1][5] = true;
        for (int o = 0; o < OBSERVATIONS; o++)
        {
            for (int i = 0; i < N; i++)
            {
                zObserved[o][i] = normal(rng);
                behObserved[o][i] = level(rng);
                // The drawn value is stored even where the flag says missing, so the mean is only
                // right if the flags are respected.
                pZ->value(o, i, zObserved[o][i]);
                pZ->missing(o, i, zMissing[o][i]);
                pW->value(o, i, normal(rng));
                pW->missing(o, i, wMissing[o][i]);
                pBeh->value(o, i, behObserved[o][i]);
                pBeh->missing(o, i, behMissing[o][i]);
            }
        }
        // Runs after all values and flags are stored, since the properties are derived from them.
        pZ->calculateProperties();
        pW->calculateProperties();
        pBeh->calculateProperties();
        // Computed independently of the data classes. The alter effects are expected to centre on
        // zMean and feedback from beh on behMean, so a wrong mean in the library shows up as a
        // wrong contribution.
        zMean = overallMean(zObserved, zMissing);
        behMean = overallMean(behObserved, behMissing);

        for (int i = 0; i < N; i++)
        {
            age.push_back(normal(rng));
            pAge->value(i, age[i]);
            // A changing covariate has one value per period, not per observation, hence two values
            // per actor.
            for (int p = 0; p < OBSERVATIONS - 1; p++)
            {
                pMood->value(i, p, normal(rng));
            }
            // These are the current values of the simulation, drawn apart from the observations,
            // so an effect that read the observed data instead would not match.
            z.push_back(normal(rng));
            w.push_back(normal(rng));
            beh.push_back(level(rng));
        }
        // The table of expected effects repeats these two cases as literal indices: actor 2 for
        // age, and actor 3 in period 0 for mood. Change them together. A missing covariate value
        // sets the statistic to 0 but leaves the contribution as it is.
        pAge->missing(2, true);
        pMood->missing(3, 0, true);

        X.assign(N, std::vector<int>(N, 0));
        // Both loops stop before the last actor, so actor 6 neither sends nor receives a tie. That
        // gives the degree, balance and alter effects an actor with nothing to count.
        for (int i = 0; i < N - 1; i++)
        {
            for (int j = 0; j < N - 1; j++)
            {
                if (i != j && tie(rng))
                {
                    // The matrix and the network are written together. X is the reference for the
                    // expected values, so the two must hold the same ties.
                    X[i][j] = 1;
                    lnet.setTieValue(i, j, 1);
                }
            }
        }
        // The only tie of the two-mode network, so sender 0 has out-degree 1.
        lclub.setTieValue(0, 2, 1);
        lstate.pNetwork("net", &lnet);
        lstate.pNetwork("club", &lclub);
        // The state is given pointers into the vectors z, w and beh. From here on their elements
        // may change but the vectors must not grow, since a reallocation would leave the state
        // with dangling pointers.
        lstate.continuousValues("z", z.data());
        lstate.continuousValues("w", w.data());
        lstate.behaviorValues("beh", beh.data());
    }

    const EffectInfo* info(const std::string& name, const std::string& interaction = "",
        const std::string& variable = "z")
    {
        // The group keeps ownership, so the returned pointer stays valid until the group is
        // destroyed and effects built from it must not outlive the group.
        linfos.emplace_back(new EffectInfo(variable, name, "eval", 0.5, 0, interaction, "", ""));
        return linfos.back().get();
    }

    const EffectInfo* interaction(const EffectInfo* p1, const EffectInfo* p2,
        const EffectInfo* p3 = nullptr)
    {
        // A null third component makes an interaction of two. The components should come from the
        // same group, so that they live as long as the interaction that refers to them.
        linfos.emplace_back(new EffectInfo("z", "unspInt", "eval", 0.5, p1, p2, p3));
        return linfos.back().get();
    }

    Effect* create(const EffectInfo* pInfo) const
    {
        // The caller owns the result, which is null for a name the factory does not offer for the
        // variable. The factory itself is a temporary and is gone when this returns.
        return EffectFactory(&ldata).createEffect(pInfo);
    }

    // A continuous effect of the factory, bound to the period.
    std::unique_ptr<ContinuousEffect> bound(const EffectInfo* pInfo, int period = 0)
    {
        // Held by a smart pointer before the cast, so an effect of another kind is freed when the
        // exception is thrown. A null result from the factory also fails the cast and ends in the
        // same exception.
        std::unique_ptr<Effect> pEffect(create(pInfo));
        ContinuousEffect* pContinuous = dynamic_cast<ContinuousEffect*>(pEffect.get());
        if (!pContinuous)
        {
            throw std::logic_error("not a continuous effect: " + pInfo->effectName());
        }
        // Ownership passes to the pointer of the derived type before initialize is called, so the
        // effect is freed when binding throws, as the error tests make it do.
        pEffect.release();
        std::unique_ptr<ContinuousEffect> result(pContinuous);
        result->initialize(&ldata, &lstate, period, &lcache);
        return result;
    }

    const Data* pData() const
    {
        return &ldata;
    }

    State& state()
    {
        return lstate;
    }

    Cache& cache()
    {
        return lcache;
    }

    int outdeg(int i) const
    {
        int d = 0;
        for (int j = 0; j < N; j++)
            d += X[i][j];
        return d;
    }

    int indeg(int i) const
    {
        int d = 0;
        for (int j = 0; j < N; j++)
            d += X[j][i];
        return d;
    }

    int recdeg(int i) const
    {
        int d = 0;
        // Counts the actors tied to i in both directions. Out-degree minus this number is the
        // count of unreciprocated ties: with 3 ties sent and 1 returned, 2 remain.
        for (int j = 0; j < N; j++)
            d += X[i][j] && X[j][i];
        return d;
    }

    // The five pointers refer to objects created through ldata and are not deleted by the group.
    ContinuousLongitudinalData* pZ;
    ContinuousLongitudinalData* pW;
    BehaviorLongitudinalData* pBeh;
    ConstantCovariate* pAge;
    ChangingCovariate* pMood;
    std::vector<std::vector<double>> zObserved;
    std::vector<std::vector<bool>> zMissing;
    std::vector<std::vector<bool>> wMissing;
    std::vector<std::vector<bool>> behMissing;
    double zMean;
    double behMean;
    std::vector<double> age;
    // The state reads z, w and beh through pointers, so writing an element here moves the
    // simulation's current value.
    std::vector<double> z;
    std::vector<double> w;
    std::vector<int> beh;
    std::vector<std::vector<int>> X;

private:
    // Members are destroyed in reverse order, so the state goes before the networks it points to,
    // and the effect infos go first of all.
    Data ldata;
    OneModeNetwork lnet;
    Network lclub;
    State lstate;
    Cache lcache;
    std::list<std::unique_ptr<EffectInfo>> linfos;
};

// The expected contribution and ego statistic of actor i in period p, with
// x the statistic's values.
struct Expected
{
    std::string name;
    std::string interaction;
    // Compared for every actor, including those whose own value is missing.
    std::function<double(const Group&, int i, int p)> contribution;
    // Called only for actors whose z is present at both ends of the period. Missing covariates and
    // missing alters have to be handled by the function itself.
    std::function<double(const Group&, int i, int p, const std::vector<double>& x)> statistic;
};

// The helper lambdas are local, so the stored functions capture them by value; a capture by
// reference would dangle once the table is returned.
std::vector<Expected> expectedEffects()
{
    // Builds the statistic of effects for which it is simply the contribution times the ego's
    // value x[i]. Alters' values inside such a contribution still come from the state, not from x.
    auto times = [](std::function<double(const Group&, int, int)> c) {
        return [c](const Group& g, int i, int p, const std::vector<double>& x) {
            return c(g, i, p) * x[i];
        };
    };
    auto sqrtOf = [](std::function<int(const Group&, int)> degree) {
        return [degree](const Group& g, int i, int) { return std::sqrt(degree(g, i)); };
    };
    auto indeg = [](const Group& g, int i, int) { return double(g.indeg(i)); };
    auto outdeg = [](const Group& g, int i, int) { return double(g.outdeg(i)); };
    auto balance = [](const Group& g, int i, int) {
        const int out = g.outdeg(i), in = g.indeg(i);
        // With 3 ties out and 1 in this is (3 - 1) / 4 = 0.5; without the cast integer division
        // would give 0. An actor with no tie at all gets 0 instead of 0 / 0.
        return out + in > 0 ? double(out - in) / (out + in) : 0.0;
    };
    auto isolate = [](const Group& g, int i, int) { return g.outdeg(i) == 0 ? 1.0 : 0.0; };
    // The mean of the alters' centred current values. With alters at 1.0 and 3.0 and an overall
    // mean of 0.5 it is (0.5 + 2.5) / 2 = 1.5. Missing flags play no part here, unlike in the
    // statistic of the same effect.
    auto average = [](const Group& g, int i, int) {
        double sum = 0;
        for (int j = 0; j < N; j++)
            sum += g.X[i][j] * (g.z[j] - g.zMean);
        return g.outdeg(i) > 0 ? sum / g.outdeg(i) : 0.0;
    };
    // One search serves both maximum and minimum. The flag "any" makes the first alter count
    // whatever its sign: for centred values -3 and -1 the maximum is -1, whereas a plain start at
    // 0 would return 0. Without alters the result is 0.
    auto extreme = [](bool minimum) {
        return [minimum](const Group& g, int i, int) {
            double best = 0;
            bool any = false;
            for (int j = 0; j < N; j++)
            {
                const double v = g.z[j] - g.zMean;
                if (g.X[i][j] && (!any || (minimum ? v < best : v > best)))
                {
                    best = v;
                    any = true;
                }
            }
            return best;
        };
    };
    // A variable used as a covariate counts as missing when either end of the period is missing.
    // For actor 0, whose w is missing at observation 0, that holds in period 0 but not in period
    // 1.
    auto wMissingEitherEnd = [](const Group& g, int i, int p) {
        return g.wMissing[p][i] || g.wMissing[p + 1][i];
    };
    auto feedbackW = [](const Group& g, int i, int) { return g.w[i]; };
    // A behaviour variable is centred on its overall mean, while a continuous variable and the
    // covariates are taken as they are.
    auto centredBeh = [](const Group& g, int i, int) { return g.beh[i] - g.behMean; };
    auto age = [](const Group& g, int i, int) { return g.age[i]; };
    auto mood = [](const Group& g, int i, int p) { return g.pMood->value(i, p); };
    return {
        {"intercept", "", [](const Group&, int, int) { return 1.0; },
            [](const Group&, int i, int, const std::vector<double>& x) { return x[i]; }},
        {"feedback", "w", feedbackW,
            [=](const Group& g, int i, int p, const std::vector<double>& x) {
                return wMissingEitherEnd(g, i, p) ? 0 : g.w[i] * x[i];
            }},
        {"feedback", "beh", centredBeh,
            [=](const Group& g, int i, int p, const std::vector<double>& x) {
                const bool gone = g.behMissing[p][i] || g.behMissing[p + 1][i];
                return gone ? 0 : (g.beh[i] - g.behMean) * x[i];
            }},
        {"feedback", "age", age,
            [=](const Group& g, int i, int, const std::vector<double>& x) {
                return i == 2 ? 0 : g.age[i] * x[i];
            }},
        {"effFrom", "mood", mood,
            [=](const Group& g, int i, int p, const std::vector<double>& x) {
                return i == 3 && p == 0 ? 0 : g.pMood->value(i, p) * x[i];
            }},
        {"effFrom", "w", feedbackW,
            [=](const Group& g, int i, int p, const std::vector<double>& x) {
                return wMissingEitherEnd(g, i, p) ? 0 : g.w[i] * x[i];
            }},
        {"wiener", "w", [](const Group&, int, int) { return 0.0; },
            [=](const Group& g, int i, int p, const std::vector<double>& x) {
                // The statistic is the squared distance between the ego's value and w: for x =
                // -0.5 and w = 1.0 it is 2.25. The effect adds nothing to the change itself.
                return wMissingEitherEnd(g, i, p) ? 0 : (x[i] - g.w[i]) * (x[i] - g.w[i]);
            }},
        {"indeg", "net", indeg, times(indeg)},
        {"indegSqrt", "net", sqrtOf([](const Group& g, int i) { return g.indeg(i); }),
            times(sqrtOf([](const Group& g, int i) { return g.indeg(i); }))},
        {"outdeg", "net", outdeg, times(outdeg)},
        {"outdegSqrt", "net", sqrtOf([](const Group& g, int i) { return g.outdeg(i); }),
            times(sqrtOf([](const Group& g, int i) { return g.outdeg(i); }))},
        {"outInBalance", "net", balance, times(balance)},
        {"isolateOut", "net", isolate, times(isolate)},
        {"avAlt", "net", average,
            [](const Group& g, int i, int p, const std::vector<double>& x) {
                // Unlike the contribution, this averages the uncentred values in x, and only over
                // alters whose z is present at both ends, dividing by their number and not by the
                // out-degree. With ego -0.5, alters 0.1 and 0.7 and a third one missing, it is
                // -0.5 * 0.8 / 2 = -0.2.
                double sum = 0;
                int count = 0;
                for (int j = 0; j < N; j++)
                {
                    if (g.X[i][j] && !g.zMissing[p][j] && !g.zMissing[p + 1][j])
                    {
                        sum += x[j];
                        count++;
                    }
                }
                return count > 0 ? x[i] * sum / count : 0.0;
            }},
        {"maxAlt", "net", extreme(false), times(extreme(false))},
        {"minAlt", "net", extreme(true), times(extreme(true))},
        {"recipDeg", "net", sqrtOf([](const Group& g, int i) { return g.recdeg(i); }),
            times(sqrtOf([](const Group& g, int i) { return g.recdeg(i); }))},
        {"nonrecipDeg", "net",
            sqrtOf([](const Group& g, int i) { return g.outdeg(i) - g.recdeg(i); }),
            times(sqrtOf([](const Group& g, int i) { return g.outdeg(i) - g.recdeg(i); }))},
    };
}

// Builds each effect through the factory and compares it with its table row in both periods: the
// contribution actor by actor, the statistic as a sum over actors.
TEST(ContinuousEffectsTest, ContributionsAndStatisticsMatchBruteForce)
{
    Group group;
    // The actors the fixture needs for the edge cases: one without any tie
    // and one with alters but no reciprocated tie would show in the table.
    ASSERT_EQ(group.outdeg(6) + group.indeg(6), 0);
    std::vector<double> x(N);
    for (int i = 0; i < N; i++)
    {
        // Values from -0.8 to 1.0, of both signs and never 0. They differ from the state's z, so a
        // statistic that took the ego's value from the state would not match.
        x[i] = 0.3 * i - 0.8;
    }
    for (const Expected& e : expectedEffects())
    {
        for (int p = 0; p < OBSERVATIONS - 1; p++)
        {
            const std::string label = e.name + "(" + e.interaction + "), period " +
                std::to_string(p);
            // The period is fixed when an effect is initialized, so each period needs an effect of
            // its own.
            std::unique_ptr<ContinuousEffect> pEffect = group.bound(
                group.info(e.name, e.interaction), p);
            double statistic = 0;
            for (int i = 0; i < N; i++)
            {
                EXPECT_NEAR(pEffect->calculateChangeContribution(i), e.contribution(group, i, p),
                    1e-12) << label << ", actor " << i;
                // An ego counts in the statistic only if its z is present at both ends: actor 1 is
                // left out of both periods, actor 4 of period 0.
                if (!group.zMissing[p][i] && !group.zMissing[p + 1][i])
                {
                    statistic += e.statistic(group, i, p, x);
                }
            }
            EXPECT_NEAR(pEffect->evaluationStatistic(x.data()), statistic, 1e-12) << label;
        }
    }
}

// The contributions read the state's values in place, so they follow every
// move of the simulation.
TEST(ContinuousEffectsTest, ContributionsFollowTheCurrentValues)
{
    Group group;
    std::unique_ptr<ContinuousEffect> pAverage = group.bound(group.info("avAlt", "net"));
    std::unique_ptr<ContinuousEffect> pFeedback = group.bound(group.info("feedback", "z"));
    int ego = 0;
    // Relies on the random network giving at least one actor an outgoing tie; otherwise the search
    // would run past the last actor.
    while (group.outdeg(ego) == 0)
    {
        ego++;
    }
    // Has to be read before z is changed, as it is the base for the expected difference.
    const double before = pAverage->calculateChangeContribution(ego);
    int alter = 0;
    while (!group.X[ego][alter])
    {
        alter++;
    }
    // Raising one alter by 2.0 raises the average by 2.0 / out-degree, so by 0.5 with four alters.
    // The centring mean comes from the observations and stays put, and the ego's own new value
    // does not matter because the network has no self-ties.
    group.z[alter] += 2.0;
    group.z[ego] = 9.5;
    EXPECT_NEAR(pAverage->calculateChangeContribution(ego), before + 2.0 / group.outdeg(ego),
        1e-12);
    // A continuous variable as its own covariate is read as it is, not centred.
    EXPECT_EQ(pFeedback->calculateChangeContribution(ego), 9.5);
}

TEST(ContinuousEffectsTest, AlterExtremesStartAtTheirBounds)
{
    Group group;
    std::unique_ptr<ContinuousEffect> pMax = group.bound(group.info("maxAlt", "net"));
    std::unique_ptr<ContinuousEffect> pMin = group.bound(group.info("minAlt", "net"));
    for (double& value : group.z)
    {
        // Far below any plausible value, so that the starting bound of the maximum search becomes
        // visible.
        value = -5e8;
    }
    for (int i = 0; i < N; i++)
    {
        // No alter exceeds the maximum's starting bound of -1e8, so that bound is what comes back,
        // uncentred. The minimum search does take the alters' value. Near 5e8 neighbouring doubles
        // lie about 6e-8 apart, hence the wider tolerance of 1e-6.
        EXPECT_EQ(pMax->calculateChangeContribution(i), group.outdeg(i) > 0 ? -1e8 : 0.0);
        EXPECT_NEAR(pMin->calculateChangeContribution(i),
            group.outdeg(i) > 0 ? -5e8 - group.zMean : 0.0, 1e-6);
    }
}

// Products of the components' contributions; the statistic divides each
// further component's ego statistic by the ego's value, and is 0 for a
// value within 1e-10 of 0.
TEST(ContinuousEffectsTest, InteractionsOfTwoAndThreeComponents)
{
    Group group;
    const EffectInfo* pIndeg = group.info("indeg", "net");
    const EffectInfo* pFeedback = group.info("feedback", "w");
    const EffectInfo* pAge = group.info("effFrom", "age");
    // Actor 2 has exactly 0 and actor 4 has 1e-11; both lie within the 1e-10 limit and add nothing
    // to the statistic.
    std::vector<double> x = {0.5, -1.5, 0.0, 2.0, 1e-11, -0.75, 3.0};
    for (bool three : {false, true})
    {
        // Bound to period 0 by default, so the missing checks below use observations 0 and 1.
        std::unique_ptr<ContinuousEffect> pEffect = group.bound(
            group.interaction(pIndeg, pFeedback, three ? pAge : nullptr));
        ASSERT_NE(dynamic_cast<ContinuousInteractionEffect*>(pEffect.get()), nullptr);
        double statistic = 0;
        for (int i = 0; i < N; i++)
        {
            const double c = group.indeg(i) * group.w[i] * (three ? group.age[i] : 1.0);
            EXPECT_NEAR(pEffect->calculateChangeContribution(i), c, 1e-12) << three << i;
            const bool skipped = group.zMissing[0][i] || group.zMissing[1][i];
            // Skipped before the divisions by x[i] below.
            if (skipped || std::fabs(x[i]) <= 1e-10)
            {
                continue;
            }
            const double s1 = group.indeg(i) * x[i];
            const double s2 = group.wMissing[0][i] || group.wMissing[1][i] ? 0 : group.w[i] * x[i];
            const double s3 = i == 2 ? 0 : group.age[i] * x[i];
            // Each component statistic carries the factor x[i], so dividing the further ones by it
            // leaves it in the product once. With in-degree 2, w = 1.5 and x = 0.5, s1 = 1 and s2
            // = 0.75 give 1 * 0.75 / 0.5 = 1.5, which is 2 * 1.5 * 0.5. A missing covariate makes
            // its factor, and so the whole product, 0.
            statistic += s1 * s2 / x[i] * (three ? s3 / x[i] : 1.0);
        }
        EXPECT_NEAR(pEffect->evaluationStatistic(x.data()), statistic, 1e-12) << three;
    }
}

// Names on a continuous variable and on a discrete behaviour variable.
TEST(ContinuousEffectsTest, FactoryVariantsAndNullResults)
{
    Group group;
    struct Case
    {
        std::string name;
        std::function<bool(const Effect*)> isExpected;
    };
    // The plain and the square-root variant share a class and differ only in this flag, so a check
    // of the type alone would not tell them apart. Any other class gives false.
    auto rootOf = [](const Effect* p, bool root) {
        if (auto q = dynamic_cast<const IndegreeContinuousEffect*>(p))
            return q->root() == root;
        if (auto q = dynamic_cast<const OutdegreeContinuousEffect*>(p))
            return q->root() == root;
        return false;
    };
    const Case onContinuous[] = {
        {"intercept", [](const Effect* p) { return dynamic_cast<const InterceptEffect*>(p); }},
        {"feedback", [](const Effect* p) { return dynamic_cast<const FeedbackEffect*>(p); }},
        {"wiener", [](const Effect* p) { return dynamic_cast<const WienerEffect*>(p); }},
        {"indeg", [=](const Effect* p) {
             return dynamic_cast<const IndegreeContinuousEffect*>(p) && rootOf(p, false); }},
        {"indegSqrt", [=](const Effect* p) {
             return dynamic_cast<const IndegreeContinuousEffect*>(p) && rootOf(p, true); }},
        {"outdeg", [=](const Effect* p) {
             return dynamic_cast<const OutdegreeContinuousEffect*>(p) && rootOf(p, false); }},
        {"outdegSqrt", [=](const Effect* p) {
             return dynamic_cast<const OutdegreeContinuousEffect*>(p) && rootOf(p, true); }},
        {"outInBalance",
            [](const Effect* p) {
                return dynamic_cast<const OutIndegreeBalanceContinuousEffect*>(p);
            }},
        {"isolateOut",
            [](const Effect* p) { return dynamic_cast<const IsolateOutContinuousEffect*>(p); }},
        {"avAlt",
            [](const Effect* p) { return dynamic_cast<const AverageAlterContinuousEffect*>(p); }},
        {"maxAlt", [](const Effect* p) {
             auto q = dynamic_cast<const MaxAlterContinuousEffect*>(p);
             return q && !q->minimum(); }},
        {"minAlt", [](const Effect* p) {
             auto q = dynamic_cast<const MaxAlterContinuousEffect*>(p);
             return q && q->minimum(); }},
        {"recipDeg", [](const Effect* p) {
             auto q = dynamic_cast<const ReciprocalDegreeContinuousEffect*>(p);
             return q && q->reciprocated(); }},
        {"nonrecipDeg", [](const Effect* p) {
             auto q = dynamic_cast<const ReciprocalDegreeContinuousEffect*>(p);
             return q && !q->reciprocated(); }},
        {"effFrom",
            [](const Effect* p) { return dynamic_cast<const MainCovariateContinuousEffect*>(p); }},
    };
    for (const Case& c : onContinuous)
    {
        // The effects are only created, not bound, so "net" can be passed even for names that take
        // no network. A null result fails the predicates, since a cast of null gives null, and is
        // reported as a failure without a crash.
        std::unique_ptr<Effect> pEffect(group.create(group.info(c.name, "net")));
        EXPECT_TRUE(c.isExpected(pEffect.get())) << c.name;
    }

    for (const char* name : {"indegSqrt", "outdegSqrt", "outInBalance"})
    {
        // For a discrete variable the factory is expected to return null for these names, so there
        // is nothing to free.
        EXPECT_EQ(group.create(group.info(name, "net", "beh")), nullptr) << name;
    }
    // These are continuous classes whatever the variable, and cannot be
    // bound to one without continuous data.
    for (const char* name : {"isolateOut", "nonrecipDeg", "intercept", "feedback", "wiener"})
    {
        std::unique_ptr<Effect> pEffect(group.create(group.info(name, "z", "beh")));
        // Must stop the test on failure, because the pointer is used right after.
        ASSERT_NE(dynamic_cast<ContinuousEffect*>(pEffect.get()), nullptr) << name;
        // The message is about the variable itself, even for the names that need a network
        // although "z" is none. The variable is thus checked before the interaction name is looked
        // up.
        EXPECT_EQ(messageOf([&] {
            pEffect->initialize(group.pData(), &group.state(), 0, &group.cache());
        }), "Data for behavior variable 'beh' expected.") << name;
    }
}

// Every contribution reads the current values: data without them is refused.
TEST(ContinuousEffectsTest, InitializeRefusesAStateWithoutTheValues)
{
    Group group;
    // The data does contain z, so only the empty state can cause the refusal.
    std::unique_ptr<Effect> pEffect(group.create(group.info("intercept")));
    State empty;
    EXPECT_EQ(messageOf([&] { pEffect->initialize(group.pData(), &empty, 0, &group.cache()); }),
        "Values of continuous variable 'z' expected.");
}

TEST(ContinuousEffectsTest, InteractionOfAnotherKindIsRefused)
{
    Group group;
    const EffectInfo* pInteraction =
        group.interaction(group.info("intercept"), group.info("density"));
    // The delete only matters if no exception comes: the effect is then freed and the comparison
    // fails.
    EXPECT_EQ(messageOf([&] { delete group.create(pInteraction); }),
        "Interaction effect 'unspInt' of variable 'z': its component 'density' is not a "
        "continuous effect like 'intercept'.");
}

// An effect that only gives contributions: its statistics are refused.
class ContributionOnlyEffect : public ContinuousEffect
{
public:
    // Overrides nothing but the pure contribution, so calls for statistics reach the defaults of
    // the base class.
    explicit ContributionOnlyEffect(const EffectInfo* pInfo) : ContinuousEffect(pInfo)
    {
    }

    double calculateChangeContribution(int) override
    {
        return 0;
    }
};

TEST(ContinuousEffectsTest, BindingAndStatisticErrors)
{
    Group group;
    struct Case
    {
        std::string name;
        std::string interaction;
        std::string message;
    };
    // The alter effects read a value of the variable for each receiver, so a network with 3
    // receivers for 7 actors is refused when the effect is bound.
    const Case cases[] = {
        {"indeg", "nowhere", "Network 'nowhere' expected."},
        {"feedback", "nothing", "Covariate or dependent behavior variable 'nothing' expected."},
        {"avAlt", "club",
            "Effect 'avAlt' of continuous variable 'z': network 'club' has 7 senders and 3 "
            "receivers, but the variable has 7 actors."},
        {"maxAlt", "club",
            "Effect 'maxAlt' of continuous variable 'z': network 'club' has 7 senders and 3 "
            "receivers, but the variable has 7 actors."},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(messageOf([&] { group.bound(group.info(c.name, c.interaction)); }),
            c.message) << c.name;
    }

    // A reciprocal degree needs a one-mode network; the out-degree does not.
    std::unique_ptr<ContinuousEffect> pRecip = group.bound(group.info("recipDeg", "club"));
    // Binding to the two-mode network succeeds; the error comes only when the contribution is
    // asked for.
    EXPECT_EQ(messageOf([&] { pRecip->calculateChangeContribution(0); }),
        "One-mode network expected in ReciprocalDegreeContinuousEffect");
    std::unique_ptr<ContinuousEffect> pOut = group.bound(group.info("outdeg", "club"));
    EXPECT_EQ(pOut->calculateChangeContribution(0), 1);

    // Values of a variable of other actors would be read out of range.
    Data other(OBSERVATIONS);
    // A second data set in which z has seven actors as usual but the covariate "small" belongs to
    // a set of three.
    ActorSet* pFew = other.createActorSet("few", 3);
    ContinuousLongitudinalData* pZ = other.createContinuousData("z", other.createActorSet(
        "actors", N));
    ConstantCovariate* pSmall = other.createConstantCovariate("small", pFew);
    for (int o = 0; o < OBSERVATIONS; o++)
        for (int i = 0; i < N; i++)
            pZ->value(o, i, i);
    pZ->calculateProperties();
    (void)pSmall;
    // Created by the group's factory but initialized with the other data. The group's state still
    // supplies seven current values of z, so the check reached is the one on the covariate's size.
    std::unique_ptr<Effect> pFeedback(group.create(group.info("feedback", "small")));
    EXPECT_EQ(messageOf([&] {
        pFeedback->initialize(&other, &group.state(), 0, &group.cache());
    }), "Effect 'feedback' of continuous variable 'z': 'small' has 3 actors, but the variable "
        "has 7.");

    ContributionOnlyEffect plain(group.info("plain"));
    plain.initialize(group.pData(), &group.state(), 0, &group.cache());
    std::vector<double> x(N, 1.0);
    // The evaluation statistic is built from the ego statistics, so the error names egoStatistic
    // and not the method called here.
    EXPECT_EQ(messageOf([&] { plain.evaluationStatistic(x.data()); }),
        "egoStatistic not implemented for plain");
    // The null pointer is acceptable only because the default refuses before reading its
    // arguments.
    EXPECT_EQ(messageOf([&] { plain.egoEndowmentStatistic(0, nullptr, x.data()); }),
        "egoEndowmentStatistic not implemented for plain");
}

} // namespace
