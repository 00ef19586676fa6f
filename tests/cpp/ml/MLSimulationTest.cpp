// The maximum-likelihood simulation's chain: connecting two observations,
// with and without constraints between networks; the probabilities,
// reciprocal rates, rate scores and log-likelihood of a chain against their
// closed forms in both rate models; scores and derivatives against finite
// differences of the log-likelihood; the running state with imputed start
// values; the end-state differences.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "data/NetworkConstraint.h"
#include "ml/MLTestSupport.h"
#include "model/State.h"
#include "network/TieIterator.h"
#include "utils/RError.h"

using namespace korva;
using namespace mltest;

namespace
{

TieSet ties(const Network* pNetwork)
{
    TieSet result;
    for (TieIterator iter = pNetwork->ties(); iter.valid(); iter.next())
    {
        result.insert({iter.ego(), iter.alter()});
    }
    return result;
}

std::vector<int> values(const BehaviorVariable* pVariable)
{
    return std::vector<int>(pVariable->values(), pVariable->values() + pVariable->n());
}

// The options of the chain's ministeps: (ego, alter) of a toggle, (ego,
// 100 + difference) of a behaviour step.
std::vector<std::pair<int, int>> options(const Chain* pChain)
{
    std::vector<std::pair<int, int>> result;
    for (const MiniStep* pStep : steps(pChain))
    {
        if (pStep->networkMiniStep())
        {
            result.push_back({pStep->ego(), static_cast<const NetworkChange*>(pStep)->alter()});
        }
        else
        {
            result.push_back(
                {pStep->ego(), 100 + static_cast<const BehaviorChange*>(pStep)->difference()});
        }
    }
    return result;
}

} // namespace

TEST(MLSimulationTest, ConnectLeadsFromOneObservationToTheNext)
{
    // Ties (0,1) and (2,0) appear, (1,3) goes; (2,0) is structural at the
    // start and is no ministep. Behaviour 1 -> 4 and 3 -> 1.
    MLGroup group(4, {{1, 3}}, {{0, 1}, {2, 0}}, true);
    group.pNet->structural(2, 0, 0, true);
    const int start[4] = {1, 3, 2, 2};
    const int end[4] = {4, 1, 2, 3};
    for (int i = 0; i < 4; i++)
    {
        group.pBeh->value(0, i, start[i]);
        group.pBeh->value(1, i, end[i]);
    }
    group.effect("net", "density", "eval", -0.5);
    MLSimulation& simulation = group.build();

    std::set<std::vector<std::pair<int, int>>> orders;
    testsupport::withRSeed(5, [&]
    {
        for (int run = 0; run < 20; run++)
        {
            simulation.connect(0);
            std::vector<std::pair<int, int>> found = options(group.chain());
            orders.insert(found);
            std::multiset<std::pair<int, int>> expected = {{0, 1}, {1, 3}, {0, 101}, {0, 101},
                {0, 101}, {1, 99}, {1, 99}, {3, 101}};
            const std::multiset<std::pair<int, int>> foundSet(found.begin(), found.end());
            EXPECT_EQ(foundSet, expected);

            // The chain's end state is the next observation, the
            // structural tie apart.
            simulation.gotoLastState();
            EXPECT_EQ(ties(group.net()->pNetwork()), TieSet({{0, 1}}));
            EXPECT_EQ(values(group.beh()), std::vector<int>(end, end + 4));
        }
    });
    // The order is random.
    EXPECT_GT(orders.size(), 10u);

    // Equal observations give an empty chain, which still evaluates.
    MLGroup same(3, {{0, 1}}, {{0, 1}});
    same.effect("net", "density", "eval", 0);
    MLSimulation& sameSimulation = same.build();
    sameSimulation.connect(0);
    EXPECT_EQ(same.chain()->ministepCount(), 1);
    EXPECT_NEAR(same.chain()->finalReciprocalRate(), 1 / 3.0, 1e-15);
    EXPECT_NEAR(same.net()->basicRateScore(), -3, 1e-15);
}

