/*
 * Builds a fixed eight-actor data set and reduces an effect to a list of numbers and error
 * messages that can be compared for equality. The constructor fills the longitudinal data, two
 * states and the tie differences from the constant tables. A caller first gets a description from
 * the group, makes an effect with it, and then hands the effect back to be used. That call picks a
 * routine by the effect's class and variable, which binds the effect to the shared data, state and
 * cache, walks through the egos and then records the statistics. The cache is shared by successive
 * effects, so each routine sets it to an ego anew before reading contributions.
 */
#include "effects/EffectIndexTestSupport.h"

#include <stdexcept>
#include <utility>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/BehaviorEffect.h"
#include "effects/ContinuousEffect.h"
#include "effects/NetworkEffect.h"
#include "model/tables/NetworkCache.h"

using namespace korva;

namespace indextest
{

namespace
{

// Pairs of (from, to), both actor numbers from 0 to N - 1.
typedef std::vector<std::pair<int, int>> Ties;

void addTies(Network& network, const Ties& ties)
{
    for (const std::pair<int, int>& tie : ties)
    {
        network.setTieValue(tie.first, tie.second, 1);
    }
}

// One tie list per observation, in order. The properties are calculated last, when the ties of the
// whole series are in place.
void observe(NetworkLongitudinalData* pData, const std::vector<Ties>& observations)
{
    for (std::size_t o = 0; o < observations.size(); o++)
    {
        addTies(*pData->pNetwork(static_cast<int>(o)), observations[o]);
    }
    pData->calculateProperties();
}

// Ties of the first network that the second lacks.
Ties without(const Ties& first, const Ties& second)
{
    // Keeps the order of the first list. NET_START without NET_NOW leaves (1, 2), (5, 0) and (7,
    // 5); the other way round leaves 12 of the 21 ties.
    Ties result;
    for (const std::pair<int, int>& tie : first)
    {
        bool found = false;
        for (const std::pair<int, int>& other : second)
        {
            found = found || other == tie;
        }
        if (!found)
        {
            result.push_back(tie);
        }
    }
    return result;
}

// Dense enough that most egos have several alters of each kind (out, in,
// reciprocated, at distance two), some of them sharing the ego's covariate
// value, with degrees up to 5; actors 6 and 7 stay apart, so that some
// alters lie outside an ego's primary setting.
const Ties NET_START = {{0, 1}, {0, 4}, {1, 0}, {1, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 4}, {4, 5},
    {5, 0}, {6, 7}, {7, 5}};
// The second observation, and also the current network of the first state. It keeps 9 of the 12
// starting ties, so both the lost and the gained network have ties.
const Ties NET_NOW = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 3}, {1, 5}, {2, 0},
    {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 4}, {4, 0}, {4, 5}, {5, 1}, {5, 3}, {5, 6}, {6, 7},
    {7, 6}};
const Ties NET_LATER = {{0, 2}, {1, 0}, {1, 3}, {2, 0}, {3, 2}, {3, 4}, {4, 5}, {5, 1}, {5, 2},
    {6, 0}, {7, 6}};
const Ties W_TIES = {{0, 1}, {0, 3}, {0, 4}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 5}, {2, 6},
    {3, 0}, {3, 1}, {3, 5}, {4, 0}, {4, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 1}, {6, 7}, {7, 3},
    {7, 6}};
const Ties U_TIES = {{0, 1}, {0, 2}, {0, 5}, {1, 0}, {1, 2}, {1, 4}, {2, 0}, {2, 1}, {2, 3},
    {3, 2}, {3, 4}, {3, 7}, {4, 2}, {4, 3}, {4, 5}, {5, 0}, {6, 2}, {6, 5}, {7, 0}, {7, 6}};
// Deliberately not a superset of the network: actor 2 has ties to 0, 3 and 4 in NET_NOW but only 4
// in its setting.
const Ties SETTINGS = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 2}, {1, 3}, {2, 4},
    {3, 4}, {3, 5}, {4, 0}, {5, 1}, {5, 3}, {6, 5}, {6, 7}, {7, 0}, {7, 1}, {7, 6}};

// One row per observation, one column per actor, with values from 1 to 4.
const std::vector<std::vector<int>> BEHAVIOR = {{1, 2, 3, 4, 2, 1, 3, 2},
    {2, 2, 4, 3, 1, 1, 2, 3}, {3, 1, 4, 4, 2, 2, 1, 4}};
const std::vector<std::vector<double>> CONTINUOUS = {{0.5, -1, 2, 0.25, 1.5, -0.5, 1, 0},
    {1, -0.5, 1.5, 0, 2, 0, 0.5, -1}, {1.25, 0, 1, -0.5, 2.5, 0.5, 0, -0.75}};

