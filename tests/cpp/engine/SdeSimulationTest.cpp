// The continuous part of a simulation: the exact discretisation of an
// interval with R's normal draws, the scores against numerical derivatives
// of the log of the Gaussian transition density, and the undefined moves of
// a model without feedback.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../RTestSupport.h"
#include "data/ActorSet.h"
#include "data/ConstantCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "effects/ContinuousEffect.h"
#include "engine/ContinuousVariable.h"
#include "engine/EpochSimulation.h"
#include "engine/SdeSimulation.h"
#include "model/EffectInfo.h"
#include "model/Model.h"

namespace
{

using korva::EpochSimulation;

const double PI = 3.14159265358979323846;

// The parameters of the equation: feedback a, Wiener g, scale s, the
// intercept and the covariate effect.
struct Parameters
{
    double a;
    double g;
    double s;
    double intercept;
    double covariate;
};

// A group of n actors with only the continuous variable "z" and the
// covariate "age"; its model has the feedback of z on itself, the
// intercept, the main effect of age and, unless left out, the Wiener
// effect, for every period.
struct Group
{
    static const int N = 6;

    Group(const Parameters& theta, int observations = 2, bool wiener = true) :
        data(observations),
        parameters(theta)
    {
        pActors = data.createActorSet("actors", N);
        pZ = data.createContinuousData("z", pActors);
        pAge = data.createConstantCovariate("age", pActors);
        for (int i = 0; i < N; i++)
        {
            age.push_back(0.4 * i - 1);
            pAge->value(i, age[i]);
            for (int o = 0; o < observations; o++)
            {
                pZ->value(o, i, std::sin(1.0 + i + 3 * o));
            }
        }
        pZ->calculateProperties();
        model.numberOfPeriods(observations - 1);
        for (int p = 0; p < observations - 1; p++)
        {
            model.basicScaleParameter(p, theta.s);
        }
        pFeedback = model.addEffect("z", "feedback", "eval", theta.a, 0, "z", "", "");
        pIntercept = model.addEffect("z", "intercept", "eval", theta.intercept, 0, "", "", "");
        pCovariate = model.addEffect("z", "effFrom", "eval", theta.covariate, 0, "age", "", "");
        if (wiener)
        {
            pWiener = model.addEffect("z", "wiener", "eval", theta.g, 0, "z", "", "");
        }
    }

    EpochSimulation& build()
    {
        pSimulation.reset(new korva::EpochSimulation(&data, &model));
        return *pSimulation;
    }

    korva::ContinuousVariable& variable() const
    {
        return *pSimulation->pContinuousVariable("z");
    }

    std::vector<double> values() const
    {
        const korva::ContinuousVariable& rVariable = variable();
        return std::vector<double>(rVariable.values(), rVariable.values() + N);
    }

    // The drift of every actor from the values z over an interval dt.
    std::vector<double> drift(const Parameters& theta, const std::vector<double>& z,
        double dt) const
    {
        const double A = std::exp(theta.a * theta.s * dt);
        std::vector<double> d(N);
        for (int i = 0; i < N; i++)
        {
            d[i] = A * z[i] + (A - 1) / theta.a * (theta.intercept + theta.covariate * age[i]);
        }
        return d;
    }

    static double variance(const Parameters& theta, double dt)
    {
        const double A = std::exp(theta.a * theta.s * dt);
        return theta.g * theta.g * (A * A - 1) / (2 * theta.a);
    }

    // log p(to | from) of an interval dt: independent normals of mean the
    // drift and variance Q.
    double logDensity(const Parameters& theta, const std::vector<double>& from,
        const std::vector<double>& to, double dt) const
    {
        const std::vector<double> d = drift(theta, from, dt);
        const double Q = variance(theta, dt);
        double sum = 0;
        for (int i = 0; i < N; i++)
        {
            sum += -0.5 * std::log(2 * PI * Q) - (to[i] - d[i]) * (to[i] - d[i]) / (2 * Q);
        }
        return sum;
    }

