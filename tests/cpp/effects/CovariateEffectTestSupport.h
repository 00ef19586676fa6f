// A one-mode network variable "net" with actor attributes of every kind the
// covariate network effects read: a constant covariate "cst", a changing
// covariate "chg", a behaviour variable "beh" and a continuous variable
// "cnt". Each attribute is kept as well in the form the effects should see
// it (values, missing flags, similarity), worked out here independently.
#ifndef LINDVAR_TESTS_EFFECTS_COVARIATEEFFECTTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_COVARIATEEFFECTTESTSUPPORT_H

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/OneModeNetwork.h"

namespace covariatetest
{

const char* const KINDS[] = {"cst", "chg", "beh", "cnt"};

// An attribute as an effect should see it at the bound period.
struct Seen
{
    std::vector<double> x;
    std::vector<bool> missing;
    double range;
    double similarityMean;

    double similarity(int i, int j) const
    {
        return 1 - std::fabs(x[i] - x[j]) / range - similarityMean;
    }
};

class CovariateSetup
{
public:
    // Three observations (two periods) unless asked.
    explicit CovariateSetup(int n, int observations = 3) :
        ln(n),
        lobservations(observations),
        lpData(new korva::Data(observations)),
        lcurrent(n, false)
    {
        lpActors = lpData->createActorSet("actors", n);
        lpData->createOneModeNetworkData("net", lpActors);
        lstate.pNetwork("net", &lcurrent);
        lstate2.pNetwork("net", &lcurrent);
    }

    korva::Data& data()
    {
        return *lpData;
    }

    const korva::ActorSet* pActors() const
    {
        return lpActors;
    }

    korva::OneModeNetwork& current()
    {
        return lcurrent;
    }

    korva::State& state()
    {
        return lstate;
    }

    korva::State& state2()
    {
        return lstate2;
    }

    korva::Cache& cache()
    {
        return lcache;
    }

    // A constant covariate with the given stored values and missing flags.
    void constant(const std::string& name, const std::vector<double>& values,
        const std::vector<bool>& missing, double range, double similarityMean)
    {
        korva::ConstantCovariate* p = lpData->createConstantCovariate(name, lpActors);
        for (int i = 0; i < ln; i++)
        {
            p->value(i, values[i]);
            p->missing(i, missing[i]);
        }
        p->range(range);
        p->similarityMean(similarityMean);
    }

    // A changing covariate: values[period][actor].
    void changing(const std::string& name, const std::vector<std::vector<double>>& values,
        const std::vector<std::vector<bool>>& missing, double range, double similarityMean)
    {
        korva::ChangingCovariate* p = lpData->createChangingCovariate(name, lpActors);
        for (std::size_t period = 0; period < values.size(); period++)
        {
            for (int i = 0; i < ln; i++)
            {
                p->value(i, static_cast<int>(period), values[period][i]);
                p->missing(i, static_cast<int>(period), missing[period][i]);
            }
        }
        p->range(range);
        p->similarityMean(similarityMean);
    }

    // A behaviour variable: observed values[observation][actor]; the state
    // holds current (and the second state current2) values.
    void behavior(const std::string& name, const std::vector<std::vector<int>>& values,
        const std::vector<std::vector<bool>>& missing, double similarityMean,
        const std::vector<int>& current, const std::vector<int>& current2)
    {
        fillObserved(lpData->createBehaviorData(name, lpActors), values, missing,
            similarityMean);
        lints.push_back(current);
        lstate.behaviorValues(name, lints.back().data());
        lints.push_back(current2);
        lstate2.behaviorValues(name, lints.back().data());
    }

    void continuous(const std::string& name, const std::vector<std::vector<double>>& values,
        const std::vector<std::vector<bool>>& missing, double similarityMean,
        const std::vector<double>& current)
    {
        fillObserved(lpData->createContinuousData(name, lpActors), values, missing,
            similarityMean);
        ldoubles.push_back(current);
        lstate.continuousValues(name, ldoubles.back().data());
        lstate2.continuousValues(name, ldoubles.back().data());
    }

    // A new effect of the short name on the attribute, not yet bound.
    std::unique_ptr<korva::NetworkEffect> create(const std::string& name,
        const std::string& attribute, double parameter = 0)
    {
        linfos.emplace_back(new korva::EffectInfo("net", name, "eval", 1.0, parameter,
            attribute, "", ""));
        return structuraltest::createNetworkEffect(lpData.get(), linfos.back().get());
    }

    // The same, bound for the period with the first state.
    std::unique_ptr<korva::NetworkEffect> effect(const std::string& name,
        const std::string& attribute, double parameter = 0, int period = 0)
    {
        std::unique_ptr<korva::NetworkEffect> result = create(name, attribute, parameter);
        result->initialize(lpData.get(), &lstate, period, &lcache);
        return result;
    }

    void prepare(korva::NetworkEffect& rEffect, int ego)
    {
        lcache.initialize(ego);
        rEffect.preprocessEgo(ego);
    }

private:
    template<class Observed, class T>
    void fillObserved(Observed* p, const std::vector<std::vector<T>>& values,
        const std::vector<std::vector<bool>>& missing, double similarityMean)
    {
        for (int o = 0; o < lobservations; o++)
        {
            for (int i = 0; i < ln; i++)
            {
                p->value(o, i, values[o][i]);
                p->missing(o, i, missing[o][i]);
            }
        }
        p->similarityMean(similarityMean);
        p->calculateProperties();
    }

