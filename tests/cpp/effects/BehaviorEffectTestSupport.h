// A discrete behaviour variable with its observed data, a state holding its
// current values, and the shared check that every behaviour effect goes
// through: contributions against the change of the ego's statistic, and
// the evaluation, endowment and creation statistics with their skip rules
// against brute force written in the test.
#ifndef LINDVAR_TESTS_EFFECTS_BEHAVIOREFFECTTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_BEHAVIOREFFECTTESTSUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "effects/BehaviorEffect.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/Network.h"

namespace behaviortest
{

// Per observation, per actor.
using Values = std::vector<std::vector<int>>;
using Flags = std::vector<std::vector<bool>>;

inline std::string messageOf(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "no exception";
}

// A new behaviour effect for the info from the factory, not yet bound.
inline std::unique_ptr<korva::BehaviorEffect> createBehaviorEffect(const korva::Data* pData,
    const korva::EffectInfo* pInfo)
{
    korva::EffectFactory factory(pData);
    std::unique_ptr<korva::Effect> pEffect(factory.createEffect(pInfo));
    korva::BehaviorEffect* pBehaviorEffect = dynamic_cast<korva::BehaviorEffect*>(pEffect.get());
    if (!pBehaviorEffect)
    {
        throw std::logic_error("not a behaviour effect: " + pInfo->effectName());
    }
    pEffect.release();
    return std::unique_ptr<korva::BehaviorEffect>(pBehaviorEffect);
}

// How the checks build the effect of a description: the factory, unless a
// class without a short name is checked.
using EffectCreator = std::function<std::unique_ptr<korva::BehaviorEffect>(
    const korva::Data*, const korva::EffectInfo*)>;

// The variable "beh" with the given observed values and missing flags; the
// state holds a separate array of current values, which the tests change at
// will (it starts as the last observation).
class BehaviorSetup
{
public:
    BehaviorSetup(const Values& values, const Flags& missing) :
        ldata(static_cast<int>(values.size())),
        lcurrent(values.back())
    {
        const int n = static_cast<int>(values.front().size());
        lpBehaviorData = ldata.createBehaviorData("beh", ldata.createActorSet("actors", n));
        for (int o = 0; o < static_cast<int>(values.size()); o++)
        {
            for (int i = 0; i < n; i++)
            {
                lpBehaviorData->value(o, i, values[o][i]);
                lpBehaviorData->missing(o, i, missing[o][i]);
            }
        }
        if (n > 0)
        {
            lpBehaviorData->calculateProperties();
        }
        lstate.behaviorValues("beh", lcurrent.data());
    }

    int n() const
    {
        return static_cast<int>(lcurrent.size());
    }

    int observations() const
    {
        return ldata.observationCount();
    }

    // The current values the state holds (never resized).
    std::vector<int>& current()
    {
        return lcurrent;
    }

    const korva::Data* pData() const
    {
        return &ldata;
    }

    // For adding covariates to the group.
    korva::Data& groupData()
    {
        return ldata;
    }

    korva::BehaviorLongitudinalData& data()
    {
        return *lpBehaviorData;
    }

    korva::State& state()
    {
        return lstate;
    }

    korva::Cache& cache()
    {
        return lcache;
    }

    const korva::EffectInfo* info(const std::string& name, double parameter = 0,
        const std::string& interactionName1 = "", const std::string& interactionName2 = "")
    {
        linfos.emplace_back(new korva::EffectInfo("beh", name, "eval", 1.0, parameter,
            interactionName1, interactionName2, ""));
        return linfos.back().get();
    }

    // A network for the effects that read one, put into the state and into
    // the start states of the statistic checks; borrowed.
    void network(const std::string& name, const korva::Network* pNetwork)
    {
        lstate.pNetwork(name, pNetwork);
        lnetworks.emplace_back(name, pNetwork);
    }

    const std::vector<std::pair<std::string, const korva::Network*>>& networks() const
    {
        return lnetworks;
    }

    // The values of another behaviour variable, put into the state and into
    // the start states of the statistic checks; borrowed.
    void otherValues(const std::string& name, const int* values)
    {
        lstate.behaviorValues(name, values);
        lothers.emplace_back(name, values);
    }

    const std::vector<std::pair<std::string, const int*>>& others() const
    {
        return lothers;
    }

