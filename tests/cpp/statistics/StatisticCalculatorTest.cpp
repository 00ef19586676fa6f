#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "model/State.h"
#include "network/Network.h"
#include "network/Permission_Type.h"
#include "statistics/StatisticCalculator.h"
#include "statistics/StatisticCalculatorTestSupport.h"

using namespace korva;
using namespace statstest;

namespace
{

// Expects the exception type and its exact message.
template<class Exception, class Body>
void expectThrowWithMessage(Body body, const std::string& message)
{
    try
    {
        body();
        ADD_FAILURE() << "no exception, expected: " << message;
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

const char* const STRUCTURAL_RATE_NAMES[] = {"outRate", "inRate", "recipRate", "outRateInv",
    "inRateInv", "recipRateInv", "outRateLog", "inRateLog", "recipRateLog"};

// f(i) of a structural rate effect on a dense network.
double degreeRate(const std::string& name, const Matrix& x, int i)
{
    int n = static_cast<int>(x.size());
    double degree = 0;
    for (int j = 0; j < n; j++)
    {
        if (name.compare(0, 3, "out") == 0)
            degree += x[i][j] != 0;
        else if (name.compare(0, 2, "in") == 0)
            degree += x[j][i] != 0;
        else
            degree += x[i][j] != 0 && x[j][i] != 0;
    }
    if (name.find("Inv") != std::string::npos)
        return 1 / (degree + 1);
    if (name.find("Log") != std::string::npos)
        return std::log(degree + 1);
    return degree;
}

// ---------------------------------------------------------------------------
// A group of three observations: one-mode networks "net" and "net2" of
// seven actors, behaviour "beh" and continuous "cont" with missing values,
// a constant covariate "cc" and a changing one "vc". The model has effects
// of every kind for "net", and rate effects only for the others.

const int N = 7;
const int OBSERVATIONS = 3;

class RandomGroup
{
public:
    explicit RandomGroup(unsigned seed) :
        lrng(seed),
        lpData(new Data(OBSERVATIONS)),
        lnet(randomObservations(OBSERVATIONS, N, N, true, 0.3, lrng)),
        lnet2(randomObservations(OBSERVATIONS, N, N, true, 0.3, lrng))
    {
        ActorSet* pActors = lpData->createActorSet("actors", N);
        lpNet = lpData->createOneModeNetworkData("net", pActors);
        lpNet2 = lpData->createOneModeNetworkData("net2", pActors);
        lpBeh = lpData->createBehaviorData("beh", pActors);
        lpCont = lpData->createContinuousData("cont", pActors);
        store(lpNet, lnet);
        store(lpNet2, lnet2);
        std::uniform_int_distribution<int> value(1, 4);
        std::uniform_real_distribution<double> real(-2, 2);
        std::bernoulli_distribution missing(0.15);
        for (int t = 0; t < OBSERVATIONS; t++)
        {
            for (int i = 0; i < N; i++)
            {
                // Actor 0 is never missing and takes the extremes, so the
                // data's checks always pass.
                lpBeh->value(t, i, i == 0 ? 1 + 3 * (t % 2) : value(lrng));
                lpBeh->missing(t, i, i != 0 && missing(lrng));
                lpCont->value(t, i, i == 0 ? t : real(lrng));
                lpCont->missing(t, i, i != 0 && missing(lrng));
            }
        }
        lpBeh->calculateProperties();
        lpCont->calculateProperties();
        ConstantCovariate* pConstant = lpData->createConstantCovariate("cc", pActors);
        ChangingCovariate* pChanging = lpData->createChangingCovariate("vc", pActors);
        for (int i = 0; i < N; i++)
        {
            pConstant->value(i, real(lrng));
            for (int p = 0; p < OBSERVATIONS - 1; p++)
                pChanging->value(i, p, real(lrng));
        }

        for (const char* name : {"density", "recip", "transTrip", "cycle3"})
            add("net", name, "eval");
        for (const char* name : {"density", "recip", "transTrip"})
            add("net", name, "endow");
        for (const char* name : {"density", "recip", "cycle3"})
            add("net", name, "creation");
        for (const char* name : {"newrecip", "realrecip", "persistrecip"})
            add("net", name, "gmm");
        for (const char* name : STRUCTURAL_RATE_NAMES)
            add("net", name, "rate", "", "structural");
        add("net", "outRate", "rate", "net2", "structural");
        add("net", "recipRateLog", "rate", "net2", "structural");
        for (const char* covariate : {"cc", "vc", "beh"})
            add("net", "covariate", "rate", covariate, "covariate");
        add("beh", "covariate", "rate", "cc", "covariate");
        add("beh", "covariate", "rate", "vc", "covariate");
        add("beh", "outRate", "rate", "net", "structural");
        add("beh", "recipRateInv", "rate", "net2", "structural");
        // Rate types without a statistic for a behaviour variable.
        add("beh", "something", "rate", "cc", "");
    }

    EffectInfo* add(const std::string& variable, const std::string& name,
        const std::string& type, const std::string& interaction = "",
        const std::string& rateType = "")
    {
        EffectInfo* pInfo =
            lmodel.addEffect(variable, name, type, 1.0, 0.0, interaction, "", rateType);
        linfos.push_back(pInfo);
        return pInfo;
    }

    // A state of random networks and values, as at the end of a simulation.
    std::unique_ptr<State> simulatedState()
    {
        std::unique_ptr<State> pState(new State());
        lsimulated.clear();
        lsimulated.push_back(makeNetwork(randomMatrix(N, N, true, 0.3, lrng), true));
        lsimulated.push_back(makeNetwork(randomMatrix(N, N, true, 0.3, lrng), true));
        pState->pNetwork("net", lsimulated[0].get());
        pState->pNetwork("net2", lsimulated[1].get());
        std::uniform_int_distribution<int> value(1, 4);
        std::uniform_real_distribution<double> real(-2, 2);
        lbehavior.assign(N, 0);
        lcontinuous.assign(N, 0);
        for (int i = 0; i < N; i++)
        {
            lbehavior[i] = value(lrng);
            lcontinuous[i] = real(lrng);
        }
        pState->behaviorValues("beh", lbehavior.data());
        pState->continuousValues("cont", lcontinuous.data());
        return pState;
    }

    const Data* pData() const
    {
        return lpData.get();
    }

    Model& model()
    {
        return lmodel;
    }

    const std::vector<EffectInfo*>& infos() const
    {
        return linfos;
    }

    const Observations& net() const
    {
        return lnet;
    }

    const Observations& net2() const
    {
        return lnet2;
    }

    NetworkLongitudinalData* pNet() const
    {
        return lpNet;
    }

    NetworkLongitudinalData* pNet2() const
    {
        return lpNet2;
    }

    BehaviorLongitudinalData* pBeh() const
    {
        return lpBeh;
    }

    ContinuousLongitudinalData* pCont() const
    {
        return lpCont;
    }

    // The covariate value that weighs actor i's changes in period p.
    double covariate(const std::string& name, int i, int p) const
    {
        if (name == "cc")
            return lpData->pConstantCovariate("cc")->value(i);
        if (name == "vc")
            return lpData->pChangingCovariate("vc")->value(i, p);
        return lpBeh->value(p, i);
    }

private:
    std::mt19937 lrng;
    std::unique_ptr<Data> lpData;
    Model lmodel;
    Observations lnet;
    Observations lnet2;
    NetworkLongitudinalData* lpNet;
    NetworkLongitudinalData* lpNet2;
    BehaviorLongitudinalData* lpBeh;
    ContinuousLongitudinalData* lpCont;
    std::vector<EffectInfo*> linfos;
    std::vector<std::unique_ptr<Network>> lsimulated;
    std::vector<int> lbehavior;
    std::vector<double> lcontinuous;
};

// The current networks and values of a state, as dense data.
struct Current
{
    Matrix net;
    Matrix net2;
    std::vector<int> beh;
    std::vector<double> cont;
};

Current currentOf(const State& state)
{
    Current current;
    current.net = dense(*state.pNetwork("net"));
    current.net2 = dense(*state.pNetwork("net2"));
    current.beh.assign(state.behaviorValues("beh"), state.behaviorValues("beh") + N);
    current.cont.assign(state.continuousValues("cont"), state.continuousValues("cont") + N);
    return current;
}

// Runs the check for every seed, period and kind of current state: the
// observation at the end of the period (target statistics) and a
// simulated state.
template<class Check>
void forEveryCase(Check check)
{
    for (unsigned seed : {3u, 4u, 5u, 6u})
    {
        for (int p = 0; p < OBSERVATIONS - 1; p++)
        {
            for (bool simulated : {false, true})
            {
                SCOPED_TRACE("seed " + std::to_string(seed) + " period " + std::to_string(p) +
                    (simulated ? " simulated" : " observed"));
                RandomGroup group(seed);
                std::unique_ptr<State> pState = simulated ? group.simulatedState()
                    : std::unique_ptr<State>(new State(group.pData(), p + 1, false));
                check(group, *pState, p);
            }
        }
    }
}

void expectValues(const double* actual, const std::vector<double>& expected)
{
    ASSERT_NE(actual, nullptr);
    for (std::size_t i = 0; i < expected.size(); i++)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "actor " << i;
}

} // namespace

// Evaluation effects measure the cleaned current network, endowment effects
// the lost ties against the start (less its missing ties), creation effects
// the gained ties, and GMM effects the cleaned network against the raw
// start observation; all against dense counts.
TEST(StatisticCalculatorTest, NetworkStatisticsEqualDenseCounts)
{
    forEveryCase([](RandomGroup& group, State& state, int p) {
        Current current = currentOf(state);
        StatisticCalculator calculator(group.pData(), &group.model(), &state, p, true);
        const Observations& o = group.net();
        Matrix c = cleaned(o, current.net, p);
        Matrix start = lessMissing(o, p, false);
        Matrix lostTies = lost(o, current.net, p);
        Matrix gainedTies = gained(o, c, p);
        for (const EffectInfo* pInfo : group.infos())
        {
            if (pInfo->variableName() != "net" || pInfo->effectType() == "rate")
                continue;
            SCOPED_TRACE(pInfo->effectType() + " " + pInfo->effectName());
            const std::string type = pInfo->effectType();
            if (type == "gmm")
            {
                int kind = pInfo->effectName() == "newrecip" ? 0
                    : pInfo->effectName() == "realrecip" ? 1 : 2;
                double expected = 0;
                for (int i = 0; i < N; i++)
                    for (int j = 0; j < N; j++)
                        expected += c[i][j] && c[j][i] &&
                            o.ties[p][i][j] + o.ties[p][j][i] == kind;
                EXPECT_DOUBLE_EQ(calculator.statistic(pInfo), expected);
                EXPECT_THROW(calculator.actorStatistics(pInfo), std::invalid_argument);
                continue;
            }
            std::vector<double> expected = type == "eval"
                ? actorStatistics(pInfo->effectName(), c, c)
                : type == "endow" ? actorStatistics(pInfo->effectName(), start, lostTies)
                                  : actorStatistics(pInfo->effectName(), c, gainedTies);
            EXPECT_NEAR(calculator.statistic(pInfo), total(expected), 1e-9);
            expectValues(calculator.actorStatistics(pInfo), expected);
            // No change contributions were asked for.
            EXPECT_THROW(calculator.staticChangeContributions(pInfo), std::invalid_argument);
        }
    });
}

// The sum over the ties i -> j of the summation network that w also has of
// the senders k of ties to j in both x and w: the statistic of
// "doubleInPop" bound to x with w as its second network.
double doubleInPopStatistic(const Matrix& x, const Matrix& w, const Matrix& summation)
{
    double sum = 0;
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++)
            if (summation[i][j] && w[i][j])
                for (int k = 0; k < N; k++)
                    sum += x[k][j] && w[k][j];
    return sum;
}

// Evaluation, creation and GMM effects of a variable share a cache, yet each
// reads the other network in its own state: evaluation effects of the
// contemporaneous model see it at the end of the period (cleaned),
// creation effects and the other model at the start (less missing ties).
TEST(StatisticCalculatorTest, EffectsOfOneWalkReadTheOtherNetworkInTheirOwnStates)
{
    for (int modelType : {2, 11})
    {
        SCOPED_TRACE("model type " + std::to_string(modelType));
        forEveryCase([modelType](RandomGroup& group, State& state, int p) {
            group.pNet()->modelType(modelType);
            const EffectInfo* pEvaluation = group.add("net", "doubleInPop", "eval", "net2");
            const EffectInfo* pCreation = group.add("net", "doubleInPop", "creation", "net2");
            Current current = currentOf(state);
            StatisticCalculator calculator(group.pData(), &group.model(), &state, p);
            Matrix c = cleaned(group.net(), current.net, p);
            Matrix start2 = lessMissing(group.net2(), p, true);
            Matrix end2 = cleaned(group.net2(), current.net2, p);
            EXPECT_DOUBLE_EQ(calculator.statistic(pEvaluation),
                doubleInPopStatistic(c, modelType == 11 ? end2 : start2, c));
            EXPECT_DOUBLE_EQ(calculator.statistic(pCreation),
                doubleInPopStatistic(c, start2, gained(group.net(), c, p)));
        });
    }
}

// Distances count the changed free tie variables; rate effects weigh each
// changed tie by the degree of its sender in the start network less its
// missing ties, or by the sender's covariate value.
TEST(StatisticCalculatorTest, NetworkDistancesAndRateStatisticsEqualDenseCounts)
{
    forEveryCase([](RandomGroup& group, State& state, int p) {
        Current current = currentOf(state);
        StatisticCalculator calculator(group.pData(), &group.model(), &state, p);
        Matrix d = changed(group.net(), current.net, p);
        EXPECT_EQ(calculator.distance(group.pNet(), p), tieCount(d));
        EXPECT_EQ(calculator.distance(group.pNet2(), p),
            tieCount(changed(group.net2(), current.net2, p)));
        Matrix own = lessMissing(group.net(), p, true);
        Matrix other = lessMissing(group.net2(), p, true);
        for (const EffectInfo* pInfo : group.infos())
        {
            if (pInfo->variableName() != "net" || pInfo->effectType() != "rate")
                continue;
            SCOPED_TRACE(pInfo->effectName() + " " + pInfo->interactionName1());
            double expected = 0;
            for (int i = 0; i < N; i++)
            {
                for (int j = 0; j < N; j++)
                {
                    if (!d[i][j])
                        continue;
                    if (pInfo->rateType() == "covariate")
                        expected += group.covariate(pInfo->interactionName1(), i, p);
                    else
                        expected += degreeRate(pInfo->effectName(),
                            pInfo->interactionName1().empty() ? own : other, i);
                }
            }
            EXPECT_NEAR(calculator.statistic(pInfo), expected, 1e-9);
        }
    });
}

// Behaviour distances add the absolute changes, continuous distances the
// squared changes, both skipping actors missing at either end; behaviour
// rate effects weigh the changes by covariates or by degrees in the start
// network less the ties missing at the start only.
TEST(StatisticCalculatorTest, BehaviorAndContinuousDistancesAndRateStatistics)
{
    forEveryCase([](RandomGroup& group, State& state, int p) {
        Current current = currentOf(state);
        StatisticCalculator calculator(group.pData(), &group.model(), &state, p);
        const BehaviorLongitudinalData* pBeh = group.pBeh();
        const ContinuousLongitudinalData* pCont = group.pCont();
        std::vector<int> changes(N, 0);
        double squared = 0;
        for (int i = 0; i < N; i++)
        {
            if (!pBeh->missing(p, i) && !pBeh->missing(p + 1, i))
                changes[i] = std::abs(current.beh[i] - pBeh->value(p, i));
            if (!pCont->missing(p, i) && !pCont->missing(p + 1, i))
                squared += std::pow(current.cont[i] - pCont->value(p, i), 2);
        }
        int distance = 0;
        for (int change : changes)
            distance += change;
        EXPECT_EQ(calculator.distance(pBeh, p), distance);
        EXPECT_NEAR(calculator.distance(pCont, p), squared, 1e-9);
        EXPECT_NEAR(calculator.totalDistance(p), squared, 1e-9);

        Matrix net = lessMissing(group.net(), p, false);
        Matrix net2 = lessMissing(group.net2(), p, false);
        for (const EffectInfo* pInfo : group.infos())
        {
            if (pInfo->variableName() != "beh")
                continue;
            SCOPED_TRACE(pInfo->effectName() + " " + pInfo->interactionName1());
            if (pInfo->rateType().empty())
            {
                expectThrowWithMessage<std::invalid_argument>(
                    [&] { calculator.statistic(pInfo); },
                    "Unknown effect: The given effect is not part of the model.");
                continue;
            }
            double expected = 0;
            for (int i = 0; i < N; i++)
            {
                double weight = pInfo->rateType() == "covariate"
                    ? group.covariate(pInfo->interactionName1(), i, p)
                    : degreeRate(pInfo->effectName(),
                          pInfo->interactionName1() == "net" ? net : net2, i);
                expected += weight * changes[i];
            }
            EXPECT_NEAR(calculator.statistic(pInfo), expected, 1e-9);
        }
    });
}

// Diffusion rate effects weigh each actor's absolute change by its exposure
// at the start of the period: the start network less the ties missing at
// either end, and the start values with 0 where they are missing.
// "susceptCovar" is the plain total exposure, thresholded.
TEST(StatisticCalculatorTest, DiffusionRateStatisticsWeighChangesByStartExposure)
{
    forEveryCase([](RandomGroup& group, State& state, int p) {
        struct Row
        {
            const char* name;
            const char* network;
            const char* covariate;
            double threshold;
        };
        const Row rows[] = {
            {"totExposure", "net", "", 0},
            {"avExposure", "net2", "", 2},
            {"susceptCovar", "net", "cc", -3},
        };
        std::vector<const EffectInfo*> infos;
        for (const Row& row : rows)
            infos.push_back(group.model().addEffect("beh", row.name, "rate", 1.0,
                row.threshold, row.network, row.covariate, "diffusion"));
        Current current = currentOf(state);
        StatisticCalculator calculator(group.pData(), &group.model(), &state, p);

        const BehaviorLongitudinalData* pBeh = group.pBeh();
        std::vector<int> start(N);
        std::vector<int> changes(N, 0);
        for (int i = 0; i < N; i++)
        {
            start[i] = pBeh->missing(p, i) ? 0 : pBeh->value(p, i);
            if (!pBeh->missing(p, i) && !pBeh->missing(p + 1, i))
                changes[i] = std::abs(current.beh[i] - pBeh->value(p, i));
        }
        for (std::size_t k = 0; k < infos.size(); k++)
        {
            const Row& row = rows[k];
            SCOPED_TRACE(row.name);
            Matrix x = lessMissing(std::string(row.network) == "net" ? group.net() : group.net2(),
                p, true);
            const int t = static_cast<int>(std::abs(row.threshold));
            double expected = 0;
            for (int i = 0; i < N; i++)
            {
                double sum = 0;
                int exposed = 0;
                int degree = 0;
                for (int j = 0; j < N; j++)
                {
                    if (!x[i][j])
                        continue;
                    degree++;
                    sum += start[j];
                    exposed += start[j] > 0;
                }
                double exposure = sum;
                if (t > 0 && exposed < t)
                    exposure = 0;
                else if (row.threshold < 0)
                    exposure = std::min<double>(t, sum);
                if (std::string(row.name) == "avExposure")
                    exposure = degree > 0 ? exposure / degree : 0;
                expected += changes[i] * exposure;
            }
            EXPECT_NEAR(calculator.statistic(infos[k]), expected, 1e-9);
        }
    });
}

namespace
{

// Variable "net" of n actors (n x m for a two-mode network) observed twice,
// for hand-made cases.
struct SmallGroup
{
    SmallGroup(int n, int m, bool oneMode) :
        pData(new Data(2)),
        observations(2, n, m)
    {
        ActorSet* pSenders = pData->createActorSet("senders", n);
        if (oneMode)
        {
            pNet = pData->createOneModeNetworkData("net", pSenders);
        }
        else
        {
            ActorSet* pReceivers = pData->createActorSet("receivers", m);
            pNet = pData->createNetworkData("net", pSenders, pReceivers);
        }
    }