TEST(MLSimulationTest, ConnectPlacesTogglesWhereConstraintsAllowThem)
{
    struct Case
    {
        TieSet subEnd;
        bool possible;
    };
    // "net" is higher than "sub": sub may create a tie only where net has
    // one. Net creates (0,1) and (2,3).
    const std::vector<Case> cases = {{{{0, 1}}, true}, {{{1, 2}}, false}};
    for (const Case& c : cases)
    {
        MLGroup group(4, {}, {{0, 1}, {2, 3}});
        OneModeNetworkLongitudinalData* pSub =
            group.data.createOneModeNetworkData("sub", group.pActors);
        for (const auto& tie : c.subEnd)
        {
            pSub->tieValue(tie.first, tie.second, 1, 1);
        }
        pSub->calculateProperties();
        group.data.addNetworkConstraint("net", "sub", HIGHER);
        group.effect("net", "density", "eval", 0);
        group.effect("sub", "density", "eval", 0);
        MLSimulation& simulation = group.build();

        testsupport::withRSeed(11, [&]
        {
            for (int run = 0; run < 20; run++)
            {
                if (!c.possible)
                {
                    try
                    {
                        simulation.connect(0);
                        ADD_FAILURE() << "connect succeeded";
                    }
                    catch (const RError& rError)
                    {
                        EXPECT_STREQ(rError.what(),
                            "Cannot create minimal chain due to constraints");
                    }
                    continue;
                }
                simulation.connect(0);
                const std::vector<MiniStep*> chain = steps(group.chain());
                ASSERT_EQ(chain.size(), 3u);
                double netKey = -1;
                double subKey = -1;
                for (const MiniStep* pStep : chain)
                {
                    const NetworkChange* pChange = static_cast<const NetworkChange*>(pStep);
                    if (pChange->ego() == 0 && pChange->alter() == 1)
                    {
                        (pStep->variableName() == "net" ? netKey : subKey) = pStep->orderingKey();
                    }
                }
                ASSERT_GE(netKey, 0);
                ASSERT_GE(subKey, 0);
                EXPECT_LT(netKey, subKey);
            }
        });
    }
}

namespace
{

// Four actors with "net" (density, reciprocity, endowment of reciprocity)
// and "beh" on 1 .. 3 (linear and quadratic shape, creation of the linear
// shape), rates 1.5 and 0.7; a connected chain with a network and a
// behaviour diagonal ministep and a cancelling toggle pair added.
struct RichGroup : MLGroup
{
    EffectInfo* pDensity;
    EffectInfo* pRecip;
    EffectInfo* pRecipEndow;
    EffectInfo* pLinear;
    EffectInfo* pQuad;
    EffectInfo* pLinearCreation;

    // The six effect parameters, then the rates of "net" and "beh".
    explicit RichGroup(const std::vector<double>& theta = {-0.4, 0.8, 0.3, 0.2, -0.3, 0.5, 1.5,
                           0.7}) :
        MLGroup(4, {{0, 1}, {1, 2}, {3, 0}}, {{1, 0}, {1, 2}, {2, 3}, {3, 0}}, true)
    {
        const int start[4] = {1, 2, 3, 2};
        const int end[4] = {2, 2, 1, 3};
        for (int i = 0; i < 4; i++)
        {
            pBeh->value(0, i, start[i]);
            pBeh->value(1, i, end[i]);
        }
        pDensity = effect("net", "density", "eval", theta[0]);
        pRecip = effect("net", "recip", "eval", theta[1]);
        pRecipEndow = effect("net", "recip", "endow", theta[2]);
        pLinear = effect("beh", "linear", "eval", theta[3]);
        pQuad = effect("beh", "quad", "eval", theta[4]);
        pLinearCreation = effect("beh", "linear", "creation", theta[5]);
        model.basicRateParameter(pNet, 0, theta[6]);
        model.basicRateParameter(pBeh, 0, theta[7]);
        model.needScores(true);
        model.needDerivatives(true);
        build();
        testsupport::withRSeed(3, [&] { pSimulation->connect(0); });
        Chain* pChain = chain();
        MiniStep* pMiddle = steps(pChain)[2];
        pChain->insertBefore(toggle(2, 2), pChain->pFirst()->pNext());
        pChain->insertBefore(step(1, 0), pMiddle);
        pChain->insertBefore(toggle(0, 3), pMiddle);
        append(toggle(0, 3));
    }