    korva::Data data;
    korva::Model model;
    Parameters parameters;
    korva::ActorSet* pActors;
    korva::ContinuousLongitudinalData* pZ;
    korva::ConstantCovariate* pAge;
    std::vector<double> age;
    korva::EffectInfo* pFeedback = nullptr;
    korva::EffectInfo* pIntercept = nullptr;
    korva::EffectInfo* pCovariate = nullptr;
    korva::EffectInfo* pWiener = nullptr;
    std::unique_ptr<korva::EpochSimulation> pSimulation;
};

const Parameters THETA = {-0.7, 1.3, 1.4, 0.5, -0.8};

// The move of one interval: A z + (A - 1)/a times the other effects, plus
// sqrt(Q) times R's next standard normal draw, one per actor in actor
// order, inactive actors included.
TEST(SdeSimulationTest, ExactDiscretisationOfAnInterval)
{
    Group group(THETA);
    group.data.active(group.pActors, 2, 0, false);
    EpochSimulation& simulation = group.build();
    ASSERT_TRUE(simulation.rVariables().empty());
    ASSERT_NE(simulation.pSdeSimulation(), nullptr);
    const double dt = 0.37;
    std::vector<double> start;
    testsupport::withRSeed(5, [&] {
        simulation.initialize(0);
        start = group.values();
        simulation.pSdeSimulation()->setBergstromCoefficients(dt);
        group.variable().update(dt);
    });
    const std::vector<double> normals = testsupport::evalRDoubles("{set.seed(5); rnorm(6)}");
    const double A = std::exp(THETA.a * THETA.s * dt);
    const double Q = Group::variance(THETA, dt);
    EXPECT_NEAR(simulation.pSdeSimulation()->A(), A, 1e-15);
    EXPECT_NEAR(simulation.pSdeSimulation()->Q(), Q, 1e-15);
    const std::vector<double> d = group.drift(THETA, start, dt);
    for (int i = 0; i < Group::N; i++)
    {
        EXPECT_EQ(start[i], group.pZ->value(0, i));
        EXPECT_NEAR(group.variable().value(i), d[i] + std::sqrt(Q) * normals[i], 1e-12) << i;
    }

    std::map<std::string, double> coefficients;
    for (const korva::ContinuousEffect* pEffect : group.variable().rEffects())
    {
        coefficients[pEffect->pEffectInfo()->effectName()] = pEffect->coefficient();
    }
    EXPECT_NEAR(coefficients["feedback"], A, 1e-15);
    EXPECT_NEAR(coefficients["intercept"], THETA.intercept * (A - 1) / THETA.a, 1e-15);
    EXPECT_NEAR(coefficients["effFrom"], THETA.covariate * (A - 1) / THETA.a, 1e-15);
    EXPECT_EQ(coefficients["wiener"], 0);
}

// Without any other variable the total rate is 0: the period ends in its
// first step, which moves the values over the whole period at once.
TEST(SdeSimulationTest, APeriodWithoutRatesIsOneInterval)
{
    Group group(THETA);
    EpochSimulation& simulation = group.build();
    testsupport::withRSeed(9, [&] { simulation.runEpoch(0); });
    const std::vector<double> normals = testsupport::evalRDoubles("{set.seed(9); rnorm(6)}");
    std::vector<double> start(Group::N);
    for (int i = 0; i < Group::N; i++)
    {
        start[i] = group.pZ->value(0, i);
    }
    const std::vector<double> d = group.drift(THETA, start, 1.0);
    for (int i = 0; i < Group::N; i++)
    {
        EXPECT_NEAR(group.variable().value(i),
            d[i] + std::sqrt(Group::variance(THETA, 1.0)) * normals[i], 1e-12) << i;
    }
    EXPECT_EQ(simulation.time(), 1);
}

// The scores of two intervals of the second period equal the derivatives
// of the log-density of both moves, by central differences; what the first
// period accumulated is gone.
TEST(SdeSimulationTest, ScoresAreDerivativesOfTheLogTransitionDensity)
{
    Group group(THETA, 3);
    group.model.needScores(true);
    EpochSimulation& simulation = group.build();
    const double dt[] = {0.37, 0.81};
    std::vector<std::vector<double>> path;
    testsupport::withRSeed(17, [&] {
        simulation.runEpoch(0);
        simulation.initialize(1);
        EXPECT_EQ(simulation.pSdeSimulation()->basicScaleScore(), 0);
        EXPECT_EQ(simulation.score(group.pIntercept), 0);
        path.push_back(group.values());
        for (double interval : dt)
        {
            simulation.pSdeSimulation()->setBergstromCoefficients(interval);
            group.variable().update(interval);
            path.push_back(group.values());
        }
    });

    auto logLikelihood = [&](const Parameters& theta) {
        return group.logDensity(theta, path[0], path[1], dt[0]) +
            group.logDensity(theta, path[1], path[2], dt[1]);
    };
    auto derivative = [&](double Parameters::*parameter) {
        const double h = 1e-6;
        Parameters up = THETA;
        Parameters down = THETA;
        up.*parameter += h;
        down.*parameter -= h;
        return (logLikelihood(up) - logLikelihood(down)) / (2 * h);
    };
    const struct
    {
        const char* name;
        double score;
        double Parameters::*parameter;
    } cases[] = {
        {"feedback", simulation.score(group.pFeedback), &Parameters::a},
        {"wiener", simulation.score(group.pWiener), &Parameters::g},
        {"intercept", simulation.score(group.pIntercept), &Parameters::intercept},
        {"effFrom", simulation.score(group.pCovariate), &Parameters::covariate},
        {"scale", simulation.pSdeSimulation()->basicScaleScore(), &Parameters::s},
    };
    for (const auto& c : cases)
    {
        const double expected = derivative(c.parameter);
        EXPECT_NEAR(c.score, expected, 1e-6 * (1 + std::fabs(expected))) << c.name;
        EXPECT_NE(c.score, 0) << c.name;
    }
}

TEST(SdeSimulationTest, WithoutWienerEffectTheDiffusionIsOne)
{
    Group group(THETA, 2, false);
    EpochSimulation& simulation = group.build();
    simulation.initialize(0);
    simulation.pSdeSimulation()->setBergstromCoefficients(0.5);
    Parameters unit = THETA;
    unit.g = 1;
    EXPECT_EQ(simulation.pSdeSimulation()->wienerParameter(), 1);
    EXPECT_NEAR(simulation.pSdeSimulation()->Q(), Group::variance(unit, 0.5), 1e-15);
}

// Without feedback (or with a feedback of 0) the coefficients divide by 0:
// every value becomes not a number.
TEST(SdeSimulationTest, WithoutFeedbackEveryValueIsNotANumber)
{
    Parameters flat = THETA;
    flat.a = 0;
    Group group(flat);
    EpochSimulation& simulation = group.build();
    testsupport::withRSeed(3, [&] { simulation.runEpoch(0); });
    for (double value : group.values())
    {
        EXPECT_TRUE(std::isnan(value));
    }
}

} // namespace