// A statistic's sum and per-actor values, or its message.
template<class Statistic>
void record(IndexGroup::Use& rUse, const std::string& what, Statistic statistic)
{
    try
    {
        // The call comes before anything is stored, so a statistic that throws adds its message
        // but no numbers, and the numbers of later statistics move up.
        std::pair<double, double*> result = statistic();
        // Takes ownership of the per-actor array, which must come from new[]. It may be null, and
        // then only the sum is stored.
        std::unique_ptr<double[]> actors(result.second);
        // Numbers are later compared exactly, without tolerance, so a NaN here would make a record
        // unequal even to itself.
        rUse.values.push_back(result.first);
        for (int i = 0; actors && i < IndexGroup::N; i++)
        {
            rUse.values.push_back(actors[i]);
        }
    }
    catch (const std::exception& e)
    {
        rUse.refusals[what] = e.what();
    }
}

// The sum-only form of a statistic, which classes may override apart.
template<class Statistic>
void recordSum(IndexGroup::Use& rUse, const std::string& what, Statistic statistic)
{
    // The null array tells record to store the sum alone.
    record(rUse, what, [&]() { return std::pair<double, double*>(statistic(), nullptr); });
}

} // namespace

IndexGroup::IndexGroup() :
    lpData(new Data(3)),
    lnet(N, false),
    lw(N, false),
    lu(N, false),
    lsettings(N, false),
    lnet2(N, false),
    lw2(N, false),
    lu2(N, false),
    llost(N, false),
    lgained(N, false),
    lbehavior{2, 3, 4, 1, 2, 3, 1, 4},
    lbehavior2{1, 2, 3, 4, 4, 2, 3, 1},
    lcontinuous{0.75, -1, 1.5, 0.25, 2, -0.25, 0.5, 1}
{
    ActorSet* pActors = lpData->createActorSet("actors", N);
    observe(lpData->createOneModeNetworkData("net", pActors), {NET_START, NET_NOW, NET_LATER});
    // "w" is the same at the first two observations and changes only in the second period; "u"
    // changes in both.
    observe(lpData->createOneModeNetworkData("w", pActors), {W_TIES, W_TIES, U_TIES});
    observe(lpData->createOneModeNetworkData("u", pActors), {U_TIES, NET_START, U_TIES});

    BehaviorLongitudinalData* pBehavior = lpData->createBehaviorData("beh", pActors);
    ContinuousLongitudinalData* pContinuous = lpData->createContinuousData("cnt", pActors);
    for (int o = 0; o < 3; o++)
    {
        for (int i = 0; i < N; i++)
        {
            // Observation first, then actor; the covariates below take the actor first.
            pBehavior->value(o, i, BEHAVIOR[o][i]);
            pContinuous->value(o, i, CONTINUOUS[o][i]);
        }
    }
    pBehavior->similarityMean(0.25);
    pBehavior->calculateProperties();
    pContinuous->similarityMean(0.2);
    pContinuous->calculateProperties();

    // Small integers, so that the categorical names can read them too.
    ChangingCovariate* pChanging = lpData->createChangingCovariate("w", pActors);
    // One row per period, not per observation, so three observations need two rows.
    const double changing[2][N] = {{1, 1, 1, 0, 2, 2, 1, 0}, {0, 1, 1, 2, 2, 2, 0, 1}};
    for (int period = 0; period < 2; period++)
    {
        for (int i = 0; i < N; i++)
        {
            pChanging->value(i, period, changing[period][i]);
        }
    }
    // The largest value minus the smallest, 2 - 0; it has to follow the table above if that is
    // changed.
    pChanging->range(2);
    pChanging->similarityMean(0.3);
    ConstantCovariate* pConstant = lpData->createConstantCovariate("u", pActors);
    const double constant[N] = {1, 1, 0, 2, 1, 2, 0, 1};
    for (int i = 0; i < N; i++)
    {
        pConstant->value(i, constant[i]);
    }
    pConstant->range(2);
    pConstant->similarityMean(0.4);

    ConstantDyadicCovariate* pDyadicW = lpData->createConstantDyadicCovariate("w", pActors, pActors);
    ConstantDyadicCovariate* pDyadicU = lpData->createConstantDyadicCovariate("u", pActors, pActors);
    // Values without symmetry between (i, j) and (j, i).
    double sumW = 0;
    double sumU = 0;
    for (int i = 0; i < N; i++)
    {
        for (int j = 0; j < N; j++)
        {
            if (i != j)
            {
                // Integer arithmetic gives 0 to 4: (1, 2) has 21 % 5 = 1 but (2, 1) has 19 % 5 =
                // 4.
                const double w = (7 * i + 3 * j * j + i * j) % 5;
                // Gives -0.5, 0.5 or 1.5: (1, 2) has 5 % 3 - 0.5 = 1.5 and (2, 1) has 6 % 3 - 0.5
                // = -0.5.
                const double u = (i * i + 2 * j) % 3 - 0.5;
                pDyadicW->value(i, j, w);
                pDyadicU->value(i, j, u);
                sumW += w;
                sumU += u;
            }
        }
    }
    // The mean over the 56 ordered pairs; the diagonal is neither set nor counted.
    pDyadicW->mean(sumW / (N * (N - 1)));
    pDyadicU->mean(sumU / (N * (N - 1)));

    addTies(lnet, NET_NOW);
    addTies(lw, W_TIES);
    addTies(lu, U_TIES);
    addTies(lsettings, SETTINGS);
    addTies(lnet2, NET_LATER);
    // The second state swaps the ties of "w" and "u", so an effect that reads either network from
    // the wrong state meets other ties.
    addTies(lw2, U_TIES);
    addTies(lu2, W_TIES);
    // Both differences are taken between the first observation and the first state's network,
    // which matches period 0 used in the bindings below.
    addTies(llost, without(NET_START, NET_NOW));
    addTies(lgained, without(NET_NOW, NET_START));

    lstate.pNetwork("net", &lnet);
    lstate.pNetwork("w", &lw);
    lstate.pNetwork("u", &lu);
    lstate.pNetwork("primary(net)", &lsettings);
    lstate.behaviorValues("beh", lbehavior.data());
    lstate.continuousValues("cnt", lcontinuous.data());
    lstate2.pNetwork("net", &lnet2);
    lstate2.pNetwork("w", &lw2);
    lstate2.pNetwork("u", &lu2);
    lstate2.pNetwork("primary(net)", &lsettings);
    lstate2.behaviorValues("beh", lbehavior2.data());
    // The same continuous values as in the first state; the continuous routine binds only that
    // one.
    lstate2.continuousValues("cnt", lcontinuous.data());

    // A ministep within the primary setting, which the creation forms of
    // the setting effects look at.
    lcache.pNetworkCache(&lnet)->stepType(1);
}