    std::vector<EffectInfo*> effects() const
    {
        return {pDensity, pRecip, pRecipEndow, pLinear, pQuad, pLinearCreation};
    }
};

// The choice probability of a ministep in the given state, from the
// definitions of the effects.
double choiceProbability(const MiniStep* pStep, const TieSet& net, const std::vector<int>& beh,
    const RichGroup& group)
{
    const double density = group.pDensity->parameter();
    const double recip = group.pRecip->parameter();
    const double recipEndow = group.pRecipEndow->parameter();
    const int ego = pStep->ego();
    if (pStep->networkMiniStep())
    {
        const int n = 4;
        std::vector<double> weights(n);
        for (int j = 0; j < n; j++)
        {
            if (j == ego)
            {
                weights[j] = 1;
                continue;
            }
            const bool tie = net.count({ego, j}) > 0;
            const double reciprocated = net.count({j, ego}) > 0 ? 1 : 0;
            // Evaluation changes sign with the toggle; endowment counts
            // only when a tie is withdrawn.
            const double sign = tie ? -1 : 1;
            double utility = sign * (density + recip * reciprocated);
            if (tie)
            {
                utility -= recipEndow * reciprocated;
            }
            weights[j] = std::exp(utility);
        }
        double sum = 0;
        for (double w : weights)
        {
            sum += w;
        }
        return weights[static_cast<const NetworkChange*>(pStep)->alter()] / sum;
    }
    const double linear = group.pLinear->parameter();
    const double quad = group.pQuad->parameter();
    const double creation = group.pLinearCreation->parameter();
    // Centred at the mean of all observed values.
    const double mean = (1 + 2 + 3 + 2 + 2 + 2 + 1 + 3) / 8.0;
    const int v = beh[ego];
    auto utility = [&](int d)
    {
        const double x = v + d - mean;
        const double x0 = v - mean;
        double u = linear * d + quad * (x * x - x0 * x0);
        if (d > 0)
        {
            u += creation * d;
        }
        return u;
    };
    double sum = 0;
    double chosen = 0;
    for (int d = -1; d <= 1; d++)
    {
        if (v + d < 1 || v + d > 3)
        {
            continue;
        }
        const double w = std::exp(utility(d));
        sum += w;
        if (d == static_cast<const BehaviorChange*>(pStep)->difference())
        {
            chosen = w;
        }
    }
    return chosen / sum;
}

// The log-likelihood of the group's chain from first principles.
double closedFormLikelihood(RichGroup& group, bool simpleRates)
{
    TieSet net = {{0, 1}, {1, 2}, {3, 0}};
    std::vector<int> beh = {1, 2, 3, 2};
    const double rates[2] = {group.model.basicRateParameter(group.pNet, 0),
        group.model.basicRateParameter(group.pBeh, 0)};
    const double total = 4 * (rates[0] + rates[1]);
    double sumChoice = 0;
    double sumOptionSet = 0;
    int counts[2] = {0, 0};
    for (const MiniStep* pStep : steps(group.chain()))
    {
        sumChoice += std::log(choiceProbability(pStep, net, beh, group));
        const int v = pStep->networkMiniStep() ? 0 : 1;
        sumOptionSet += std::log(rates[v] / total);
        counts[v]++;
        applyTo(pStep, net, beh);
    }
    if (simpleRates)
    {
        double result = sumChoice;
        for (int v = 0; v < 2; v++)
        {
            result += counts[v] * std::log(rates[v]) - 4 * rates[v] - logFactorial(counts[v]);
        }
        return result;
    }
    const int k = counts[0] + counts[1];
    return sumChoice + sumOptionSet + logNormalAtOne(k / total, std::sqrt(k) / total) +
        std::log(1 / total);
}

} // namespace

TEST(MLSimulationTest, ChainProbabilitiesAndLikelihoodHaveTheirClosedForms)
{
    RichGroup group;
    MLSimulation& simulation = *group.pSimulation;
    simulation.updateProbabilities();

    const double total = 4 * (1.5 + 0.7);
    const std::vector<MiniStep*> chain = steps(group.chain());
    ASSERT_EQ(chain.size(), 11u);
    TieSet net = {{0, 1}, {1, 2}, {3, 0}};
    std::vector<int> beh = {1, 2, 3, 2};
    for (const MiniStep* pStep : chain)
    {
        EXPECT_NEAR(pStep->reciprocalRate(), 1 / total, 1e-15);
        EXPECT_NEAR(pStep->logOptionSetProbability(),
            std::log((pStep->networkMiniStep() ? 1.5 : 0.7) / total), 1e-12);
        EXPECT_NEAR(pStep->logChoiceProbability(),
            std::log(choiceProbability(pStep, net, beh, group)), 1e-12);
        // The state after the step, for the next one.
        applyTo(pStep, net, beh);
    }
    EXPECT_NEAR(group.chain()->mu(), 11 / total, 1e-14);
    EXPECT_NEAR(group.chain()->sigma2(), 11 / (total * total), 1e-14);
    EXPECT_NEAR(group.chain()->finalReciprocalRate(), 1 / total, 1e-15);
    // Five toggles and the network diagonal; four behaviour steps and the
    // behaviour diagonal.
    EXPECT_NEAR(group.net()->basicRateScore(), -4 + 6 / 1.5, 1e-12);
    EXPECT_NEAR(group.beh()->basicRateScore(), -4 + 5 / 0.7, 1e-12);

    for (bool simple : {true, false})
    {
        simulation.simpleRates(simple);
        EXPECT_NEAR(simulation.calculateLikelihood(), closedFormLikelihood(group, simple), 1e-10)
            << "simple rates " << simple;
    }
}

