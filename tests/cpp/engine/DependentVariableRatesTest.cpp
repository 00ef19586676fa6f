// Rates of the simulated dependent variables: basic and setting rates,
// covariate factors, structural factors, the pair-based total and the errors
// of building the rate function. Each group is built into a full simulation,
// so the variables are the network variables it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "RTestSupport.h"
#include "data/ActorSet.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "engine/DependentVariable.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "model/Model.h"
#include "network/Network.h"
#include "network/Permission_Type.h"

using namespace korva;

namespace
{

using Matrix = std::vector<std::vector<int>>;

// The tie matrices are N by N and the degree helpers loop to N, so changing it means resizing
// NET_TIES and NET2_TIES as well.
const int N = 5;
// Three observations bound two periods, which is why the tests use only periods 0 and 1 and the
// changing covariate is filled for OBSERVATIONS - 1 periods.
const int OBSERVATIONS = 3;

// Observation 0 of "net": out-degrees 3 2 1 1 0, in-degrees 1 2 2 1 1,
// reciprocated degrees 1 1 1 1 0.
const Matrix NET_TIES = {
    {0, 1, 1, 1, 0},
    {1, 0, 1, 0, 0},
    {0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
};

// Observation 0 of "net2" (another network on the same actors).
const Matrix NET2_TIES = {
    {0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0},
    {1, 1, 0, 0, 0},
    {1, 1, 1, 0, 1},
    {0, 0, 0, 0, 0},
};

// Writes the matrix into observation 0 only. Just the ones are stored, so a pair without a tie
// keeps whatever value the data object starts with.
void storeTies(NetworkLongitudinalData* pData, const Matrix& ties)
{
    // The diagonal is skipped for one-mode data, where an actor cannot be tied to itself. In
    // two-mode data i and j number different actor sets, so i == j is an ordinary pair there.
    for (int i = 0; i < pData->n(); i++)
        for (int j = 0; j < static_cast<int>(ties[i].size()); j++)
            if (!(pData->oneModeNetwork() && i == j) && ties[i][j])
                pData->tieValue(i, j, 0, 1);
    // The properties are derived from the stored ties, so this has to come after the loop.
    pData->calculateProperties();
}

// One group with the actors of "net" and "net2", a second actor set
// "others" and covariates on both sets. Effects are added before build().
struct Group
{
    // Declared before the simulation on purpose: members are destroyed in reverse order, so the
    // simulation goes first, then the model, then the data it was built from.
    std::unique_ptr<Data> pData;
    Model model;
    // This and the raw pointers below come from the create calls of pData and are not deleted by
    // Group. They must not be used after the group is gone.
    ActorSet* pActors;
    ActorSet* pOthers;
    OneModeNetworkLongitudinalData* pNet;
    OneModeNetworkLongitudinalData* pNet2;
    ConstantCovariate* pConstant;
    ChangingCovariate* pChanging;
    std::unique_ptr<EpochSimulation> pSimulation;

    // Without "net2" the pointer stays null and the simulation has "net" as its only variable,
    // which keeps the pair-based model tests to a single network.
    explicit Group(bool withNet2 = true) : pData(new Data(OBSERVATIONS)), pNet2(nullptr)
    {
        pActors = pData->createActorSet("actors", N);
        pOthers = pData->createActorSet("others", 3);
        pNet = pData->createOneModeNetworkData("net", pActors);
        storeTies(pNet, NET_TIES);
        if (withNet2)
        {
            pNet2 = pData->createOneModeNetworkData("net2", pActors);
            storeTies(pNet2, NET2_TIES);
        }
        pConstant = pData->createConstantCovariate("cc", pActors);
        pChanging = pData->createChangingCovariate("chc", pActors);
        for (int i = 0; i < N; i++)
        {
            // Gives the actors -1, -0.5, 0, 0.5 and 1. The tests repeat the formula 0.5 * i - 1 in
            // their expected values, so both must change together. The changing covariate is 0 1 2
            // 0 1 in period 0 and one lower for every actor in period 1.
            pConstant->value(i, 0.5 * i - 1);
            for (int p = 0; p < OBSERVATIONS - 1; p++)
                pChanging->value(i, p, (i % 3) - p);
        }
    }

    // Adds a rate effect to the model. Here the rate type stands before the second interaction
    // name so that the latter can default to empty, while addEffect takes them the other way
    // round.
    EffectInfo* rate(std::string variable, std::string name, double parameter,
        std::string interaction1, std::string rateType, std::string interaction2 = "")
    {
        return model.addEffect(variable, name, "rate", parameter, 0, interaction1,
            interaction2, rateType);
    }

    // Builds the rate functions from the model as it stands, so effects, settings, symmetry and
    // model type have to be in place before. If the constructor throws, reset() is never reached
    // and pSimulation stays null, which is the path BuildErrors takes.
    void build()
    {
        pSimulation.reset(new EpochSimulation(pData.get(), &model));
    }

    // Maps an actor set of the data to its counterpart in the simulation, where the active flags
    // live. Needs build() first.
    SimulationActorSet* simulated(const ActorSet* pSet) const
    {
        return pSimulation->pSimulationActorSet(pSet);
    }

    // Every actor of the set active except the listed ones.
    void activate(const ActorSet* pSet, const std::vector<int>& inactive = {})
    {
        SimulationActorSet* pSimulated = simulated(pSet);
        // Everyone is switched on before the listed actors are switched off, so a repeated call
        // does not inherit inactive actors from the previous one.
        for (int i = 0; i < pSimulated->n(); i++)
            pSimulated->active(i, true);
        for (int i : inactive)
            pSimulated->active(i, false);
    }

    // The cast yields null if the simulation has no network variable of that name, and callers
    // dereference the result unchecked.
    NetworkVariable* variable(std::string name) const
    {
        return dynamic_cast<NetworkVariable*>(pSimulation->pVariable(name));
    }

    // Activates all actors, starts the period and computes the rates.
    DependentVariable* ratesOf(std::string name, int period,
        const std::vector<int>& inactive = {})
    {
        // The active flags have to be set before the rates are computed, because an inactive actor
        // gets rate 0 at that moment. Only the named variable is initialized; a test whose effects
        // read another network must start that one itself.
        activate(pActors, inactive);
        activate(pOthers);
        DependentVariable* pVariable = variable(name);
        pVariable->initialize(period);
        pVariable->calculateRates();
        return pVariable;
    }
};

// Adds up the individual rates independently of totalRate(), which for pair-based models is a
// different quantity.
double sum(const DependentVariable* pVariable)
{
    double total = 0;
    for (int i = 0; i < pVariable->n(); i++)
        total += pVariable->rate(i);
    return total;
}

// The running sums from which the simulation draws the actor of a ministep
// are those of the current rates.
void expectCumulativeRates(DependentVariable* pVariable)
{
    // Entry i holds the rates of actors 0 to i added together, so rates 2.5, 0, 2.5 give 2.5, 2.5,
    // 5. An inactive actor leaves the sum unchanged.
    const double* cumulative = pVariable->cumulativeRates();
    double total = 0;
    for (int i = 0; i < pVariable->n(); i++)
    {
        total += pVariable->rate(i);
        EXPECT_DOUBLE_EQ(total, cumulative[i]) << "actor " << i;
    }
}

// ---------------------------------------------------------------------------
// Basic rates and settings

TEST(DependentVariableRatesTest, BasicRateForActorsThatCanChange)
{
    Group group;
    group.model.basicRateParameter(group.pNet, 1, 2.5);
    group.build();

    // Actors 1 and 3 are inactive, so three actors of rate 2.5 remain and the total is 7.5.
    DependentVariable* pNet = group.ratesOf("net", 1, {1, 3});
    const std::vector<double> expected = {2.5, 0, 2.5, 0, 2.5};
    for (int i = 0; i < N; i++)
        EXPECT_DOUBLE_EQ(expected[i], pNet->rate(i)) << "actor " << i;
    EXPECT_DOUBLE_EQ(7.5, pNet->totalRate());
    // Covariate factor times structural product, summed over the three.
    EXPECT_DOUBLE_EQ(3, pNet->nonSettingsRate());
    // A step type of -1 stands for no setting, as opposed to 0 and up, which index the settings.
    EXPECT_EQ(-1, pNet->stepType());
    EXPECT_EQ(0, pNet->numberSettings());

    // A period whose rate was never set reads 1.
    pNet->initialize(0);
    // The active flags outlast the new initialize(), so the total is again over three actors, now
    // of rate 1 each.
    pNet->calculateRates();
    EXPECT_DOUBLE_EQ(1, pNet->basicRate());
    EXPECT_DOUBLE_EQ(3, pNet->totalRate());
}

TEST(DependentVariableRatesTest, StepTypeWithoutSettingsDrawsNothing)
{
    Group group;
    group.build();
    DependentVariable* pNet = group.ratesOf("net", 0);
    double next = 0;
    // Both calls share one seeded stream. Had getStepType() consumed a number, the runif(1) after
    // it would return the second uniform of seed 11 and differ from the first one compared below.
    testsupport::withRSeed(11, [&] {
        EXPECT_EQ(-1, pNet->getStepType());
        next = testsupport::evalRDoubles("runif(1)")[0];
    });
    EXPECT_DOUBLE_EQ(testsupport::evalRDoubles("{ set.seed(11); runif(1) }")[0], next);
}

TEST(DependentVariableRatesTest, SettingRatesReplaceTheBasicRate)
{
    Group group;
    group.pNet->addSettingName("universal", "universal", "", Permission_Type::BOTH);
    group.pNet->addSettingName("primary", "primary", "", Permission_Type::BOTH);
    // Given on purpose although settings exist: the basic rate is expected to read 0 below, so
    // this 3.0 must not leak into any rate.
    group.model.basicRateParameter(group.pNet, 0, 3.0);
    group.model.settingRateParameter(group.pNet, "universal", 0, 2.0);
    group.model.settingRateParameter(group.pNet, "primary", 0, 6.0);
    group.rate("net", "cc", 0.4, "cc", "covariate");
    group.build();

    DependentVariable* pNet = group.variable("net");
    EXPECT_EQ(2, pNet->numberSettings());
    EXPECT_EQ(-1, pNet->stepType());
    // Settings are numbered from 0 in the order they were added, and an index outside that range
    // gives null instead of an error.
    ASSERT_NE(nullptr, pNet->pSetting(0));
    ASSERT_NE(nullptr, pNet->pSetting(1));
    EXPECT_EQ(nullptr, pNet->pSetting(2));
    EXPECT_EQ(nullptr, pNet->pSetting(-1));

    group.ratesOf("net", 0, {4});
    // The setting rates 2 and 6 add up to 8, which takes the place of the basic rate. The step
    // type probabilities are the shares 2 / 8 and 6 / 8.
    EXPECT_DOUBLE_EQ(0, pNet->basicRate());
    EXPECT_DOUBLE_EQ(8, pNet->settingRate());
    EXPECT_DOUBLE_EQ(0.25, pNet->stepTypeProbability(0));
    EXPECT_DOUBLE_EQ(0.75, pNet->stepTypeProbability(1));
    double nonSettings = 0;
    for (int i = 0; i < N; i++)
    {
        // Actor 4 is inactive and contributes 0. Actor 0 has covariate -1, so its factor is
        // exp(-0.4), about 0.67, and its rate about 5.36.
        const double covariate = i == 4 ? 0 : std::exp(0.4 * (0.5 * i - 1));
        EXPECT_DOUBLE_EQ(8 * covariate, pNet->rate(i)) << "actor " << i;
        nonSettings += covariate;
    }
    // The rates without the setting part are the bare covariate factors, so the total is exactly 8
    // times this sum.
    EXPECT_NEAR(nonSettings, pNet->nonSettingsRate(), 1e-12);
    EXPECT_NEAR(8 * nonSettings, pNet->totalRate(), 1e-12);

    // The step type is drawn with the probabilities 0.25 and 0.75 from one
    // uniform each.
    std::vector<int> drawn;
    testsupport::withRSeed(5, [&] {
        for (int k = 0; k < 20; k++)
        {
            drawn.push_back(pNet->getStepType());
            EXPECT_EQ(drawn.back(), pNet->stepType());
        }
    });
    std::vector<double> u = testsupport::evalRDoubles("{ set.seed(5); runif(20) }");
    // Draw k must match uniform k, which also proves that each call uses one number. A uniform of
    // 0.1 picks setting 0 and one of 0.6 picks setting 1.
    for (int k = 0; k < 20; k++)
        EXPECT_EQ(u[k] > 0.25 ? 1 : 0, drawn[k]) << "draw " << k;
}

// ---------------------------------------------------------------------------
// Covariate factors

TEST(DependentVariableRatesTest, ConstantAndChangingCovariateFactors)
{
    Group group;
    group.model.basicRateParameter(group.pNet, 0, 1.5);
    group.model.basicRateParameter(group.pNet, 1, 2.0);
    group.rate("net", "cc", 0.7, "cc", "covariate");
    group.rate("net", "chc", -0.3, "chc", "covariate");
    group.build();

    // Period 0 comes back after period 1 to show that the basic rate and the changing covariate
    // are taken afresh at each start and nothing of period 1 lingers.
    for (int period : {0, 1, 0})
    {
        DependentVariable* pNet = group.ratesOf("net", period, {2});
        const double basic = period == 0 ? 1.5 : 2.0;
        double total = 0;
        for (int i = 0; i < N; i++)
        {
            // Covariate effects add up in the exponent. In period 0 actor 1 has values -0.5 and 1,
            // giving 1.5 * exp(-0.35 - 0.3), about 0.78; in period 1 actor 4 has 1 and 0, giving 2
            // * exp(0.7).
            const double expected = i == 2 ? 0
                : basic * std::exp(0.7 * (0.5 * i - 1) - 0.3 * ((i % 3) - period));
            EXPECT_NEAR(expected, pNet->rate(i), 1e-12) << "period " << period << " actor " << i;
            total += expected;
        }
        EXPECT_NEAR(total, pNet->totalRate(), 1e-12);
    }
}

TEST(DependentVariableRatesTest, ConstantCovariateWinsOverChangingOfTheSameName)
{
    Group group;
    ConstantCovariate* pConstant = group.pData->createConstantCovariate("x", group.pActors);
    ChangingCovariate* pChanging = group.pData->createChangingCovariate("x", group.pActors);
    for (int i = 0; i < N; i++)
    {
        // The two covariates differ by 10 for every actor so that a mix-up shows: actor 3 has rate
        // exp(0.6), about 1.8, from the constant one, but would have exp(2.6), about 13.5, from
        // the changing one.
        pConstant->value(i, i);
        for (int p = 0; p < OBSERVATIONS - 1; p++)
            pChanging->value(i, p, 10 + i);
    }
    group.rate("net", "x", 0.2, "x", "covariate");
    group.build();
    DependentVariable* pNet = group.ratesOf("net", 1);
    for (int i = 0; i < N; i++)
        EXPECT_NEAR(std::exp(0.2 * i), pNet->rate(i), 1e-12);
    // Scores are kept per covariate that entered the rate function, so asking for one tells which
    // covariate was used. The shadowed one is unknown to the variable and throws.
    EXPECT_NO_THROW(pNet->constantCovariateScore(pConstant));
    EXPECT_THROW(pNet->changingCovariateScore(pChanging), std::invalid_argument);
}

TEST(DependentVariableRatesTest, EmptyOrUnknownRateTypesAreIgnored)
{
    Group group;
    // With parameter 5 any of these effects would push rates far from 1 if it were applied. The
    // third names a covariate that does not exist, yet building succeeds because the name is
    // looked up only for known rate types.
    group.rate("net", "cc", 5, "cc", "");
    group.rate("net", "outRate", 5, "", "nonsense");
    group.rate("net", "nothing", 5, "nothing", "unknown");
    group.build();
    DependentVariable* pNet = group.ratesOf("net", 0);
    for (int i = 0; i < N; i++)
        EXPECT_DOUBLE_EQ(1, pNet->rate(i));
    EXPECT_TRUE(pNet->constantRates());
}

// ---------------------------------------------------------------------------
// Structural rate factors

int outDegree(const Matrix& ties, int i)
{
    // The degree helpers count from the matrix, not from the network under test, so the expected
    // values do not depend on the code being checked. Actor 0 of NET_TIES sends to 1, 2 and 3,
    // which gives 3.
    int k = 0;
    for (int j = 0; j < N; j++)
        k += ties[i][j];
    return k;
}

// Counts down column j: actor 0 of NET_TIES is chosen by actors 1 and 3, which gives 2.
int inDegree(const Matrix& ties, int j)
{
    int k = 0;
    for (int i = 0; i < N; i++)
        k += ties[i][j];
    return k;
}

int reciprocalDegree(const Matrix& ties, int i)
{
    int k = 0;
    // A partner counts when both directions exist. In NET_TIES actor 0 has mutual ties with 1 and
    // 3 but not with 2, so its result is 2.
    for (int j = 0; j < N; j++)
        k += ties[i][j] && ties[j][i];
    return k;
}

// Pairs an effect name with the actor statistic that the effect parameter multiplies in the
// exponent of the rate.
struct StructuralCase
{
    const char* name;
    std::function<double(const Matrix&, int)> statistic;
};

// The inverse and log forms add 1 to the degree, which keeps them defined for an actor without
// ties: actor 4 has out-degree 0, so its inverse is 1 and its log is 0.
const std::vector<StructuralCase> STRUCTURAL_CASES = {
    {"outRate", [](const Matrix& t, int i) { return double(outDegree(t, i)); }},
    {"inRate", [](const Matrix& t, int i) { return double(inDegree(t, i)); }},
    {"recipRate", [](const Matrix& t, int i) { return double(reciprocalDegree(t, i)); }},
    {"outRateInv", [](const Matrix& t, int i) { return 1.0 / (outDegree(t, i) + 1); }},
    {"outRateLog", [](const Matrix& t, int i) { return std::log(outDegree(t, i) + 1.0); }},
    {"inRateInv", [](const Matrix& t, int i) { return 1.0 / (inDegree(t, i) + 1); }},
    {"inRateLog", [](const Matrix& t, int i) { return std::log(inDegree(t, i) + 1.0); }},
    {"recipRateInv",
        [](const Matrix& t, int i) { return 1.0 / (reciprocalDegree(t, i) + 1); }},
    {"recipRateLog",
        [](const Matrix& t, int i) { return std::log(reciprocalDegree(t, i) + 1.0); }},
};

TEST(DependentVariableRatesTest, EachStructuralFactorAlone)
{
    for (const StructuralCase& rCase : STRUCTURAL_CASES)
    {
        SCOPED_TRACE(rCase.name);
        // A new group for each case, since effects stay in the model and would multiply with those
        // of earlier cases.
        Group group;
        group.model.basicRateParameter(group.pNet, 0, 1.5);
        group.rate("net", rCase.name, 0.6, "", "structural");
        group.build();
        DependentVariable* pNet = group.ratesOf("net", 0, {3});
        // Structural factors change with the network during a period, so the variable may not
        // treat its rates as constant.
        EXPECT_FALSE(pNet->constantRates());
        double total = 0;
        double nonSettings = 0;
        for (int i = 0; i < N; i++)
        {
            const double factor = std::exp(0.6 * rCase.statistic(NET_TIES, i));
            const double expected = i == 3 ? 0 : 1.5 * factor;
            // structuralRate() ignores whether the actor is active: actor 3 still has its factor
            // here while its rate is 0. For outRate, actor 0 has factor exp(0.6 * 3) and rate 1.5
            // times that.
            EXPECT_NEAR(factor, pNet->structuralRate(i), 1e-12) << "actor " << i;
            EXPECT_NEAR(expected, pNet->rate(i), 1e-12) << "actor " << i;
            total += expected;
            nonSettings += i == 3 ? 0 : factor;
        }
        EXPECT_NEAR(total, pNet->totalRate(), 1e-12);
        EXPECT_NEAR(nonSettings, pNet->nonSettingsRate(), 1e-12);
    }
}

TEST(DependentVariableRatesTest, AllFactorsMultiplyAndFollowTheCurrentNetwork)
{
    Group group;
    group.model.basicRateParameter(group.pNet, 0, 0.8);
    group.rate("net", "cc", 0.3, "cc", "covariate");
    group.rate("net", "outRate", 0.25, "", "structural");
    // The three structural effects cover the ways to name a network: an empty name means the
    // variable's own network, "net" names it explicitly and "net2" refers to another variable.
    group.rate("net", "recipRateLog", -0.4, "net", "structural");
    group.rate("net", "inRateInv", 1.1, "net2", "structural");
    group.build();

    Matrix net = NET_TIES;
    // Captures net by reference, so the same lambda gives the new expectation once the matrix is
    // edited below. For actor 0 the exponent starts as -0.3 + 0.75 - 0.4 ln 3 + 1.1 / 4.
    auto expectedRate = [&](int i) {
        return 0.8 * std::exp(0.3 * (0.5 * i - 1)) * std::exp(0.25 * outDegree(net, i)) *
            std::exp(-0.4 * std::log(reciprocalDegree(net, i) + 1.0)) *
            std::exp(1.1 / (inDegree(NET2_TIES, i) + 1));
    };

    // The factor of "net2" reads its current network, set at its start.
    group.variable("net2")->initialize(0);
    DependentVariable* pNet = group.ratesOf("net", 0);
    for (int i = 0; i < N; i++)
        EXPECT_NEAR(expectedRate(i), pNet->rate(i), 1e-12) << "actor " << i;
    expectCumulativeRates(pNet);

    // The rates of a variable with structural factors are recomputed at
    // every call, valid or not.
    Network* pNetwork = group.variable("net")->pNetwork();
    // The matrix must be edited in step with the network. Adding 4 -> 0 raises the out-degree of
    // actor 4 to 1. Removing 0 -> 1 lowers that of actor 0 to 2 and also breaks a mutual tie, so
    // the reciprocated degrees of actors 0 and 1 each drop by one.
    pNetwork->setTieValue(4, 0, 1);
    pNetwork->setTieValue(0, 1, 0);
    net[4][0] = 1;
    net[0][1] = 0;
    pNet->calculateRates();
    double total = 0;
    for (int i = 0; i < N; i++)
    {
        EXPECT_NEAR(expectedRate(i), pNet->rate(i), 1e-12) << "actor " << i;
        total += expectedRate(i);
    }
    EXPECT_NEAR(total, pNet->totalRate(), 1e-12);
    EXPECT_NEAR(total, sum(pNet), 1e-12);
    expectCumulativeRates(pNet);
}

// ---------------------------------------------------------------------------
// Pair-based total

TEST(DependentVariableRatesTest, PairBasedModelsCountOrderedPairs)
{
    struct Case
    {
        int modelType;
        bool symmetric;
        double total;
    };
    // Three active actors of rate 1: 9 - 3 ordered pairs in the pair-based
    // models of a symmetric network, otherwise the plain sum.
    for (const Case& rCase : std::vector<Case>{
             {4, true, 6}, {5, true, 6}, {6, true, 6}, {1, true, 3}, {3, true, 3},
             {4, false, 3}})
    {
        SCOPED_TRACE(testing::Message() << "model type " << rCase.modelType
                                        << (rCase.symmetric ? " symmetric" : ""));
        Group group(false);
        // Symmetry and model type are set on the data before build(), since the simulation is made
        // from them.
        group.pNet->symmetric(rCase.symmetric);
        group.pNet->modelType(rCase.modelType);
        group.build();
        DependentVariable* pNet = group.ratesOf("net", 0, {0, 2});
        // Actors 1, 3 and 4 are active with rate 1. The 6 of the pair-based cases is the squared
        // sum of rates less the sum of squares, while the individual rates still add up to 3 in
        // every case.
        EXPECT_DOUBLE_EQ(rCase.total, pNet->totalRate());
        EXPECT_DOUBLE_EQ(3, sum(pNet));
    }
}

// ---------------------------------------------------------------------------
// Validity of constant rates

TEST(DependentVariableRatesTest, ConstantRatesAreRecomputedOnlyWhenInvalid)
{
    Group group;
    const ActorSet* pBipSenders = group.pOthers;
    NetworkLongitudinalData* pBip =
        group.pData->createNetworkData("bip", pBipSenders, group.pActors);
    pBip->calculateProperties();
    group.rate("net", "cc", 0.5, "cc", "covariate");
    group.build();

    DependentVariable* pNet = group.ratesOf("net", 0);
    EXPECT_TRUE(pNet->constantRates());
    // Actor 2 has covariate 0 and therefore rate 1, which makes the switches between 1 and 0 below
    // easy to read.
    EXPECT_DOUBLE_EQ(std::exp(0.5 * (0.5 * 2 - 1)), pNet->rate(2));
    expectCumulativeRates(pNet);

    SimulationActorSet* pOwn = group.simulated(group.pActors);
    SimulationActorSet* pOther = group.simulated(group.pOthers);
    // Changing the flag directly does not tell the variable anything, so the old rate 1 survives
    // until something invalidates the rates.
    pOwn->active(2, false);
    pNet->calculateRates();
    EXPECT_DOUBLE_EQ(1, pNet->rate(2)) << "valid constant rates are kept";

    pNet->actOnLeaver(pOther, 0);
    pNet->calculateRates();
    EXPECT_DOUBLE_EQ(1, pNet->rate(2)) << "another actor set does not invalidate";

    // The rates become invalid only when the leaver belongs to the variable's own actor set.
    // Nothing is recomputed until calculateRates() runs.
    pNet->actOnLeaver(pOwn, 2);
    pNet->calculateRates();
    EXPECT_DOUBLE_EQ(0, pNet->rate(2));
    expectCumulativeRates(pNet);

    pOwn->active(2, true);
    // Same rule for joiners: actor 2 is active again, but an event of the other set leaves its
    // stored 0 in place.
    pNet->actOnJoiner(pOther, 1);
    pNet->calculateRates();
    EXPECT_DOUBLE_EQ(0, pNet->rate(2));
    pNet->actOnJoiner(pOwn, 2);
    pNet->calculateRates();
    EXPECT_DOUBLE_EQ(1, pNet->rate(2));

    pOwn->active(1, false);
    // Explicit invalidation has the same effect as a leaver or joiner of the own set, here after
    // actor 1 was switched off.
    pNet->invalidateRates();
    pNet->calculateRates();
    EXPECT_DOUBLE_EQ(0, pNet->rate(1));

    // A new period makes the rates invalid too.
    pOwn->active(1, true);
    pNet->initialize(1);
    pNet->calculateRates();
    EXPECT_NEAR(std::exp(0.5 * (0.5 * 1 - 1)), pNet->rate(1), 1e-12);
}

// ---------------------------------------------------------------------------
// Rate scores of the standard form, against sums over the actors

template <class Body>
std::string invalidArgumentOf(Body body)
{
    // Returns the message of the exception so that type and text can be checked in one comparison.
    // Without an exception a fixed text comes back that matches no expected message; an exception
    // of another type passes through and fails the test.
    try
    {
        body();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "no std::invalid_argument";
}

TEST(DependentVariableRatesTest, RateScoresOfSteps)
{
    Group group;
    // Switched on before build() so that the model asks for scores from the start.
    group.model.needScores(true);
    group.model.basicRateParameter(group.pNet, 0, 2.0);
    group.rate("net", "cc", 0.3, "cc", "covariate");
    group.rate("net", "outRate", 0.2, "", "structural");
    group.build();
    DependentVariable* pNet = group.ratesOf("net", 0, {4});
    const NetworkVariable* pOwn = group.variable("net");

    double lambda = 0;
    double covariateSum = 0;
    double outDegreeSum = 0;
    // The total rate and its derivatives with respect to the two effect parameters, each a sum of
    // statistic times rate. The inactive actor 4 has rate 0 and drops out.
    for (int i = 0; i < N; i++)
    {
        const double rate = pNet->rate(i);
        lambda += rate;
        covariateSum += (0.5 * i - 1) * rate;
        outDegreeSum += outDegree(NET_TIES, i) * rate;
    }

    // A step of no variable: only the waiting-time terms.
    pNet->accumulateRateScores(0.5, nullptr, 0);
    // Over a waiting time of 0.5 the log-likelihood loses 0.5 * lambda. Since lambda is
    // proportional to the basic rate 2, its derivative is lambda / 2.
    EXPECT_NEAR(-lambda * 0.5 / 2, pNet->basicRateScore(), 1e-12);
    EXPECT_NEAR(-0.5 * covariateSum, pNet->constantCovariateScore(group.pConstant), 1e-12);
    EXPECT_NEAR(-0.5 * outDegreeSum, pNet->outDegreeScore(pOwn), 1e-12);

    // A step of this variable for actor 1 adds the jump terms.
    pNet->accumulateRateScores(0.25, pNet, 1);
    // Scores accumulate, so the waiting times add to 0.75. The jump adds the derivative of the log
    // rate of actor 1: 1 / 2 for the basic rate, its covariate -0.5 and its out-degree 2.
    EXPECT_NEAR(-lambda * 0.75 / 2 + 0.5, pNet->basicRateScore(), 1e-12);
    EXPECT_NEAR(-0.75 * covariateSum - 0.5, pNet->constantCovariateScore(group.pConstant),
        1e-12);
    EXPECT_NEAR(-0.75 * outDegreeSum + 2, pNet->outDegreeScore(pOwn), 1e-12);

    // "net2" is a variable of the simulation, but no out-degree effect refers to it, so there is
    // no score to return. The lookups below fail likewise for effects that were not added.
    EXPECT_EQ("Unknown network: The given outdegree rate effect is not part of the model.",
        invalidArgumentOf([&] { pNet->outDegreeScore(group.variable("net2")); }));
    EXPECT_EQ("Unknown network: The given inverse reciprocal degree rate effect is not "
              "part of the model.",
        invalidArgumentOf([&] { pNet->inversereciprocalDegreeScore(pOwn); }));
    EXPECT_EQ("Unknown covariate: The given covariate rate effect is not part of the model.",
        invalidArgumentOf([&] { pNet->changingCovariateScore(group.pChanging); }));
    EXPECT_EQ("Unknown setting in settingRateScore.",
        invalidArgumentOf([&] { pNet->settingRateScore("universal"); }));

    // A new period starts the scores afresh.
    pNet->initialize(1);
    EXPECT_EQ(0, pNet->basicRateScore());
    EXPECT_EQ(0, pNet->constantCovariateScore(group.pConstant));
    EXPECT_EQ(0, pNet->outDegreeScore(pOwn));

    // k ln(rho) - n rho with k = 10, n = 5 and rho = 0.5.
    group.model.basicRateParameter(group.pNet, 1, 0.5);
    // The parameter is read when the period starts, so the period has to be initialized again
    // after the change above.
    pNet->initialize(1);
    // The first derivative is k / rho - n = 20 - 5 = 15 and the second is -k / rho^2 = -40. Both
    // calls return the value and also store it for the getters.
    EXPECT_DOUBLE_EQ(15, pNet->calculateMaximumLikelihoodRateScores(10));
    EXPECT_DOUBLE_EQ(-40, pNet->calculateMaximumLikelihoodRateDerivatives(10));
    EXPECT_DOUBLE_EQ(15, pNet->basicRateScore());
    EXPECT_DOUBLE_EQ(-40, pNet->basicRateDerivative());
}

TEST(DependentVariableRatesTest, SettingRateScores)
{
    Group group;
    group.pNet->addSettingName("universal", "universal", "", Permission_Type::BOTH);
    group.pNet->addSettingName("primary", "primary", "", Permission_Type::BOTH);
    group.model.needScores(true);
    group.model.settingRateParameter(group.pNet, "universal", 0, 2.0);
    group.model.settingRateParameter(group.pNet, "primary", 0, 6.0);
    group.build();
    DependentVariable* pNet = group.ratesOf("net", 0, {0});
    EXPECT_DOUBLE_EQ(4, pNet->nonSettingsRate());

    int stepType = -1;
    // The draw has to come before the scores are accumulated, because the step type it leaves in
    // the variable decides which setting receives the jump term.
    testsupport::withRSeed(3, [&] { stepType = pNet->getStepType(); });
    pNet->accumulateRateScores(0.5, pNet, 2);
    // Four active actors with factor 1 wait 0.5, costing each setting 2. Only the drawn one gains
    // the inverse of its rate, so "universal" ends at -1.5 if drawn and at -2 otherwise.
    const double universal = (stepType == 0 ? 1 / 2.0 : 0) - 4 * 0.5;
    const double primary = (stepType == 1 ? 1 / 6.0 : 0) - 4 * 0.5;
    EXPECT_DOUBLE_EQ(universal, pNet->settingRateScore("universal"));
    EXPECT_DOUBLE_EQ(primary, pNet->settingRateScore("primary"));
    // No jump term, and a waiting-time term divided by the basic rate 0.
    EXPECT_EQ(-INFINITY, pNet->basicRateScore());
}

TEST(DependentVariableRatesTest, StandardScoresRefusePairBasedModels)
{
    Group group(false);
    group.pNet->symmetric(true);
    group.pNet->modelType(4);
    group.build();
    DependentVariable* pNet = group.ratesOf("net", 0);
    try
    {
        pNet->accumulateRateScores(0.1, nullptr, 0);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::logic_error& e)
    {
        // std::invalid_argument and std::domain_error derive from std::logic_error and would be
        // caught here too, so the exact type is compared.
        EXPECT_EQ(typeid(std::logic_error), typeid(e));
        EXPECT_STREQ("model type b", e.what());
    }
    // The exception comes before anything is added, so the score is still at its starting value.
    EXPECT_EQ(0, pNet->basicRateScore());
}

// ---------------------------------------------------------------------------
// Errors of building the rate function

struct BuildError
{
    const char* title;
    std::function<void(Group&)> setUp;
    // Refers to the object that typeid yields, which lives until the program ends. The reference
    // makes BuildError non-assignable, which is fine for a constant table.
    const std::type_info& type;
    std::string message;
};

TEST(DependentVariableRatesTest, BuildErrors)
{
    // A network from the actors to the others, so its senders are the usual actors and its
    // receivers a different set. The cases below capture this lambda by value.
    auto twoMode = [](Group& g) {
        NetworkLongitudinalData* pBip = g.pData->createNetworkData("bip", g.pActors, g.pOthers);
        pBip->calculateProperties();
    };
    const std::vector<BuildError> cases = {
        {"unknown covariate", [](Group& g) { g.rate("net", "nothing", 1, "nothing", "covariate"); },
            typeid(std::logic_error), "(2) No individual covariate named 'nothing'."},
        {"covariate naming a network variable",
            [](Group& g) { g.rate("net", "net2", 1, "net2", "covariate"); },
            typeid(std::logic_error), "(2) No individual covariate named 'net2'."},
        {"constant covariate of other actors",
            [](Group& g) {
                // The covariate is found by its name but holds values for the three others, so the
                // actor sets are compared before it is accepted.
                g.pData->createConstantCovariate("oc", g.pOthers);
                g.rate("net", "oc", 1, "oc", "covariate");
            },
            typeid(std::domain_error), "Mismatch of actor sets"},
        {"changing covariate of other actors",
            [](Group& g) {
                g.pData->createChangingCovariate("och", g.pOthers);
                g.rate("net", "och", 1, "och", "covariate");
            },
            typeid(std::domain_error), "Mismatch of actor sets"},
        {"structural naming no variable",
            [](Group& g) { g.rate("net", "outRate", 1, "nope", "structural"); },
            typeid(std::logic_error),
            "The structural rate effect outRate for dependent variable net refers to a "
            "non-existing network variable nope"},
        {"unknown structural name",
            [](Group& g) { g.rate("net", "fooRate", 1, "", "structural"); },
            typeid(std::domain_error), "Unexpected rate effect fooRate"},
        {"recipRate on a two-mode network",
            [twoMode](Group& g) {
                twoMode(g);
                g.rate("bip", "recipRate", 1, "", "structural");
            },
            typeid(std::invalid_argument), "One-mode network variable expected"},
        {"recipRateInv on a two-mode network",
            [twoMode](Group& g) {
                twoMode(g);
                g.rate("bip", "recipRateInv", 1, "", "structural");
            },
            typeid(std::invalid_argument), "One-mode network variable expected"},
        {"recipRateLog of a two-mode network named by another variable",
            [twoMode](Group& g) {
                twoMode(g);
                g.rate("net", "recipRateLog", 1, "bip", "structural");
            },
            typeid(std::invalid_argument), "One-mode network variable expected"},
        {"inRate on the senders of a two-mode network",
            [twoMode](Group& g) {
                // Rates belong to the senders, but in-degrees of this network belong to its
                // receivers, which are the others.
                twoMode(g);
                g.rate("bip", "inRate", 1, "", "structural");
            },
            typeid(std::invalid_argument), "Mismatch of actor sets"},
        {"outRate of a network on other senders",
            [](Group& g) {
                // The network is sent by the others, so its out-degrees cannot serve as a
                // statistic for the actors of "net".
                NetworkLongitudinalData* pOther =
                    g.pData->createNetworkData("obip", g.pOthers, g.pActors);
                pOther->calculateProperties();
                g.rate("net", "outRate", 1, "obip", "structural");
            },
            typeid(std::invalid_argument), "Mismatch of actor sets"},
        {"diffusion naming no variable",
            [](Group& g) { g.rate("net", "avExposure", 1, "nope", "diffusion"); },
            typeid(std::logic_error),
            "The diffusion rate effect avExposure for dependent variable net refers to a "
            "non-existing network variable nope"},
        {"diffusion on other senders",
            [](Group& g) {
                NetworkLongitudinalData* pOther =
                    g.pData->createNetworkData("obip", g.pOthers, g.pActors);
                pOther->calculateProperties();
                g.rate("net", "avExposure", 1, "obip", "diffusion");
            },
            typeid(std::invalid_argument), "Mismatch of actor sets"},
        {"unknown diffusion name",
            [](Group& g) { g.rate("net", "fooExposure", 1, "net2", "diffusion"); },
            typeid(std::domain_error), "Unexpected rate effect fooExposure"},
        {"covariate diffusion name without a covariate",
            [](Group& g) { g.rate("net", "infectCovar", 1, "net2", "diffusion"); },
            typeid(std::domain_error), "Unexpected rate effect infectCovar"},
        {"plain diffusion name with a covariate",
            [](Group& g) { g.rate("net", "avExposure", 1, "net2", "diffusion", "cc"); },
            typeid(std::domain_error), "Unexpected rate effect avExposure"},
    };

    for (const BuildError& rCase : cases)
    {
        SCOPED_TRACE(rCase.title);
        // Each case changes the data or the model of its own group, so the cases stay independent
        // of each other.
        Group group;
        rCase.setUp(group);
        try
        {
            group.build();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& e)
        {
            // The exact type is compared by name, since the catch clause accepts any standard
            // exception and the expected types derive from one another. Comparing strings also
            // puts both names into the failure output.
            EXPECT_EQ(std::string(rCase.type.name()), typeid(e).name());
            EXPECT_EQ(rCase.message, e.what());
        }
    }
}

} // namespace
