// A network variable with its observed data, a current network, a state
// and a cache, on which effects are built by the factory and evaluated;
// with dense-matrix helpers for brute force and the change of a statistic
// when a tie is toggled.
#ifndef LINDVAR_TESTS_EFFECTS_STRUCTURALEFFECTTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_STRUCTURALEFFECTTESTSUPPORT_H

#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/NetworkEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace structuraltest
{

using tabletest::Matrix;

// Ties a -> b, written as pairs.
using TieList = std::vector<std::pair<int, int>>;

// A new network effect for the info from the factory, not yet bound.
inline std::unique_ptr<korva::NetworkEffect> createNetworkEffect(korva::Data* pData,
    const korva::EffectInfo* pInfo)
{
    korva::EffectFactory factory(pData);
    std::unique_ptr<korva::Effect> pEffect(factory.createEffect(pInfo));
    korva::NetworkEffect* pNetworkEffect = dynamic_cast<korva::NetworkEffect*>(pEffect.get());
    if (!pNetworkEffect)
    {
        throw std::logic_error("not a network effect: " + pInfo->effectName());
    }
    pEffect.release();
    return std::unique_ptr<korva::NetworkEffect>(pNetworkEffect);
}

// Variable "net" over the observations (two unless asked), one-mode on n
// actors or two-mode from n actors to m events. The observation at 0 is the
// start network S of period 0; the state holds a separate current network
// C, which the tests change at will.
class EffectSetup
{
public:
    explicit EffectSetup(int n, bool symmetric = false, int observations = 2) :
        lpData(new korva::Data(observations)),
        lpCurrent(new korva::OneModeNetwork(n, false))
    {
        korva::ActorSet* pActors = lpData->createActorSet("actors", n);
        lpOneModeData = lpData->createOneModeNetworkData("net", pActors);
        lpOneModeData->symmetric(symmetric);
        lpNetworkData = lpOneModeData;
        lstate.pNetwork("net", lpCurrent.get());
    }

    EffectSetup(int n, int m, bool oneMode) :
        lpData(new korva::Data(2))
    {
        korva::ActorSet* pActors = lpData->createActorSet("actors", n);
        if (oneMode)
        {
            lpOneModeData = lpData->createOneModeNetworkData("net", pActors);
            lpNetworkData = lpOneModeData;
            lpCurrent.reset(new korva::OneModeNetwork(n, false));
        }
        else
        {
            lpNetworkData = lpData->createNetworkData("net", pActors,
                lpData->createActorSet("events", m));
            lpCurrent.reset(new korva::Network(n, m));
        }
        lstate.pNetwork("net", lpCurrent.get());
    }

    // The current network of a one-mode variable.
    korva::OneModeNetwork& current()
    {
        if (!lpOneModeData)
        {
            throw std::logic_error("not a one-mode variable");
        }
        return static_cast<korva::OneModeNetwork&>(*lpCurrent);
    }

    // The current network of either mode.
    korva::Network& network()
    {
        return *lpCurrent;
    }

    korva::Network& start()
    {
        return *lpNetworkData->pNetwork(0);
    }

    korva::OneModeNetworkLongitudinalData& data()
    {
        if (!lpOneModeData)
        {
            throw std::logic_error("not a one-mode variable");
        }
        return *lpOneModeData;
    }

    korva::Cache& cache()
    {
        return lcache;
    }

    const korva::Data* pData() const
    {
        return lpData.get();
    }

    // A new effect of the short name from the factory, bound for the period.
    std::unique_ptr<korva::NetworkEffect> effect(const std::string& name,
        double parameter = 0, int period = 0)
    {
        linfos.emplace_back(
            new korva::EffectInfo("net", name, "eval", 1.0, parameter, "", "", ""));
        std::unique_ptr<korva::NetworkEffect> result =
            createNetworkEffect(lpData.get(), linfos.back().get());
        bind(*result, period);
        return result;
    }

    void bind(korva::NetworkEffect& rEffect, int period = 0)
    {
        rEffect.initialize(lpData.get(), &lstate, period, &lcache);
    }

    // What the network variable does before asking for contributions.
    void prepare(korva::NetworkEffect& rEffect, int ego)
    {
        lcache.initialize(ego);
        rEffect.preprocessEgo(ego);
    }

    // One tie statistic as the statistic loop computes it.
    double tieStatistic(korva::NetworkEffect& rEffect, int ego, int alter)
    {
        rEffect.initializeStatisticCalculation();
        prepare(rEffect, ego);
        rEffect.onNextEgo(ego);
        double value = rEffect.tieStatistic(alter);
        rEffect.cleanupStatisticCalculation();
        return value;
    }

    // The ego statistic of the current network, likewise.
    double egoStatistic(korva::NetworkEffect& rEffect, int ego)
    {
        rEffect.initializeStatisticCalculation();
        prepare(rEffect, ego);
        rEffect.onNextEgo(ego);
        double value = rEffect.egoStatistic(ego, lpCurrent.get());
        rEffect.cleanupStatisticCalculation();
        return value;
    }

private:
    std::unique_ptr<korva::Data> lpData;
    korva::NetworkLongitudinalData* lpNetworkData = nullptr;
    korva::OneModeNetworkLongitudinalData* lpOneModeData = nullptr;
    std::unique_ptr<korva::Network> lpCurrent;
    korva::State lstate;
    korva::Cache lcache;
    std::vector<std::unique_ptr<korva::EffectInfo>> linfos;
};

// An effect that gives an AlterTerm gives exactly its contributions with it,
// the counts taken by brute force from the network.
inline void expectAlterTerm(const korva::NetworkEffect& effect, const korva::Network& network,
    int ego)
{
    korva::AlterTerm term;
    if (!effect.alterTerm(term))
        return;
    const bool oneMode = network.isOneMode();
    if (!oneMode)
    {
        EXPECT_EQ(term.twoPaths, 0) << "two-paths of a two-mode network";
        EXPECT_EQ(term.reciprocalTwoPaths, 0) << "reciprocal two-paths of a two-mode network";
        EXPECT_EQ(term.inStars, 0) << "in-stars of a two-mode network";
        EXPECT_EQ(term.reverseTwoPaths, 0) << "reverse two-paths of a two-mode network";
        EXPECT_EQ(term.reciprocatedPartners, 0) << "reciprocated partners of a two-mode network";
    }
    for (int j = 0; j < network.m(); j++)
    {
        if (oneMode && j == ego)
            continue;
        int code = 2 * (network.tieValue(ego, j) != 0) + (oneMode && network.tieValue(j, ego) != 0);
        korva::AlterCounts counts;
        counts.inDegree = network.inDegree(j);
        for (int h = 0; oneMode && h < network.n(); h++)
        {
            const bool out = network.tieValue(ego, h) != 0;
            const bool in = network.tieValue(h, ego) != 0;
            counts.twoPaths += out && network.tieValue(h, j) != 0;
            counts.inStars += out && network.tieValue(j, h) != 0;
            counts.reverseTwoPaths += in && network.tieValue(j, h) != 0;
            counts.reciprocatedPartners += out && in && network.tieValue(j, h) != 0;
        }
        const double contribution = effect.calculateContribution(j);
        // Per-alter values enter as a sum of their own, equal but for
        // rounding (the similarity's formula is rearranged).
        const double tolerance = 1e-12 * (1 + std::fabs(contribution));
        if (term.readsAttributes())
            EXPECT_NEAR(term.value(code, counts) + term.attributeValue(j), contribution, tolerance)
                << "alter term, ego " << ego << ", alter " << j;
        else
            EXPECT_EQ(term.value(code, counts), contribution)
                << "alter term, ego " << ego << ", alter " << j;
        // The same through the folded form, up to the rounding of the weight.
        korva::AlterUtility utility;
        utility.add(term, 1.0);
        const double attribute = utility.attributes()
            ? utility.attributeValue(utility.pValues(), utility.pDistances(), j)
            : 0;
        EXPECT_NEAR(utility.value(code, counts.twoPaths, counts.inStars, counts.inDegree,
                        counts.reverseTwoPaths, counts.reciprocatedPartners) +
                attribute,
            contribution, tolerance)
            << "folded alter term, ego " << ego << ", alter " << j;
    }
}

// The contributions of a whole ministep in one call equal the alter-by-alter
// ones for the ego the effect was prepared for: weighted, added to what the
// entries held, at the given stride, only for the permitted alters and never
// for the ego of a one-mode network.
inline void expectBulkContributions(const korva::NetworkEffect& effect,
    const korva::Network& network, int ego)
{
    const int m = network.m();
    const int skipped = network.isOneMode() ? ego : -1;
    const double weight = -0.75;
    const double start = 0.5;
    std::unique_ptr<bool[]> permitted(new bool[m]);
    for (int j = 0; j < m; j++)
        permitted[j] = j % 3 != 1;
    for (const bool* pPermitted : {static_cast<const bool*>(nullptr),
             static_cast<const bool*>(permitted.get())})
    {
        std::vector<double> sums(2 * m, start);
        effect.addContributions(weight, pPermitted, sums.data(), 2);
        for (int j = 0; j < m; j++)
        {
            bool visited = j != skipped && (!pPermitted || pPermitted[j]);
            double expected = visited ? start + effect.calculateContribution(j) * weight : start;
            EXPECT_EQ(sums[2 * j], expected)
                << "bulk contribution, ego " << ego << ", alter " << j
                << (pPermitted ? ", some alters permitted" : ", every alter");
            EXPECT_EQ(sums[2 * j + 1], start) << "entry between the strides, alter " << j;
        }
    }
    expectAlterTerm(effect, network, ego);
}

inline void addTies(korva::Network& network, const TieList& ties, int value = 1)
{
    for (const std::pair<int, int>& tie : ties)
    {
        network.setTieValue(tie.first, tie.second, value);
    }
}

// Symmetric ties: both directions of each pair.
inline void addEdges(korva::Network& network, const TieList& edges)
{
    for (const std::pair<int, int>& edge : edges)
    {
        network.setTieValue(edge.first, edge.second, 1);
        network.setTieValue(edge.second, edge.first, 1);
    }
}

// The per-actor values of a statistic; the effect hands over the array.
inline std::vector<double> actorValues(std::pair<double, double*> result, int n)
{
    std::unique_ptr<double[]> values(result.second);
    return std::vector<double>(values.get(), values.get() + n);
}

// Whether both ties of the pair exist.
inline bool mutual(const Matrix& m, int a, int b)
{
    return m[a][b] != 0 && m[b][a] != 0;
}

inline void toggle(korva::Network& network, int i, int j)
{
    network.setTieValue(i, j, network.tieValue(i, j) ? 0 : 1);
}

// The statistic with the tie i -> j minus without it: the ego's value or,
// for a count over the whole network, the total. The tie is restored.
inline double statisticChange(korva::Network& network, korva::NetworkEffect& effect, int i,
    int j, bool networkLevel = false)
{
    const int n = network.n();
    auto value = [&]() {
        return networkLevel ? effect.evaluationStatistic()
                            : actorValues(effect.evaluationStatistic(true), n)[i];
    };
    const int tie = network.tieValue(i, j);
    const double now = value();
    toggle(network, i, j);
    const double toggled = value();
    network.setTieValue(i, j, tie);
    return tie ? now - toggled : toggled - now;
}

// The shared check of contributions: for every ego and alter of the
// network (no loops), the contribution is what creating the tie adds to the
// ego's statistic (with networkLevel to the total), for absent and present
// ties alike; for one alter of each ego the bulk contributions are checked
// against the single ones as well.
inline void expectContributionsEqualStatisticChanges(korva::NetworkEffect& effect,
    korva::Network& network, korva::Cache& cache, bool networkLevel = false,
    double tolerance = 1e-9)
{
    for (int i = 0; i < network.n(); i++)
    {
        for (int j = 0; j < network.m(); j++)
        {
            if (network.isOneMode() && i == j)
                continue;
            cache.initialize(i);
            effect.preprocessEgo(i);
            if (j == (i == 0 ? 1 : 0))
                expectBulkContributions(effect, network, i);
            double contribution = effect.calculateContribution(j);
            EXPECT_NEAR(contribution, statisticChange(network, effect, i, j, networkLevel),
                tolerance)
                << "ego " << i << ", alter " << j;
        }
    }
}

// The ego's statistic with the tie i -> j minus without it.
inline double egoChange(korva::Network& network, korva::NetworkEffect& effect, int i, int j)
{
    return statisticChange(network, effect, i, j);
}

// Dense degrees of a sender (row) and of a receiver (column).
inline int outDegree(const Matrix& m, int i)
{
    int count = 0;
    for (int value : m[i])
        count += value != 0;
    return count;
}

inline int inDegree(const Matrix& m, int j)
{
    int count = 0;
    for (const std::vector<int>& row : m)
        count += row[j] != 0;
    return count;
}

inline double root(int x)
{
    return std::sqrt(static_cast<double>(x));
}

// Three actors visiting two events: the ties 0 -> 0, 0 -> 1 and 2 -> 1 of
// the two-mode variable "visits", which is also the current network.
class TwoModeVisits
{
public:
    TwoModeVisits() : ldata(2), lvisits(3, 2), lfactory(&ldata)
    {
        korva::ActorSet* pActors = ldata.createActorSet("actors", 3);
        korva::ActorSet* pEvents = ldata.createActorSet("events", 2);
        ldata.createNetworkData("visits", pActors, pEvents);
        addTies(lvisits, {{0, 0}, {0, 1}, {2, 1}});
        lstate.pNetwork("visits", &lvisits);
    }

    // A new effect of the short name from the factory, not yet bound.
    std::unique_ptr<korva::NetworkEffect> effect(const std::string& name,
        double parameter = 0)
    {
        linfos.emplace_back(
            new korva::EffectInfo("visits", name, "eval", 1, parameter, "", "", ""));
        return std::unique_ptr<korva::NetworkEffect>(
            dynamic_cast<korva::NetworkEffect*>(lfactory.createEffect(linfos.back().get())));
    }

    // Binds the effect for period 0.
    void initialize(korva::NetworkEffect& rEffect)
    {
        rEffect.initialize(&ldata, &lstate, 0, &lcache);
    }

    korva::Cache& cache()
    {
        return lcache;
    }

private:
    korva::Data ldata;
    korva::Network lvisits;
    korva::State lstate;
    korva::Cache lcache;
    korva::EffectFactory lfactory;
    std::vector<std::unique_ptr<korva::EffectInfo>> linfos;
};

} // namespace structuraltest

#endif