TEST(MLSimulationTest, ScoresAndDerivativesAreFiniteDifferencesOfTheLikelihood)
{
    // Parameters: the six effects, then the two basic rates. Effects take
    // their parameters when the simulation is built: each point has a
    // simulation of its own, on the same chain.
    const std::vector<double> theta = {-0.4, 0.8, 0.3, 0.2, -0.3, 0.5, 1.5, 0.7};
    const int count = static_cast<int>(theta.size());
    struct Result
    {
        double likelihood[2];
        std::vector<double> scores;
        std::map<std::pair<int, int>, double> derivatives;
    };
    auto evaluate = [&](const std::vector<double>& point)
    {
        RichGroup group(point);
        MLSimulation& simulation = *group.pSimulation;
        const std::vector<EffectInfo*> effects = group.effects();
        Result result;
        simulation.initialize(0);
        simulation.updateProbabilities();
        for (int simple = 0; simple < 2; simple++)
        {
            simulation.simpleRates(simple == 1);
            result.likelihood[simple] = simulation.calculateLikelihood();
        }
        for (int k = 0; k < 6; k++)
        {
            result.scores.push_back(simulation.score(effects[k]));
            for (int l = 0; l < 6; l++)
            {
                result.derivatives[{k, l}] = simulation.derivative(effects[k], effects[l]);
            }
        }
        result.scores.push_back(group.net()->basicRateScore());
        result.scores.push_back(group.beh()->basicRateScore());
        result.derivatives[{6, 6}] = group.net()->basicRateDerivative();
        result.derivatives[{7, 7}] = group.beh()->basicRateDerivative();
        return result;
    };

    const Result at = evaluate(theta);
    const double h = 1e-5;
    for (int l = 0; l < count; l++)
    {
        std::vector<double> point = theta;
        point[l] = theta[l] + h;
        const Result up = evaluate(point);
        point[l] = theta[l] - h;
        const Result down = evaluate(point);

        // The simple rate model holds every parameter; in the general one
        // the rates also enter the durations, which the objective-function
        // scores do not touch.
        EXPECT_NEAR(at.scores[l], (up.likelihood[1] - down.likelihood[1]) / (2 * h), 1e-6)
            << "parameter " << l;
        if (l < 6)
        {
            EXPECT_NEAR(at.scores[l], (up.likelihood[0] - down.likelihood[0]) / (2 * h), 1e-6)
                << "parameter " << l << ", general rate model";
        }
        // Derivatives are kept for pairs in the order of the effects of one
        // variable; pairs of two variables do not depend on each other.
        for (int k = 0; k <= l; k++)
        {
            const bool sameVariable = (k < 3) == (l < 3) && k < 6 && l < 6;
            const bool rate = k == l && l >= 6;
            const double stored = sameVariable || rate ? at.derivatives.at({k, l}) : 0;
            EXPECT_NEAR(stored, (up.scores[k] - down.scores[k]) / (2 * h), 1e-6)
                << "pair " << k << ", " << l;
        }
    }
}