    // A user-defined interaction of the components (the third may be null).
    const korva::EffectInfo* interaction(const korva::EffectInfo* pFirst,
        const korva::EffectInfo* pSecond, const korva::EffectInfo* pThird = nullptr,
        const std::string& name = "unspInt")
    {
        linfos.emplace_back(
            new korva::EffectInfo("beh", name, "eval", 1.0, pFirst, pSecond, pThird));
        return linfos.back().get();
    }

    // A new effect of the short name from the factory, bound to the state.
    std::unique_ptr<korva::BehaviorEffect> effect(const std::string& name,
        double parameter = 0, int period = 0)
    {
        std::unique_ptr<korva::BehaviorEffect> result =
            createBehaviorEffect(&ldata, info(name, parameter));
        bind(*result, period);
        return result;
    }

    void bind(korva::BehaviorEffect& rEffect, int period = 0)
    {
        rEffect.initialize(&ldata, &lstate, period, &lcache);
    }

    bool missing(int observation, int i) const
    {
        return lpBehaviorData->missing(observation, i);
    }

    int observed(int observation, int i) const
    {
        return lpBehaviorData->value(observation, i);
    }

    // The observed overall mean, recomputed here: the mean over the
    // observations of the mean of the values not missing.
    double mean() const
    {
        double total = 0;
        for (int o = 0; o < observations(); o++)
        {
            double sum = 0;
            int count = 0;
            for (int i = 0; i < n(); i++)
            {
                if (!missing(o, i))
                {
                    sum += observed(o, i);
                    count++;
                }
            }
            total += sum / count;
        }
        return total / observations();
    }

    bool missingEitherEnd(int period, int i) const
    {
        return missing(period, i) || missing(period + 1, i);
    }

    // The arrays the statistic calculator passes for the period: centred end
    // values and start-minus-end differences, 0 for actors missing at
    // either end.
    std::vector<double> endValues(int period) const
    {
        std::vector<double> x(n(), 0.0);
        for (int i = 0; i < n(); i++)
            if (!missingEitherEnd(period, i))
                x[i] = observed(period + 1, i) - mean();
        return x;
    }

    std::vector<int> differences(int period) const
    {
        std::vector<int> delta(n(), 0);
        for (int i = 0; i < n(); i++)
            if (!missingEitherEnd(period, i))
                delta[i] = observed(period, i) - observed(period + 1, i);
        return delta;
    }