const EffectInfo* IndexGroup::info(const std::string& name, const std::string& variable)
{
    // The dense-triad names accept only 5 or 6; the centred form of
    // "degPlus" no square roots, which 2 asks for.
    static const std::map<std::string, double> PARAMETERS = {{"denseTriads", 5},
        {"behDenseTriads", 5}, {"simDenseTriads", 6}, {"degPlus.c", 1}};
    std::map<std::string, double>::const_iterator iter = PARAMETERS.find(name);
    // Names outside the table get 2, so "gwesp" has 2 and "simDenseTriads" 6.
    const double parameter = iter == PARAMETERS.end() ? 2 : iter->second;
    // Each call adds a new description, even for a repeated name. The vector holds pointers, so
    // its growth leaves the descriptions handed out earlier where they are.
    linfos.emplace_back(new EffectInfo(variable, name, "eval", 1.0, parameter, "w", "u", ""));
    return linfos.back().get();
}

IndexGroup::Use IndexGroup::use(Effect& rEffect, const std::string& variable)
{
    // Class and variable must both fit: a network effect asked for on "beh" passes all three tests
    // and ends in the throw.
    if (dynamic_cast<NetworkEffect*>(&rEffect) && variable == "net")
    {
        return useNetworkEffect(rEffect);
    }
    if (dynamic_cast<BehaviorEffect*>(&rEffect) && variable == "beh")
    {
        return useBehaviorEffect(rEffect);
    }
    if (dynamic_cast<ContinuousEffect*>(&rEffect) && variable == "cnt")
    {
        return useContinuousEffect(rEffect);
    }
    throw std::logic_error("no use of this effect on " + variable);
}