    int ln;
    int lobservations;
    std::unique_ptr<korva::Data> lpData;
    korva::ActorSet* lpActors = nullptr;
    korva::OneModeNetwork lcurrent;
    korva::State lstate;
    korva::State lstate2;
    korva::Cache lcache;
    std::vector<std::unique_ptr<korva::EffectInfo>> linfos;
    // Lists, not vectors: the states keep pointers into the elements.
    std::list<std::vector<int>> lints;
    std::list<std::vector<double>> ldoubles;
};

// Every attribute kind filled at random on n actors of three observations,
// with the values each kind shows the effects. Values come from small sets
// so that equal values occur; with missing, about a fifth of them are
// flagged missing (their stored values stay in use).
struct RandomAttributes
{
    std::unique_ptr<CovariateSetup> pSetup;
    std::map<std::string, Seen> seen;      // at period 0, one-state binding
    std::map<std::string, Seen> seenNext;  // one observation ahead, second state
};

// The mean of the observations' means of the values not missing.
template<class T>
double overallMean(const std::vector<std::vector<T>>& values,
    const std::vector<std::vector<bool>>& missing)
{
    double sum = 0;
    for (std::size_t o = 0; o < values.size(); o++)
    {
        double s = 0;
        int count = 0;
        for (std::size_t i = 0; i < values[o].size(); i++)
        {
            if (!missing[o][i])
            {
                s += values[o][i];
                count++;
            }
        }
        sum += s / count;
    }
    return sum / values.size();
}

inline RandomAttributes randomAttributes(int n, unsigned seed, bool withMissing,
    double networkDensity = 0.35)
{
    std::mt19937 rng(seed);
    RandomAttributes result;
    result.pSetup.reset(new CovariateSetup(n, 3));
    CovariateSetup& setup = *result.pSetup;
    tabletest::fillRandomly(setup.current(), networkDensity, 0.4, rng);

    std::bernoulli_distribution missingDraw(withMissing ? 0.2 : 0);
    auto flags = [&]() {
        std::vector<bool> f(n);
        for (int i = 0; i < n; i++)
            f[i] = missingDraw(rng);
        return f;
    };
    auto pick = [&](const std::vector<double>& from) {
        std::vector<double> v(n);
        std::uniform_int_distribution<std::size_t> index(0, from.size() - 1);
        for (int i = 0; i < n; i++)
            v[i] = from[index(rng)];
        return v;
    };

    // Constant: includes 2 exactly, the threshold of the tests.
    std::vector<double> constantValues = pick({-1, 0.5, 2, 2, 3.25});
    std::vector<bool> constantMissing = flags();
    setup.constant("cst", constantValues, constantMissing, 4.25, 0.3);
    result.seen["cst"] = Seen{constantValues, constantMissing, 4.25, 0.3};
    result.seenNext["cst"] = result.seen["cst"];

    std::vector<std::vector<double>> changingValues = {pick({-0.5, 1, 1, 2.5}),
        pick({0, 1.5, 2, 2})};
    std::vector<std::vector<bool>> changingMissing = {flags(), flags()};
    setup.changing("chg", changingValues, changingMissing, 3, 0.25);
    result.seen["chg"] = Seen{changingValues[0], changingMissing[0], 3, 0.25};
    result.seenNext["chg"] = Seen{changingValues[1], changingMissing[1], 3, 0.25};

    // Behaviour: observed values, then current values of two states.
    std::uniform_int_distribution<int> level(1, 4);
    std::vector<std::vector<int>> observed(3, std::vector<int>(n));
    std::vector<std::vector<bool>> behaviorMissing = {flags(), flags(), flags()};
    for (std::vector<int>& row : observed)
        for (int& v : row)
            v = level(rng);
    // Both extremes observed, so the range is known.
    observed[0][0] = 1;
    observed[0][1] = 4;
    behaviorMissing[0][0] = behaviorMissing[0][1] = false;
    std::vector<int> current(n), current2(n);
    for (int i = 0; i < n; i++)
    {
        current[i] = level(rng);
        current2[i] = level(rng);
    }
    setup.behavior("beh", observed, behaviorMissing, 0.2, current, current2);
    const double behaviorMean = overallMean(observed, behaviorMissing);
    auto centred = [&](const std::vector<int>& values) {
        std::vector<double> x(n);
        for (int i = 0; i < n; i++)
            x[i] = values[i] - behaviorMean;
        return x;
    };
    result.seen["beh"] = Seen{centred(current), behaviorMissing[0], 3, 0.2};
    result.seenNext["beh"] = Seen{centred(current2), behaviorMissing[1], 3, 0.2};

    std::vector<std::vector<double>> continuousObserved = {pick({-1, 0, 0.5, 2}),
        pick({-1, 0, 0.5, 2}), pick({-1, 0, 0.5, 2})};
    continuousObserved[0][0] = -1;
    continuousObserved[0][1] = 2;
    std::vector<std::vector<bool>> continuousMissing = {flags(), flags(), flags()};
    continuousMissing[0][0] = continuousMissing[0][1] = false;
    std::vector<double> continuousCurrent = pick({-1, 0, 0.5, 2});
    setup.continuous("cnt", continuousObserved, continuousMissing, 0.1, continuousCurrent);
    const double continuousMean = overallMean(continuousObserved, continuousMissing);
    std::vector<double> x(n);
    for (int i = 0; i < n; i++)
        x[i] = continuousCurrent[i] - continuousMean;
    result.seen["cnt"] = Seen{x, continuousMissing[0], 3, 0.1};
    result.seenNext["cnt"] = Seen{x, continuousMissing[1], 3, 0.1};
    return result;
}

} // namespace covariatetest

#endif