    // Stores the observations; the current network starts as a copy of
    // observation 1.
    void finish()
    {
        store(pNet, observations);
        pCurrent.reset(pNet->pNetwork(1)->clone());
        state.pNetwork("net", pCurrent.get());
    }

    std::unique_ptr<Data> pData;
    Observations observations;
    NetworkLongitudinalData* pNet;
    Model model;
    std::unique_ptr<Network> pCurrent;
    State state;
};

} // namespace

// The cleaning of the current network, position by position: missing ties
// go, structural positions take the observed values (those of the start
// where structural at both ends), and tie values do not matter for changes.
TEST(StatisticCalculatorTest, CleanedCurrentNetworkRemovesMissingAndRestoresStructuralTies)
{
    SmallGroup group(4, 4, true);
    Observations& o = group.observations;
    o.missing[0][0][1] = 1; // tied now, missing at the start: not seen
    o.missing[1][0][2] = 1; // tied now, missing at the end: not seen
    o.ties[0][0][3] = 1;    // imputed start tie, missing at the start ...
    o.missing[0][0][3] = 1; // ... and gone now: it counts as lost
    o.structural[0][1][0] = 1;
    o.ties[0][1][0] = 1;    // structural tie at the start, absent now: seen
    o.structural[1][1][2] = 1;
    o.ties[1][1][2] = 1;    // structural only at the end: its end value
    o.structural[0][2][0] = 1;
    o.structural[1][2][0] = 1;
    o.ties[1][2][0] = 1;    // structural at both: the start value 0 wins
    o.ties[0][3][0] = 1;    // free tie kept, with another value now
    group.finish();
    Network& current = *group.pCurrent;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (i != j)
                current.setTieValue(i, j, 0);
    current.setTieValue(0, 1, 1);
    current.setTieValue(0, 2, 1);
    current.setTieValue(2, 0, 1);
    current.setTieValue(2, 3, 1); // the only changed free tie variable
    current.setTieValue(3, 0, 2);
    const EffectInfo* pEval = group.model.addEffect("net", "density", "eval", 1, 0, "", "", "");
    const EffectInfo* pEndow =
        group.model.addEffect("net", "density", "endow", 1, 0, "", "", "");
    const EffectInfo* pCreation =
        group.model.addEffect("net", "density", "creation", 1, 0, "", "", "");

    StatisticCalculator calculator(group.pData.get(), &group.model, &group.state, 0, true);
    // Cleaned: 1 -> 0, 1 -> 2, 2 -> 3 and 3 -> 0.
    EXPECT_EQ(calculator.statistic(pEval), 4);
    expectValues(calculator.actorStatistics(pEval), {0, 2, 1, 1});
    // Gained: 1 -> 2 (absent at the start) and 2 -> 3.
    EXPECT_EQ(calculator.statistic(pCreation), 2);
    expectValues(calculator.actorStatistics(pCreation), {0, 1, 1, 0});
    // Lost: 0 -> 3 only.
    EXPECT_EQ(calculator.statistic(pEndow), 1);
    expectValues(calculator.actorStatistics(pEndow), {1, 0, 0, 0});
    EXPECT_EQ(calculator.distance(group.pNet, 0), 1);
}

// Static change contributions: per ego, what toggling each tie variable of
// the cleaned network changes in the ego's statistic, with 0 at the ego's
// own position; with both flags evaluation effects get both kinds of
// results, endowment and creation effects per-actor statistics only.
TEST(StatisticCalculatorTest, OneModeChangeContributionsEqualTogglingTheCleanedNetwork)
{
    for (unsigned seed : {7u, 8u, 9u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const int n = 6;
        SmallGroup group(n, n, true);
        group.observations = randomObservations(2, n, n, true, 0.35, rng);
        group.finish();
        fill(*group.pCurrent, randomMatrix(n, n, true, 0.35, rng));
        std::vector<const EffectInfo*> evaluation;
        for (const char* name : {"density", "recip", "transTrip"})
            evaluation.push_back(group.model.addEffect("net", name, "eval", 1, 0, "", "", ""));
        const EffectInfo* pEndow =
            group.model.addEffect("net", "recip", "endow", 1, 0, "", "", "");
        const EffectInfo* pCreation =
            group.model.addEffect("net", "transTrip", "creation", 1, 0, "", "", "");

        StatisticCalculator calculator(group.pData.get(), &group.model, &group.state, 0, true,
            true);
        Matrix c = cleaned(group.observations, dense(*group.pCurrent), 0);
        for (const EffectInfo* pInfo : evaluation)
        {
            SCOPED_TRACE(pInfo->effectName());
            expectValues(calculator.actorStatistics(pInfo),
                actorStatistics(pInfo->effectName(), c, c));
            std::vector<double*> contributions = calculator.staticChangeContributions(pInfo);
            ASSERT_EQ(contributions.size(), static_cast<std::size_t>(n));
            for (int i = 0; i < n; i++)
            {
                double before = actorStatistics(pInfo->effectName(), c, c)[i];
                for (int j = 0; j < n; j++)
                {
                    if (i == j)
                    {
                        EXPECT_EQ(contributions[i][j], 0);
                        continue;
                    }
                    Matrix toggled = c;
                    toggled[i][j] = !toggled[i][j];
                    double after = actorStatistics(pInfo->effectName(), toggled, toggled)[i];
                    EXPECT_NEAR(contributions[i][j], after - before, 1e-9)
                        << "ego " << i << ", alter " << j;
                }
            }
        }
        for (const EffectInfo* pInfo : {pEndow, pCreation})
        {
            EXPECT_NE(calculator.actorStatistics(pInfo), nullptr);
            EXPECT_THROW(calculator.staticChangeContributions(pInfo), std::invalid_argument);
        }
    }
}

// Two-mode networks: statistics and distances as for one-mode ones; in the
// contributions the position m stands for changing nothing and positions
// beyond it are NaN, while with more receivers than senders only the first
// n alters get an entry.
TEST(StatisticCalculatorTest, TwoModeStatisticsAndContributionLayout)
{
    struct Case
    {
        int n;
        int m;
    };
    for (Case size : {Case{5, 3}, Case{3, 5}, Case{4, 4}})
    {
        SCOPED_TRACE(std::to_string(size.n) + " x " + std::to_string(size.m));
        std::mt19937 rng(size.n * 10 + size.m);
        SmallGroup group(size.n, size.m, false);
        group.observations = randomObservations(2, size.n, size.m, false, 0.4, rng);
        group.finish();
        fill(*group.pCurrent, randomMatrix(size.n, size.m, false, 0.4, rng));
        const EffectInfo* pEval =
            group.model.addEffect("net", "density", "eval", 1, 0, "", "", "");
        const EffectInfo* pEndow =
            group.model.addEffect("net", "density", "endow", 1, 0, "", "", "");
        const EffectInfo* pCreation =
            group.model.addEffect("net", "density", "creation", 1, 0, "", "", "");
        const EffectInfo* pRate =
            group.model.addEffect("net", "outRateLog", "rate", 1, 0, "", "", "structural");

        StatisticCalculator calculator(group.pData.get(), &group.model, &group.state, 0, true,
            true);
        const Observations& o = group.observations;
        Matrix current = dense(*group.pCurrent);
        Matrix c = cleaned(o, current, 0);
        Matrix d = changed(o, current, 0);
        EXPECT_EQ(calculator.statistic(pEval), tieCount(c));
        EXPECT_EQ(calculator.statistic(pEndow), tieCount(lost(o, current, 0)));
        EXPECT_EQ(calculator.statistic(pCreation), tieCount(gained(o, c, 0)));
        EXPECT_EQ(calculator.distance(group.pNet, 0), tieCount(d));
        Matrix start = lessMissing(o, 0, true);
        double rate = 0;
        for (int i = 0; i < size.n; i++)
            rate += std::log(tieCount({start[i]}) + 1.0) * tieCount({d[i]});
        EXPECT_NEAR(calculator.statistic(pRate), rate, 1e-9);

        std::vector<double*> contributions = calculator.staticChangeContributions(pEval);
        ASSERT_EQ(contributions.size(), static_cast<std::size_t>(size.n));
        for (int i = 0; i < size.n; i++)
        {
            for (int j = 0; j < size.n; j++)
            {
                if (j == size.m)
                    EXPECT_EQ(contributions[i][j], 0) << i << ", " << j;
                else if (j > size.m)
                    EXPECT_TRUE(std::isnan(contributions[i][j])) << i << ", " << j;
                else
                    EXPECT_EQ(contributions[i][j], c[i][j] ? -1 : 1) << i << ", " << j;
            }
        }
    }
}

namespace
{

// Five actors; the start network 0 -> 1 -> 2 (so 0 and 2 share the
// neighbour 1; actors 3 and 4 are isolated) and the current network with
// the changes
//   0 -> 1 dropped   universal, primary (tied)
//   0 -> 2 created   universal, primary (shared neighbour), club (NaN)
//   2 -> 1 created   universal, primary (tied the other way)
//   3 -> 4 created   universal, club
//   4 -> 3 created   universal, primary (its covariate is NaN)
//   1 -> 3 created   universal, club, work (changing covariate)
struct SettingGroup : SmallGroup
{
    explicit SettingGroup(const std::string& clubCovariate = "clubcov") : SmallGroup(5, 5, true)
    {
        observations.ties[0][0][1] = 1;
        observations.ties[0][1][2] = 1;
        observations.ties[1] = observations.ties[0];
        pNet->addSettingName("universal", "universal", "", Permission_Type::BOTH);
        pNet->addSettingName("primary", "primary", "pcov", Permission_Type::BOTH);
        pNet->addSettingName("club", "dyadic", clubCovariate, Permission_Type::UP);
        pNet->addSettingName("work", "dyadic", "workcov", Permission_Type::BOTH);
        const ActorSet* pActors = pNet->pActorSet();
        ConstantDyadicCovariate* pPrimary =
            pData->createConstantDyadicCovariate("pcov", pActors, pActors);
        pPrimary->value(4, 3, std::nan(""));
        ConstantDyadicCovariate* pClub =
            pData->createConstantDyadicCovariate("clubcov", pActors, pActors);
        pClub->value(3, 4, 1);
        pClub->value(1, 3, 2);
        pClub->value(0, 2, std::nan(""));
        pClub->value(2, 0, 5); // no change there
        ChangingDyadicCovariate* pWork =
            pData->createChangingDyadicCovariate("workcov", pActors, pActors);
        pWork->value(1, 3, 0, 1);
        pWork->value(3, 4, 1, 1); // another observation: not read
        // The primary layer of the variable, as the readers make it.
        NetworkLongitudinalData* pLayer = pData->createOneModeSimNetworkData("primary(net)",
            pActors);
        pLayer->calculateProperties();
        finish();
        state.pNetwork("primary(net)", pLayer->pNetwork(1));
    }

    void change()
    {
        pCurrent->setTieValue(0, 1, 0);
        for (std::pair<int, int> tie : {std::make_pair(0, 2), std::make_pair(2, 1),
                 std::make_pair(3, 4), std::make_pair(4, 3), std::make_pair(1, 3)})
            pCurrent->setTieValue(tie.first, tie.second, 1);
    }
};

} // namespace

// Setting distances count each changed tie in every setting it lies in,
// or share it out among them with normalisation (counts truncated).
TEST(StatisticCalculatorTest, SettingDistancesWithAndWithoutNormalisation)
{
    struct Case
    {
        bool normalize;
        int universal, primary, club, work;
    };
    // Normalised: universal 1/2 + 1/3 + 1/2 + 1/2 + 1/2 + 1/3, primary
    // 1/2 + 1/3 + 1/2 + 1/2, club 1/3 + 1/2 + 1/3, work 1/3.
    for (Case row : {Case{false, 6, 4, 3, 1}, Case{true, 2, 1, 1, 0}})
    {
        SCOPED_TRACE(row.normalize ? "normalised" : "plain");
        SettingGroup group;
        group.change();
        group.model.normalizeSettingRates(row.normalize);
        StatisticCalculator calculator(group.pData.get(), &group.model, &group.state, 0);
        EXPECT_EQ(calculator.distance(group.pNet, 0), 6);
        EXPECT_EQ(calculator.settingDistance(group.pNet, "universal", 0), row.universal);
        EXPECT_EQ(calculator.settingDistance(group.pNet, "primary", 0), row.primary);
        EXPECT_EQ(calculator.settingDistance(group.pNet, "club", 0), row.club);
        EXPECT_EQ(calculator.settingDistance(group.pNet, "work", 0), row.work);
        expectThrowWithMessage<std::invalid_argument>(
            [&] { calculator.settingDistance(group.pNet, "school", 0); },
            "Unknown setting: school");
    }
}

// Three changed ties in the universal and the primary setting only count
// half in each: 1.5, truncated to 1.
TEST(StatisticCalculatorTest, NormalisedSettingDistancesAreTruncated)
{
    SmallGroup group(4, 4, true);
    group.pNet->addSettingName("universal", "universal", "", Permission_Type::BOTH);
    group.pNet->addSettingName("primary", "primary", "", Permission_Type::BOTH);
    group.observations.ties[0][0][1] = 1;
    group.observations.ties[0][1][2] = 1;
    group.observations.ties[1] = group.observations.ties[0];
    group.finish();
    group.pCurrent->setTieValue(1, 0, 1);
    group.pCurrent->setTieValue(0, 2, 1);
    group.pCurrent->setTieValue(2, 1, 1);
    group.model.normalizeSettingRates(true);
    StatisticCalculator calculator(group.pData.get(), &group.model, &group.state, 0);
    EXPECT_EQ(calculator.distance(group.pNet, 0), 3);
    EXPECT_EQ(calculator.settingDistance(group.pNet, "universal", 0), 1);
    EXPECT_EQ(calculator.settingDistance(group.pNet, "primary", 0), 1);
}

// A dyadic setting whose covariate does not exist fails once there is a
// changed tie to place; without changes every distance is 0 and nothing
// fails, not even an unknown structural rate effect.
TEST(StatisticCalculatorTest, SettingAndRateErrorsNeedChangedTies)
{
    {
        SettingGroup group("ghost");
        group.change();
        expectThrowWithMessage<std::logic_error>(
            [&] { StatisticCalculator(group.pData.get(), &group.model, &group.state, 0); },
            "No dyadic covariate named 'club'.");
    }
    {
        SettingGroup group("ghost");
        group.model.addEffect("net", "fooRate", "rate", 1, 0, "", "", "structural");
        const EffectInfo* pRate = group.model.addEffect("net", "recipRate", "rate", 1, 0, "", "",
            "structural");
        StatisticCalculator calculator(group.pData.get(), &group.model, &group.state, 0);
        EXPECT_EQ(calculator.distance(group.pNet, 0), 0);
        for (const char* setting : {"universal", "primary", "club", "work"})
            EXPECT_EQ(calculator.settingDistance(group.pNet, setting, 0), 0) << setting;
        EXPECT_EQ(calculator.statistic(pRate), 0);
    }
    {
        SettingGroup group;
        group.change();
        group.model.addEffect("net", "fooRate", "rate", 1, 0, "", "", "structural");
        expectThrowWithMessage<std::domain_error>(
            [&] { StatisticCalculator(group.pData.get(), &group.model, &group.state, 0); },
            "Unexpected rate effect fooRate");
    }
}

// The errors of covariate and diffusion rate effects; the covariate errors
// come whether or not anything changed.
TEST(StatisticCalculatorTest, RateEffectErrors)
{
    struct Case
    {
        const char* variable;
        const char* name;
        const char* interaction1;
        const char* interaction2;
        const char* rateType;
        const char* message;
    };
    const Case cases[] = {
        {"net", "covariate", "zzz", "", "covariate", "(4) No individual covariate named 'zzz'."},
        {"beh", "covariate", "zzz", "", "covariate", "(5) No individual covariate named 'zzz'."},
        {"beh", "susceptCovar", "net", "", "diffusion", "Unexpected rate effect susceptCovar"},
        {"beh", "avExposure", "net", "cc", "diffusion", "Unexpected rate effect avExposure"},
        {"beh", "outRateSqrt", "net", "", "structural", "Unexpected rate effect outRateSqrt"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.message);
        RandomGroup group(1);
        // Nothing changes: the current state is the start observation.
        State state(group.pData(), 0, false);
        group.model().addEffect(row.variable, row.name, "rate", 1, 0, row.interaction1,
            row.interaction2, row.rateType);
        std::string message = row.message;
        if (message.compare(0, 3, "(4)") == 0 || message.compare(0, 3, "(5)") == 0)
        {
            expectThrowWithMessage<std::logic_error>(
                [&] { StatisticCalculator(group.pData(), &group.model(), &state, 0); }, message);
        }
        else
        {
            // Judged at every actor, changed or not.
            expectThrowWithMessage<std::domain_error>(
                [&] { StatisticCalculator(group.pData(), &group.model(), &state, 0); }, message);
        }
    }
}

// The queries' errors, and descriptions that the calculator never measured.
TEST(StatisticCalculatorTest, QueriesOfUnknownEffectsAndVariables)
{
    SmallGroup group(3, 3, true);
    group.finish();
    ActorSet* pOthers = group.pData->createActorSet("others", 3);
    std::unique_ptr<BehaviorLongitudinalData> pForeign(
        new BehaviorLongitudinalData(0, "foreign", pOthers, 2));
    std::unique_ptr<ContinuousLongitudinalData> pForeignContinuous(
        new ContinuousLongitudinalData(0, "foreign", pOthers, 2));
    const EffectInfo* pGhost =
        group.model.addEffect("ghost", "density", "eval", 1, 0, "", "", "");
    StatisticCalculator calculator(group.pData.get(), &group.model, &group.state, 0, true,
        true);
    const std::string unknown = "Unknown effect: The given effect is not part of the model.";
    expectThrowWithMessage<std::invalid_argument>([&] { calculator.statistic(pGhost); },
        unknown);
    expectThrowWithMessage<std::invalid_argument>([&] { calculator.actorStatistics(pGhost); },
        unknown);
    expectThrowWithMessage<std::invalid_argument>(
        [&] { calculator.staticChangeContributions(pGhost); }, unknown);
    expectThrowWithMessage<std::invalid_argument>(
        [&] { calculator.distance(pForeign.get(), 0); },
        "Unknown effect: The given basic rate is not part of the model.");
    expectThrowWithMessage<std::invalid_argument>(
        [&] { calculator.distance(pForeignContinuous.get(), 0); },
        "Unknown effect: The given scale parameter is not part of the model.");
    // A variable without settings has no setting distances at all.
    expectThrowWithMessage<std::invalid_argument>(
        [&] { calculator.settingDistance(group.pNet, "universal", 0); },
        "Unknown setting: universal");
    EXPECT_EQ(calculator.totalDistance(0), 0);
    EXPECT_EQ(calculator.distance(group.pNet, 0), 0);
    EXPECT_THROW(calculator.distance(group.pNet, 1), std::out_of_range);
    EXPECT_THROW(StatisticCalculator(group.pData.get(), &group.model, &group.state, 1),
        std::out_of_range);
}

// An effect of another kind on a continuous variable is refused, and what
// the calculator had already made for the variables before it is freed.
TEST(StatisticCalculatorTest, NonContinuousEffectOfContinuousVariableIsRefused)
{
    RandomGroup group(2);
    std::unique_ptr<State> pState = group.simulatedState();
    group.model().addEffect("cont", "linear", "eval", 1, 0, "", "", "");
    expectThrowWithMessage<std::logic_error>(
        [&] { StatisticCalculator(group.pData(), &group.model(), pState.get(), 0, true, true); },
        "Effect 'linear' is no continuous effect of variable 'cont'");
}