IndexGroup::Use IndexGroup::useNetworkEffect(Effect& rEffect)
{
    // The cast is unchecked; the caller has already tested the class with dynamic_cast.
    NetworkEffect& effect = static_cast<NetworkEffect&>(rEffect);
    Use result;
    effect.initialize(lpData.get(), &lstate, 0, &lcache);
    for (int ego = 0; ego < N; ego++)
    {
        // The cache is set to the ego first, then the effect prepares for that ego, and only then
        // are its contributions read. The same order holds in the other two routines.
        lcache.initialize(ego);
        effect.preprocessEgo(ego);
        for (int alter = 0; alter < N; alter++)
        {
            if (alter != ego)
            {
                // Seven alters for each of eight egos give the first 56 numbers. If no statistic
                // throws and each per-actor form returns an array, 39 more follow: 30 from the
                // three statistics and 9 from the two states.
                result.values.push_back(effect.calculateContribution(alter));
            }
        }
    }
    recordSum(result, "evaluation", [&]() { return effect.evaluationStatistic(); });
    record(result, "evaluation per actor", [&]() { return effect.evaluationStatistic(true); });
    // Endowment is asked about the lost ties, creation about the gained ones.
    recordSum(result, "endowment", [&]() { return effect.endowmentStatistic(&llost); });
    record(result, "endowment per actor",
        [&]() { return effect.endowmentStatistic(&llost, true); });
    recordSum(result, "creation", [&]() { return effect.creationStatistic(&lgained); });
    record(result, "creation per actor",
        [&]() { return effect.creationStatistic(&lgained, true); });
    // Binding again replaces the first binding, so this must stay after the statistics that are
    // meant to see the first state alone.
    effect.initialize(lpData.get(), &lstate, &lstate2, 0, &lcache);
    record(result, "two states", [&]() { return effect.evaluationStatistic(true); });
    return result;
}

IndexGroup::Use IndexGroup::useBehaviorEffect(Effect& rEffect)
{
    BehaviorEffect& effect = static_cast<BehaviorEffect&>(rEffect);
    const BehaviorLongitudinalData* pData = lpData->pBehaviorData("beh");
    Use result;
    effect.initialize(lpData.get(), &lstate, 0, &lcache);
    for (int ego = 0; ego < N; ego++)
    {
        lcache.initialize(ego);
        effect.preprocessEgo(ego);
        for (int difference : {-1, 1})
        {
            const int value = lbehavior[ego] + difference;
            // Steps that would leave the variable's range are skipped. With limits 1 and 4, actor
            // 2 at 4 can only go down and actor 3 at 1 only up, which leaves 12 contributions in
            // all.
            if (value >= pData->min() && value <= pData->max())
            {
                result.values.push_back(effect.calculateChangeContribution(ego, difference));
            }
        }
    }
    // As the statistic calculator passes them: end values centred, start
    // minus end.
    std::vector<double> centred(N);
    std::vector<double> centred2(N);
    std::vector<int> difference(N);
    for (int i = 0; i < N; i++)
    {
        // Centred on the mean of the observed data, not on the mean of the state's own eight
        // values.
        centred[i] = lbehavior[i] - pData->overallMean();
        centred2[i] = lbehavior2[i] - pData->overallMean();
        // Positive where the actor went down: actor 3 has 4 - 1 = 3, actor 0 has 1 - 2 = -1, and
        // actor 4 did not move.
        difference[i] = BEHAVIOR[0][i] - lbehavior[i];
    }
    recordSum(result, "evaluation", [&]() { return effect.evaluationStatistic(centred.data()); });
    record(result, "evaluation per actor",
        [&]() { return effect.evaluationStatistic(centred.data(), true); });
    recordSum(result, "endowment",
        [&]() { return effect.endowmentStatistic(difference.data(), centred.data()); });
    record(result, "endowment per actor",
        [&]() { return effect.endowmentStatistic(difference.data(), centred.data(), true); });
    recordSum(result, "creation",
        [&]() { return effect.creationStatistic(difference.data(), centred.data()); });
    record(result, "creation per actor",
        [&]() { return effect.creationStatistic(difference.data(), centred.data(), true); });
    effect.initialize(lpData.get(), &lstate, &lstate2, 0, &lcache);
    // The centred values must come from the second state's behaviour here, to go with the state
    // just bound.
    record(result, "two states",
        [&]() { return effect.evaluationStatistic(centred2.data(), true); });
    return result;
}

IndexGroup::Use IndexGroup::useContinuousEffect(Effect& rEffect)
{
    ContinuousEffect& effect = static_cast<ContinuousEffect&>(rEffect);
    Use result;
    effect.initialize(lpData.get(), &lstate, 0, &lcache);
    for (int ego = 0; ego < N; ego++)
    {
        lcache.initialize(ego);
        effect.preprocessEgo(ego);
        // There is no step to choose, so each ego gives one number, and the evaluation sum follows
        // as the ninth.
        result.values.push_back(effect.calculateChangeContribution(ego));
    }
    // A copy, so the statistic does not work on the array that the states were given. Unlike the
    // behaviour values, these are passed uncentred.
    std::vector<double> values = lcontinuous;
    recordSum(result, "evaluation", [&]() { return effect.evaluationStatistic(values.data()); });
    return result;
}

} // namespace indextest