    // The current values centred by the recomputed mean.
    std::vector<double> centredCurrent() const
    {
        std::vector<double> x(n());
        for (int i = 0; i < n(); i++)
            x[i] = lcurrent[i] - mean();
        return x;
    }

private:
    korva::Data ldata;
    korva::BehaviorLongitudinalData* lpBehaviorData = nullptr;
    std::vector<int> lcurrent;
    korva::State lstate;
    korva::Cache lcache;
    std::vector<std::unique_ptr<korva::EffectInfo>> linfos;
    std::vector<std::pair<std::string, const korva::Network*>> lnetworks;
    std::vector<std::pair<std::string, const int*>> lothers;
};

// Random values in [0, top] for n actors at each observation, each missing
// with the given probability; redrawn until every observation has two
// different values that are not missing, as the data require.
inline BehaviorSetup randomSetup(int n, int observations, int top, double missingProbability,
    unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> value(0, top);
    std::bernoulli_distribution absent(missingProbability);
    Values values(observations, std::vector<int>(n));
    Flags missing(observations, std::vector<bool>(n));
    for (int o = 0; o < observations; o++)
    {
        bool usable = false;
        while (!usable)
        {
            int low = top + 1;
            int high = -1;
            for (int i = 0; i < n; i++)
            {
                values[o][i] = value(rng);
                missing[o][i] = absent(rng);
                if (!missing[o][i])
                {
                    low = std::min(low, values[o][i]);
                    high = std::max(high, values[o][i]);
                }
            }
            usable = high > low;
        }
    }
    return BehaviorSetup(values, missing);
}

// What the brute force of a row may read besides the arrays.
struct Context
{
    int n;
    double mean;
    // The observed values at the start of the period.
    std::vector<int> start;
    // In the statistic checks: the actors missing at either end of the
    // period, which some statistics leave out as neighbours. Empty in the
    // contribution checks.
    std::vector<bool> skip = {};
};

// Whether a statistic leaves actor j out as a neighbour.
inline bool skipped(const Context& c, int j)
{
    return !c.skip.empty() && c.skip[j];
}

// One short name with its parameter and its brute force. The per-actor
// statistics see x (centred end values) and delta (start minus end).
struct BehaviorRow
{
    const char* name;
    double parameter;
    std::function<double(const std::vector<double>& x, int i, const Context& c)> egoValue;
    // Null when the class has no per-actor endowment statistic.
    std::function<double(const std::vector<double>& x, const std::vector<int>& delta, int i,
        const Context& c)>
        endowmentValue;
    // For a class without a per-actor endowment statistic whose endowment
    // sum still works: that sum; null when the sum fails as well.
    std::function<double(const std::vector<double>& x, const std::vector<int>& delta,
        const Context& c)>
        endowmentSum;
    // Null when a contribution is the change of the ego's statistic;
    // otherwise its closed form from the current values.
    std::function<double(const std::vector<int>& values, int ego, int d, const Context& c)>
        contribution;
    // The message with which a class without endowment statistics refuses
    // them, when it is not the interface's default.
    std::string endowmentError = {};
};

// The ego's statistic as the evaluation loop computes it.
inline double egoStatistic(korva::BehaviorEffect& rEffect, int ego, std::vector<double> x)
{
    rEffect.initializeStatisticCalculation();
    rEffect.preprocessEgo(ego);
    double value = rEffect.egoStatistic(ego, x.data());
    rEffect.cleanupStatisticCalculation();
    return value;
}

inline std::vector<double> actorValues(std::pair<double, double*> result, int n)
{
    std::unique_ptr<double[]> values(result.second);
    return std::vector<double>(values.get(), values.get() + n);
}

inline std::vector<int> negated(std::vector<int> values)
{
    for (int& value : values)
        value = -value;
    return values;
}

// Steps of -1 and +1 of every actor, with the state's current values: the
// contribution is the change of the ego's statistic when its value in the
// state moves by the step (or the row's closed form). The effect must read
// the state's values in place, as it is bound once.
inline void checkContributions(BehaviorSetup& setup, const BehaviorRow& row,
    const korva::EffectInfo* pInfo, int period,
    const EffectCreator& create = createBehaviorEffect)
{
    std::unique_ptr<korva::BehaviorEffect> effect = create(setup.pData(), pInfo);
    setup.bind(*effect, period);
    const Context context{setup.n(), setup.mean(), {}};
    for (int ego = 0; ego < setup.n(); ego++)
    {
        for (int d : {-1, 1})
        {
            SCOPED_TRACE("ego " + std::to_string(ego) + ", step " + std::to_string(d));
            // As the engine does before an ego's contributions.
            setup.cache().initialize(ego);
            effect->preprocessEgo(ego);
            const double contribution = effect->calculateChangeContribution(ego, d);
            if (row.contribution)
            {
                EXPECT_NEAR(contribution, row.contribution(setup.current(), ego, d, context),
                    1e-9);
                continue;
            }
            const double before = egoStatistic(*effect, ego, setup.centredCurrent());
            setup.current()[ego] += d;
            const double after = egoStatistic(*effect, ego, setup.centredCurrent());
            setup.current()[ego] -= d;
            EXPECT_NEAR(contribution, after - before, 1e-9);
        }
    }
}

// The three statistics of the period with and without per-actor values,
// bound to a state of the period's start (0 for missing values) as the
// statistic calculator binds them.
inline void checkStatistics(BehaviorSetup& setup, const BehaviorRow& row,
    const korva::EffectInfo* pInfo, int period,
    const EffectCreator& create = createBehaviorEffect)
{
    std::unique_ptr<korva::BehaviorEffect> effect = create(setup.pData(), pInfo);
    std::vector<int> startValues(setup.n());
    Context context{setup.n(), setup.mean(), std::vector<int>(setup.n()),
        std::vector<bool>(setup.n())};
    for (int i = 0; i < setup.n(); i++)
    {
        startValues[i] = setup.missing(period, i) ? 0 : setup.observed(period, i);
        context.start[i] = setup.observed(period, i);
        context.skip[i] = setup.missingEitherEnd(period, i);
    }
    korva::State startState;
    startState.behaviorValues("beh", startValues.data());
    for (const auto& network : setup.networks())
        startState.pNetwork(network.first, network.second);
    for (const auto& other : setup.others())
        startState.behaviorValues(other.first, other.second);
    effect->initialize(setup.pData(), &startState, period, &setup.cache());

    std::vector<double> x = setup.endValues(period);
    std::vector<int> delta = setup.differences(period);
    const std::vector<int> original = delta;
    const int n = setup.n();

    std::vector<double> expected(n, 0.0);
    double total = 0;
    for (int i = 0; i < n; i++)
    {
        if (!setup.missingEitherEnd(period, i))
        {
            expected[i] = row.egoValue(x, i, context);
            total += expected[i];
        }
    }
    std::vector<double> actual = actorValues(effect->evaluationStatistic(x.data(), true), n);
    for (int i = 0; i < n; i++)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "evaluation, actor " << i;
    EXPECT_NEAR(effect->evaluationStatistic(x.data()), total, 1e-9) << "evaluation";

    const std::string notImplemented = row.endowmentError.empty()
        ? std::string("egoEndowmentStatistic not implemented for ") + row.name
        : row.endowmentError;
    if (row.endowmentValue)
    {
        std::vector<int> increases = negated(delta);
        std::vector<double> endowment(n, 0.0);
        std::vector<double> creation(n, 0.0);
        double endowmentTotal = 0;
        double creationTotal = 0;
        for (int i = 0; i < n; i++)
        {
            // Missing only at the end counts here, with the calculator's zeros.
            if (!setup.missing(period, i))
            {
                endowment[i] = row.endowmentValue(x, delta, i, context);
                creation[i] = -row.endowmentValue(x, increases, i, context);
                endowmentTotal += endowment[i];
                creationTotal += creation[i];
            }
        }
        actual = actorValues(effect->endowmentStatistic(delta.data(), x.data(), true), n);
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(actual[i], endowment[i], 1e-9) << "endowment, actor " << i;
        EXPECT_NEAR(effect->endowmentStatistic(delta.data(), x.data()), endowmentTotal, 1e-9);
        actual = actorValues(effect->creationStatistic(delta.data(), x.data(), true), n);
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(actual[i], creation[i], 1e-9) << "creation, actor " << i;
        EXPECT_NEAR(effect->creationStatistic(delta.data(), x.data()), creationTotal, 1e-9);
    }
    else
    {
        EXPECT_EQ(messageOf([&]() {
            delete[] effect->endowmentStatistic(delta.data(), x.data(), true).second;
        }),
            notImplemented);
        EXPECT_EQ(messageOf([&]() {
            delete[] effect->creationStatistic(delta.data(), x.data(), true).second;
        }),
            notImplemented);
        if (row.endowmentSum)
        {
            EXPECT_NEAR(effect->endowmentStatistic(delta.data(), x.data()),
                row.endowmentSum(x, delta, context), 1e-9);
            EXPECT_NEAR(effect->creationStatistic(delta.data(), x.data()),
                -row.endowmentSum(x, negated(delta), context), 1e-9);
        }
        else
        {
            EXPECT_EQ(messageOf([&]() { effect->endowmentStatistic(delta.data(), x.data()); }),
                notImplemented);
            EXPECT_EQ(messageOf([&]() { effect->creationStatistic(delta.data(), x.data()); }),
                notImplemented);
        }
    }
    // Also restored where the creation statistic failed.
    EXPECT_EQ(delta, original);
}

// The whole check for every period of the setup, of the row's short name
// and parameter or of the given description (such as an interaction; the
// row's name is then the one that a missing per-actor endowment statistic
// names).
inline void checkBehaviorEffect(BehaviorSetup& setup, const BehaviorRow& row,
    const korva::EffectInfo* pInfo = nullptr,
    const EffectCreator& create = createBehaviorEffect)
{
    if (!pInfo)
    {
        pInfo = setup.info(row.name, row.parameter);
    }
    for (int period = 0; period + 1 < setup.observations(); period++)
    {
        SCOPED_TRACE(pInfo->effectName() + " (" + std::to_string(row.parameter) +
            "), period " + std::to_string(period));
        checkContributions(setup, row, pInfo, period, create);
        checkStatistics(setup, row, pInfo, period, create);
    }
}

} // namespace behaviortest

#endif