TEST(MLSimulationTest, RunningStateStartsFromTheImputedValues)
{
    // Tie (1,2) and actor 2's value are missing at the start; the chain's
    // initial state imputes them.
    MLGroup group(3, {{0, 1}}, {{0, 1}, {2, 0}}, true);
    group.pNet->missing(1, 2, 0, true);
    const int start[3] = {1, 2, 2};
    const int end[3] = {2, 2, 3};
    for (int i = 0; i < 3; i++)
    {
        group.pBeh->value(0, i, start[i]);
        group.pBeh->value(1, i, end[i]);
    }
    group.pBeh->missing(0, 2, true);
    group.effect("net", "density", "eval", 0);
    MLSimulation& simulation = group.build();
    testsupport::withRSeed(2, [&] { simulation.connect(0); });
    ASSERT_EQ(simulation.rMissingOptions().size(), 2u);
    EXPECT_EQ(*simulation.rMissingOptions()[0], Option(0, 1, 2));
    EXPECT_EQ(*simulation.rMissingOptions()[1], Option(1, 2, 0));

    Chain* pChain = group.chain();
    std::unique_ptr<MiniStep> pToggle(group.toggle(1, 2));
    std::unique_ptr<MiniStep> pDown(group.step(2, -1));
    pChain->changeInitialState(pToggle.get());
    pChain->changeInitialState(pDown.get());

    // Before every ministep: the imputed start with the ministeps before it.
    TieSet net = {{0, 1}, {1, 2}};
    std::vector<int> beh = {1, 2, 1};
    for (MiniStep* pStep = pChain->pFirst()->pNext();; pStep = pStep->pNext())
    {
        simulation.setStateBefore(pStep);
        EXPECT_EQ(ties(group.net()->pNetwork()), net);
        EXPECT_EQ(values(group.beh()), beh);
        if (pStep == pChain->pLast())
        {
            break;
        }
        applyTo(pStep, net, beh);
    }
    // The chain still leads to the end observation but for the imputed
    // values: the end state differs where the start was changed.
    EXPECT_EQ(net, TieSet({{0, 1}, {1, 2}, {2, 0}}));

    // Imputed start values become initial-state differences; the end-state
    // differences lead from the end observation to the end state.
    pChain->createInitialStateDifferences();
    EXPECT_EQ(pChain->rInitialStateDifferences().size(), 2u);
    simulation.createEndStateDifferences();
    const std::vector<MiniStep*>& rEnd = pChain->rEndStateDifferences();
    ASSERT_EQ(rEnd.size(), 2u);
    EXPECT_TRUE(rEnd[0]->networkMiniStep());
    EXPECT_EQ(static_cast<const NetworkChange*>(rEnd[0])->alter(), 2);
    EXPECT_EQ(rEnd[1]->ego(), 2);
    EXPECT_EQ(static_cast<const BehaviorChange*>(rEnd[1])->difference(), -1);
}

TEST(MLSimulationTest, EndStateDifferencesOfAValueMissingAtTheEnd)
{
    MLGroup group(2, {}, {}, true);
    group.pBeh->value(0, 0, 1);
    group.pBeh->value(1, 0, 4);
    group.pBeh->value(1, 1, 2);
    group.pBeh->value(0, 1, 2);
    group.pBeh->missing(1, 0, true);
    group.effect("net", "density", "eval", 0);
    MLSimulation& simulation = group.build();
    testsupport::withRSeed(2, [&] { simulation.connect(0); });
    Chain* pChain = group.chain();
    ASSERT_EQ(pChain->ministepCount(), 4);
    // Every step of actor 0 is missing at the end.
    EXPECT_EQ(pChain->missingBehaviorMiniStepCount(), 3);

    simulation.gotoLastState();
    simulation.createEndStateDifferences();
    EXPECT_TRUE(pChain->rEndStateDifferences().empty());

    // Two of the three steps up gone: the chain ends at 2, the data hold 4.
    for (int k = 0; k < 2; k++)
    {
        MiniStep* pStep = pChain->pFirst()->pNext();
        pChain->remove(pStep);
        delete pStep;
    }
    simulation.gotoLastState();
    simulation.createEndStateDifferences();
    const std::vector<MiniStep*>& rEnd = pChain->rEndStateDifferences();
    ASSERT_EQ(rEnd.size(), 2u);
    for (const MiniStep* pStep : rEnd)
    {
        EXPECT_EQ(pStep->ego(), 0);
        EXPECT_EQ(static_cast<const BehaviorChange*>(pStep)->difference(), -1);
    }
}

TEST(MLSimulationTest, StructuralMiniStepsDoNotCountForTheRateScore)
{
    MLGroup group(3, {}, {{0, 1}}, true);
    for (int i = 0; i < 3; i++)
    {
        group.pBeh->value(0, i, 1 + i);
        group.pBeh->value(1, i, 1 + i);
    }
    group.pBeh->structural(0, 2, true);
    group.effect("net", "density", "eval", 0);
    group.effect("beh", "linear", "eval", 0);
    group.model.basicRateParameter(group.pBeh, 0, 0.5);
    MLSimulation& simulation = group.build();
    testsupport::withRSeed(2, [&] { simulation.connect(0); });
    group.append(group.step(2, 0));
    group.append(group.step(1, 0));
    simulation.updateProbabilities();
    const std::vector<MiniStep*> chain = steps(group.chain());
    // The structural actor's step has its probabilities all the same.
    EXPECT_NEAR(chain[1]->logChoiceProbability(), std::log(1 / 2.0), 1e-12);
    EXPECT_NEAR(chain[2]->logChoiceProbability(), std::log(1 / 3.0), 1e-12);
    EXPECT_NEAR(group.beh()->basicRateScore(), -3 + 1 / 0.5, 1e-12);
}
