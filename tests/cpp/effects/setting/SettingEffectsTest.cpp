// The effects of an actor's settings: setting size, primary setting,
// compression and the group attribute. Primary settings are recomputed
// here from dense matrices; statistics and contributions are checked
// against hand counts, closed forms and the shared statistic-change check.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ActorSet.h"
#include "data/ChangingCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "effects/CovariateEffectTestSupport.h"
#include "effects/setting/NetworkWithPrimaryEffect.h"
#include "effects/setting/PrimarySettingEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace
{

using covariatetest::CovariateSetup;
using structuraltest::actorValues;
using structuraltest::addTies;
using structuraltest::expectBulkContributions;
using structuraltest::expectContributionsEqualStatisticChanges;
using structuraltest::TieList;
using tabletest::Matrix;

// The variable "net" with its settings network "primary(net)" in the state.
class SettingSetup : public CovariateSetup
{
public:
    // Registers the still empty settings network under the name the setting size effects look up.
    // The state keeps its address, so ties added later through settings() are seen by bound
    // effects.
    explicit SettingSetup(int n) : CovariateSetup(n), lsettings(n, false)
    {
        state().pNetwork("primary(net)", &lsettings);
    }

    // The setting size effects take their sizes from this network as it stands. The primary
    // effects do not use it; they derive the setting from the ties of the variable itself.
    korva::OneModeNetwork& settings()
    {
        return lsettings;
    }

    // The network observed at the start of the period, returned for writing so that a test can
    // fill it or overwrite it with the current one. The cast relies on the variable being
    // one-mode.
    korva::OneModeNetwork& start()
    {
        return static_cast<korva::OneModeNetwork&>(*data().pNetworkData("net")->pNetwork(0));
    }

    // Writes into the cache entry of the current network, where bound effects look the step type
    // up.
    void stepType(int type)
    {
        cache().pNetworkCache(&current())->stepType(type);
    }

private:
    korva::OneModeNetwork lsettings;
};

// The primary setting of every ego from the dense matrix: actors within
// two steps when direction is ignored, the ego excluded.
std::vector<std::vector<bool>> densePrimary(const Matrix& x)
{
    // First makes the matrix symmetric, then looks for a direct tie or a shared neighbour. With
    // ties 0 to 1 and 2 to 1 only, actors 0 and 2 belong to each other's settings although no
    // directed path joins them.
    const int n = static_cast<int>(x.size());
    std::vector<std::vector<bool>> u(n, std::vector<bool>(n));
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            u[i][j] = x[i][j] != 0 || x[j][i] != 0;
    std::vector<std::vector<bool>> primary(n, std::vector<bool>(n));
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
        {
            bool near = u[i][j];
            for (int h = 0; h < n && !near; h++)
                near = u[i][h] && u[h][j];
            // An ego with a neighbour reaches itself in two steps, there and back, so it has to be
            // taken out explicitly.
            primary[i][j] = near && i != j;
        }
    return primary;
}

int count(const std::vector<bool>& row)
{
    return static_cast<int>(std::count(row.begin(), row.end(), true));
}

// Egos 0 to 3 with setting sizes S = 5, 1, 0, 3 and out-degrees
// D = 2, 3, 0, 0; egos 4 to 6 have neither.
void fillSettingSizes(SettingSetup& setup)
{
    // Ego 1 has more ties than setting members, which gives the negative difference 1 - 3 = -2
    // that the opposite variants must handle.
    addTies(setup.current(), {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {1, 3}});
    addTies(setup.settings(), {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {3, 4},
        {3, 5}, {3, 6}});
}

// One effect name with one internal parameter and the values expected from fillSettingSizes.
struct SettingSizeCase
{
    const char* name;
    // The internal effect parameter. In these cases it selects the form of the statistic, while
    // the contribution follows from the name.
    double p;
    // For egos 0 to 3.
    std::vector<double> contributions;
    // Per ego, and not multiplied by its ties: ego 3 has no out-ties and still scores its setting
    // size of 3.
    std::vector<double> statistics;
};

// The contribution must be the same whichever alter is asked for, and egos 4 to 6, without ties or
// setting, must give 0 throughout.
TEST(SettingEffectsTest, SettingSizeContributionsAndStatisticsByHand)
{
    const double r3 = std::sqrt(3.0);
    const double r5 = std::sqrt(5.0);
    const double l4 = std::log(4.0);
    const std::vector<double> plain = {5, 1, 0, 3};
    // Setting size less out-degree: 5 - 2, 1 - 3, 0 - 0 and 3 - 0.
    const std::vector<double> opposite = {3, -2, 0, 3};
    // The same difference as used in the statistics of the names ending in D, where the negative
    // value of ego 1 counts as 0.
    const std::vector<double> subtracted = {3, 0, 0, 3};
    // In the statistics, parameter 1 keeps the size, 2 takes its root and 0 its logarithm, with a
    // small tolerance, so 2.00005 counts as 2. The contributions use ln(s + 1), the root or 1 / (s
    // + 1) by name. An empty setting gives 0 even for the inverse, and a negative difference is
    // passed on untransformed: -2 stays -2 under Sqrt and Log.
    const SettingSizeCase cases[] = {
        {"settingSizeAct", 1, plain, plain},
        {"settingSizeActSqrt", 1, {r5, 1, 0, r3}, plain},
        // The statistic takes ln(s), not ln(s + 1), and only at p = 0.
        {"settingSizeActLog", 1, {std::log(6.0), std::log(2.0), 0, l4}, plain},
        {"settingSizeActLog", 0, {std::log(6.0), std::log(2.0), 0, l4},
            {std::log(5.0), 0, 0, std::log(3.0)}},
        {"settingSizeActLog", 2.00005, {std::log(6.0), std::log(2.0), 0, l4},
            {r5, 1, 0, r3}},
        {"settingSizeActInv", 1, {1.0 / 6, 0.5, 0, 0.25}, {0, 0, 0, 0}},
        {"settingSizeActInv", 2, {1.0 / 6, 0.5, 0, 0.25}, {r5, 1, 0, r3}},
        {"settingOppAct", 1, opposite, plain},
        {"settingOppActSqrt", 1, {r3, -2, 0, r3}, plain},
        {"settingOppActLog", 1, {l4, -2, 0, l4}, plain},
        {"settingOppActD", 1, opposite, subtracted},
        {"settingOppActSqrtD", 1, {r3, -2, 0, r3}, subtracted},
        {"settingOppActLogD", 0.00005, {l4, -2, 0, l4}, {std::log(3.0), 0, 0, std::log(3.0)}},
    };
    for (const SettingSizeCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + ", p = " + std::to_string(c.p));
        SettingSetup setup(7);
        fillSettingSizes(setup);
        std::unique_ptr<korva::NetworkEffect> effect = setup.effect(c.name, "", c.p);
        // Although the values below do not vary by alter, the effect does not report itself as an
        // ego effect.
        EXPECT_FALSE(effect->egoEffect());
        for (int ego = 0; ego < 7; ego++)
        {
            setup.prepare(*effect, ego);
            const double expected = ego < 4 ? c.contributions[ego] : 0;
            // For ego 0 these are an existing tie, a setting member without a tie, and an actor
            // outside the setting.
            for (int alter : {1, 4, 6})
            {
                if (alter != ego)
                {
                    EXPECT_NEAR(effect->calculateContribution(alter), expected, 1e-12)
                        << "ego " << ego << ", alter " << alter;
                }
            }
            expectBulkContributions(*effect, setup.current(), ego);
        }
        std::vector<double> statistics = actorValues(effect->evaluationStatistic(true), 7);
        for (int ego = 0; ego < 7; ego++)
            EXPECT_NEAR(statistics[ego], ego < 4 ? c.statistics[ego] : 0, 1e-12)
                << "ego " << ego;
    }
}

// The creation variants count only new ties of a ministep in the primary
// setting, and read the step type that the network variable writes into
// the cache after the effects were bound.
TEST(SettingEffectsTest, CreationVariantsFollowTheLiveStepType)
{
    for (const char* name : {"settingLogCreationAct", "settingLogCreationActD"})
    {
        SCOPED_TRACE(name);
        SettingSetup setup(7);
        fillSettingSizes(setup);
        std::unique_ptr<korva::NetworkEffect> effect = setup.effect(name, "", 1);
        // The effect is created before any of these writes, so a step type copied at binding would
        // go unnoticed by the values below. Only type 1 contributes, and it comes last.
        for (int type : {-1, 0, 2, 1})
        {
            setup.stepType(type);
            setup.prepare(*effect, 0);
            // Ego 0: v = S - D = 3; its tie to alter 1 exists already.
            EXPECT_EQ(effect->calculateContribution(1), 0) << "step type " << type;
            // Alter 3 is not yet tied to ego 0, so in a step of type 1 the contribution is ln(3 +
            // 1).
            EXPECT_NEAR(effect->calculateContribution(3), type == 1 ? std::log(4.0) : 0,
                1e-12)
                << "step type " << type;
            expectBulkContributions(*effect, setup.current(), 0);
            // Ego 1: v = -2 is taken as it is.
            setup.prepare(*effect, 1);
            // Alter 4 is not in the setting of ego 1; the step type decides here, not membership.
            EXPECT_EQ(effect->calculateContribution(4), type == 1 ? -2 : 0)
                << "step type " << type;
        }
        // Summed over the egos, the sizes give 5 + 1 + 0 + 3 = 9. With the out-degrees subtracted
        // and the negative difference taken as 0, it is 3 + 0 + 0 + 3 = 6.
        const bool subtract = std::string(name).back() == 'D';
        EXPECT_EQ(effect->evaluationStatistic(), subtract ? 6 : 9);
    }
}

TEST(SettingEffectsTest, PrimarySettingsEqualTheDenseTwoStepNeighbourhoods)
{
    std::mt19937 rng(11);
    for (double density : {0.05, 0.15, 0.4})
    {
        SettingSetup setup(9);
        tabletest::fillRandomly(setup.current(), density, 0.3, rng);
        // The shape of the setting matters, not the effect.
        std::unique_ptr<korva::NetworkEffect> effect = setup.effect("primary", "");
        // The setting itself is visible only through the class shared by the primary effects, so
        // the test goes down to it from the general interface.
        auto* pPrimary = dynamic_cast<korva::NetworkWithPrimaryEffect*>(effect.get());
        ASSERT_NE(pPrimary, nullptr);
        std::vector<std::vector<bool>> expected =
            densePrimary(tabletest::denseMatrix(setup.current()));
        for (int ego = 0; ego < 9; ego++)
        {
            // The degree and membership read below belong to the ego prepared last, so preparing
            // has to come first for each ego.
            setup.prepare(*effect, ego);
            EXPECT_EQ(pPrimary->primaryDegree(), count(expected[ego])) << "ego " << ego;
            for (int a = 0; a < 9; a++)
                EXPECT_EQ(pPrimary->inPrimarySetting(a), expected[ego][a])
                    << "ego " << ego << ", actor " << a;
        }
    }

    // An isolate has an empty setting; an ego whose only tie is a mutual
    // one to an isolate has that isolate alone.
    SettingSetup setup(4);
    addTies(setup.current(), {{0, 1}, {1, 0}});
    std::unique_ptr<korva::NetworkEffect> effect = setup.effect("primDegActLog", "");
    auto* pPrimary = dynamic_cast<korva::PrimarySettingEffect*>(effect.get());
    setup.prepare(*effect, 3);
    EXPECT_EQ(pPrimary->primaryDegree(), 0);
    // An empty setting gives ln(0 + 1) = 0.
    EXPECT_EQ(effect->calculateContribution(0), 0);
    setup.prepare(*effect, 0);
    EXPECT_EQ(pPrimary->primaryDegree(), 1);
    EXPECT_TRUE(pPrimary->inPrimarySetting(1));
    EXPECT_FALSE(pPrimary->inPrimarySetting(0));
    // Actor 2 lies outside the setting of ego 0 and still gets ln(1 + 1): the contribution depends
    // on the ego alone.
    EXPECT_NEAR(effect->calculateContribution(2), std::log(2.0), 1e-12);
    EXPECT_TRUE(effect->egoEffect());
    std::unique_ptr<korva::NetworkEffect> inverse = setup.effect("primDegActInv", "");
    setup.prepare(*inverse, 3);
    // The inverse of an empty setting is 1 / (0 + 1) = 1, unlike settingSizeActInv, which gives 0
    // there.
    EXPECT_EQ(inverse->calculateContribution(0), 1);
}

// Recomputes the transform that a name asks for. A size of 3 becomes ln 4 for Log, the root of 3
// for Sqrt, 1 / 4 for Inv and stays 3 otherwise.
double transformed(const std::string& name, int v)
{
    if (name.find("Log") != std::string::npos)
        return std::log(v + 1.0);
    if (name.find("Sqrt") != std::string::npos)
        return std::sqrt(static_cast<double>(v));
    if (name.find("Inv") != std::string::npos)
        return 1 / (v + 1.0);
    return v;
}

// The names with Diff work on the setting size less the ego's out-degree, the others on the size
// itself.
const char* const PRIMARY_DEGREE_NAMES[] = {"primDegAct", "primDegActDiff",
    "primDegActDiffSqrt", "primDegActSqrt", "primDegActLog", "primDegActInv"};

// With the current network equal to the observed start, creating a tie
// changes the ego's statistic by the transformed size of its setting.
TEST(SettingEffectsTest, PrimaryDegreeContributionsAreStatisticChanges)
{
    std::mt19937 rng(5);
    for (const char* name : PRIMARY_DEGREE_NAMES)
    {
        SCOPED_TRACE(name);
        SettingSetup setup(8);
        tabletest::fillRandomly(setup.current(), 0.2, 0.3, rng);
        // Needed because the statistic takes the setting from the start of the period and the
        // contribution from the current network; with different networks the two would not match.
        setup.start() = setup.current();
        std::unique_ptr<korva::NetworkEffect> effect = setup.effect(name, "");
        expectContributionsEqualStatisticChanges(*effect, setup.current(), setup.cache());
    }
}

// The statistic weighs the ego's ties by the transformed size of its setting
// at the start of the period, plus that in the current network from p = 2.
TEST(SettingEffectsTest, PrimaryDegreeStatisticsEqualDenseDefinitions)
{
    std::mt19937 rng(8);
    for (const char* name : PRIMARY_DEGREE_NAMES)
    {
        // Below 2 only the start of the period counts; at 2 the term of the current network is
        // added.
        for (double p : {0.0, 2.0})
        {
            SCOPED_TRACE(std::string(name) + ", p = " + std::to_string(p));
            SettingSetup setup(8);
            tabletest::fillRandomly(setup.current(), 0.25, 0.3, rng);
            tabletest::fillRandomly(setup.start(), 0.15, 0.3, rng);
            // Drawn independently of the other two networks. The endowment statistic is expected
            // to use only the number of lost ties per ego.
            korva::Network lost(8, 8);
            tabletest::fillRandomly(lost, 0.2, 0, rng);
            const Matrix c = tabletest::denseMatrix(setup.current());
            const Matrix s = tabletest::denseMatrix(setup.start());
            const std::vector<std::vector<bool>> pc = densePrimary(c);
            const std::vector<std::vector<bool>> ps = densePrimary(s);
            const bool difference = std::string(name).find("Diff") != std::string::npos;
            std::unique_ptr<korva::NetworkEffect> effect = setup.effect(name, "", p);
            std::vector<double> eval = actorValues(effect->evaluationStatistic(true), 8);
            std::vector<double> endow =
                actorValues(effect->endowmentStatistic(&lost, true), 8);
            for (int i = 0; i < 8; i++)
            {
                const int dc = structuraltest::outDegree(c, i);
                const int ds = structuraltest::outDegree(s, i);
                // For primDegActLog with 3 setting members at the start, 5 now and p = 2, the
                // weight is ln 4 + ln 6; with p = 0 it is ln 4. For the Diff names the out-degree
                // subtracted comes from the same network as the setting.
                const double weight =
                    transformed(name, count(ps[i]) - (difference ? ds : 0)) +
                    (p >= 2 ? transformed(name, count(pc[i]) - (difference ? dc : 0)) : 0);
                EXPECT_NEAR(eval[i], dc * weight, 1e-9) << "ego " << i;
                // The same weight as in the evaluation statistic, applied to the lost ties instead
                // of the current ones.
                EXPECT_NEAR(endow[i], lost.outDegree(i) * weight, 1e-9) << "ego " << i;
            }
        }
    }
}

TEST(SettingEffectsTest, PrimaryTiesContributionsAreStatisticChanges)
{
    std::mt19937 rng(21);
    for (const char* name : {"primary", "nonPrimary"})
    {
        SCOPED_TRACE(name);
        SettingSetup setup(8);
        tabletest::fillRandomly(setup.current(), 0.15, 0.3, rng);
        // As with the degree effects, the statistic judges membership by the start network and the
        // contribution by the current one, so both have to agree here.
        setup.start() = setup.current();
        std::unique_ptr<korva::NetworkEffect> effect = setup.effect(name, "");
        // Membership differs by alter, so these cannot be ego effects.
        EXPECT_FALSE(effect->egoEffect());
        expectContributionsEqualStatisticChanges(*effect, setup.current(), setup.cache());
    }
}

// Contributions are compared with the current setting and statistics with that of the start, which
// is why the two networks are drawn separately here.
TEST(SettingEffectsTest, CompressionAndTieStatisticsEqualDenseDefinitions)
{
    std::mt19937 rng(3);
    const int n = 9;
    for (double density : {0.1, 0.3, 0.7})
    {
        for (double p : {0.5, 2.0})
        {
            SCOPED_TRACE("density " + std::to_string(density) + ", p = " + std::to_string(p));
            SettingSetup setup(n);
            tabletest::fillRandomly(setup.current(), density, 0.3, rng);
            tabletest::fillRandomly(setup.start(), 0.2, 0.3, rng);
            const Matrix c = tabletest::denseMatrix(setup.current());
            const std::vector<std::vector<bool>> pc = densePrimary(c);
            const std::vector<std::vector<bool>> ps =
                densePrimary(tabletest::denseMatrix(setup.start()));
            std::unique_ptr<korva::NetworkEffect> compress = setup.effect("primCompress", "", p);
            std::unique_ptr<korva::NetworkEffect> outside = setup.effect("nonPCompress", "", p);
            for (int i = 0; i < n; i++)
            {
                const int P = count(pc[i]);
                const int D = structuraltest::outDegree(c, i);
                // The members of the setting that the ego has no tie to, divided by p, and never
                // below 1 inside the logarithm. With P = 5, D = 2 and p = 0.5 this is ln 6; with p
                // = 3 it is ln 1 = 0.
                const double in = D < P ? std::log(std::max(1.0, (P - D) / p)) : 0;
                // The same form for the actors outside the setting, n - 1 - P of them. The ego is
                // left out of the n.
                const double out = P < n - 1 ? std::log(std::max(1.0, (n - 1 - P) / p)) : 0;
                setup.prepare(*compress, i);
                // Two separate effect objects, so each has to be prepared for the ego.
                setup.prepare(*outside, i);
                for (int j = 0; j < n; j++)
                {
                    if (j == i)
                        continue;
                    // The penalty falls on alters inside the setting for primCompress, and on
                    // those outside it for nonPCompress; the other alters get 0.
                    EXPECT_NEAR(compress->calculateContribution(j), pc[i][j] ? -in : 0, 1e-12)
                        << "ego " << i << ", alter " << j;
                    EXPECT_NEAR(outside->calculateContribution(j), pc[i][j] ? 0 : -out, 1e-12)
                        << "ego " << i << ", alter " << j;
                    // The logarithm is of a number of at least 1, so a contribution can lower the
                    // value of a tie but not raise it.
                    EXPECT_LE(compress->calculateContribution(j), 0);
                }
                expectBulkContributions(*compress, setup.current(), i);
                expectBulkContributions(*outside, setup.current(), i);
            }
            // Ties of the current network inside and outside the start's
            // settings.
            std::vector<double> inside(n), outsideTies(n);
            // Counts ties, not setting members: a current tie falls on one side or the other by
            // the settings of the start network.
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++)
                    if (c[i][j])
                        (ps[i][j] ? inside : outsideTies)[i]++;
            const std::pair<const char*, std::vector<double>> expected[] = {
                {"primary", inside}, {"primCompress", {}}, {"nonPrimary", {}},
                {"nonPCompress", {}}};
            for (const auto& e : expected)
            {
                std::unique_ptr<korva::NetworkEffect> effect = setup.effect(e.first, "", p);
                std::vector<double> values = actorValues(effect->evaluationStatistic(true), n);
                for (int i = 0; i < n; i++)
                {
                    const std::string name = e.first;
                    // The statistics are plain tie counts with a sign. Neither the logarithm nor p
                    // enters them, so primCompress is the negative of primary, and both names for
                    // the outside share one value, the same for p = 0.5 and p = 2.
                    const double want = name == "primary" ? inside[i] :
                        name == "primCompress" ? -inside[i] : -outsideTies[i];
                    EXPECT_EQ(values[i], want) << name << ", ego " << i;
                }
            }
        }
    }
}

// Compression is 0 inside a setting that the ego's ties fill or that leaves
// fewer than p actors, and 0 outside a setting of every other actor.
TEST(SettingEffectsTest, CompressionTermsVanishAtTheirBounds)
{
    // Small networks that put the compression terms exactly at the points where they become 0.
    SettingSetup setup(5);
    // Ego 0 tied to 1 and 2, which are tied to 3: P = 3, D = 2.
    addTies(setup.current(), {{0, 1}, {0, 2}, {1, 3}});
    std::unique_ptr<korva::NetworkEffect> wide = setup.effect("primCompress", "", 0.5);
    std::unique_ptr<korva::NetworkEffect> narrow = setup.effect("primCompress", "", 1.5);
    setup.prepare(*wide, 0);
    setup.prepare(*narrow, 0);
    // Actor 3 belongs to the setting of ego 0 through actor 1 and is its only member without a tie
    // from ego 0, so the term is ln(1 / 0.5) = ln 2.
    EXPECT_NEAR(wide->calculateContribution(3), -std::log(2.0), 1e-12);
    // Here 1 / 1.5 is below 1 and is raised to 1, whose logarithm is 0.
    EXPECT_EQ(narrow->calculateContribution(3), 0);
    // Ego 1 reaches everyone (P = 4 = n - 1) with D = 1: nothing outside.
    addTies(setup.current(), {{4, 3}});
    std::unique_ptr<korva::NetworkEffect> outside = setup.effect("nonPCompress", "", 0.5);
    // The new tie puts actor 4 in reach through 3, while actor 2 is reached through 0.
    setup.prepare(*outside, 1);
    for (int j : {0, 2, 3, 4})
        EXPECT_EQ(outside->calculateContribution(j), 0) << "alter " << j;
    // Ego 3 with every setting member tied to it: D = P.
    addTies(setup.current(), {{3, 0}, {3, 1}, {3, 2}, {3, 4}});
    // Ties were added and the ego is another one since the last call, so the effect has to be
    // prepared again.
    setup.prepare(*wide, 3);
    EXPECT_EQ(wide->calculateContribution(1), 0);
}

// The group value is built from the observed attribute values of all actors and does not depend on
// the ego's ties.
TEST(SettingEffectsTest, GroupEffectsOfAChangingCovariate)
{
    SettingSetup setup(4);
    // The second table marks the missing values by period and actor. The 6 of actor 2 would shift
    // the mean from 4 to 4.5 if it were used.
    setup.changing("chg", {{1, 2, 6, 9}, {0, 0, 0, 0}},
        {{false, false, true, false}, {true, true, true, true}}, 8, 0);
    addTies(setup.current(), {{0, 1}, {0, 2}, {3, 1}});
    // Period 0: the mean of 1, 2 and 9, actor 2 being missing.
    std::unique_ptr<korva::NetworkEffect> average = setup.effect("avGroupEgoX", "chg");
    std::unique_ptr<korva::NetworkEffect> total = setup.effect("totGroupEgoX", "chg");
    EXPECT_TRUE(average->egoEffect());
    setup.prepare(*average, 0);
    setup.prepare(*total, 0);
    EXPECT_DOUBLE_EQ(average->calculateContribution(3), 4);
    // The total is the mean times all four actors, 4 * 4 = 16, not the sum 12 of the three
    // observed values.
    EXPECT_DOUBLE_EQ(total->calculateContribution(3), 16);
    expectContributionsEqualStatisticChanges(*average, setup.current(), setup.cache());
    expectContributionsEqualStatisticChanges(*total, setup.current(), setup.cache());
    // Period 1: every value is missing.
    std::unique_ptr<korva::NetworkEffect> empty = setup.effect("avGroupEgoX", "chg", 0, 1);
    // With no value left to average, the result is 0 and not a division by zero.
    setup.prepare(*empty, 0);
    EXPECT_EQ(empty->calculateContribution(1), 0);
    EXPECT_EQ(empty->evaluationStatistic(), 0);
}

// The current values of a dependent variable, centred, are averaged anew for
// every ego, so a change between egos shows.
TEST(SettingEffectsTest, GroupEffectsFollowCurrentDependentValues)
{
    SettingSetup setup(4);
    // Observation means 2, 2 and 3, from which the centring value 7 / 3 follows.
    const std::vector<std::vector<int>> observed = {{1, 2, 3, 2}, {2, 2, 2, 2}, {3, 3, 3, 3}};
    const std::vector<std::vector<bool>> none(3, std::vector<bool>(4, false));
    // Overall mean (2 + 2 + 3) / 3.
    setup.behavior("beh", observed, none, 0, {1, 4, 4, 3}, {1, 1, 1, 1});
    setup.continuous("cnt", {{0.5, 1, 1, 1.5}, {1, 1, 1, 1}, {1, 1, 1, 1}}, none, 0,
        {2, 0, 0, 0});
    addTies(setup.current(), {{0, 1}, {1, 2}, {1, 3}, {2, 0}});
    std::unique_ptr<korva::NetworkEffect> average = setup.effect("avGroupEgoX", "beh");
    std::unique_ptr<korva::NetworkEffect> total = setup.effect("totGroupEgoX", "beh");
    // The current values 1, 4, 4 and 3 have mean 3, so the centred mean is 2 / 3.
    const double centredMean = 3 - 7.0 / 3;
    setup.prepare(*average, 2);
    EXPECT_NEAR(average->calculateContribution(0), centredMean, 1e-12);
    setup.prepare(*total, 2);
    EXPECT_NEAR(total->calculateContribution(0), 4 * centredMean, 1e-12);
    // Each of the four ties carries the centred total of the four actors, 4 * 2 / 3, which gives
    // 32 / 3.
    EXPECT_NEAR(total->evaluationStatistic(), 4 * 4 * centredMean, 1e-12);
    expectContributionsEqualStatisticChanges(*average, setup.current(), setup.cache());

    // Continuous values are served alike: mean 0.5 less the overall mean 1.
    std::unique_ptr<korva::NetworkEffect> continuous = setup.effect("avGroupEgoX", "cnt");
    setup.prepare(*continuous, 1);
    EXPECT_NEAR(continuous->calculateContribution(0), -0.5, 1e-12);
}

TEST(SettingEffectsTest, RefusalsAndTheirMessages)
{
    // Requires an exception with exactly this text. The failure reported after the call throws
    // nothing itself, so it does not end up in the handler.
    auto expectMessage = [](auto call, const std::string& message) {
        try
        {
            call();
            ADD_FAILURE() << "no error, expected: " << message;
        }
        catch (const std::exception& e)
        {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };

    // Without settings the state has no primary network.
    CovariateSetup plain(4);
    expectMessage([&] { plain.effect("settingSizeAct", ""); },
        "Settings network 'primary(net)' expected but not found.");

    SettingSetup setup(4);
    setup.constant("cst", {1, 2, 3, 4}, std::vector<bool>(4, false), 3, 0);
    for (const char* name : {"avGroupEgoX", "totGroupEgoX"})
    {
        // Both names report the same text, which mentions avGroupEgoX even when the total was
        // asked for.
        expectMessage([&] { setup.effect(name, "cst"); },
            "avGroupEgoX effect not meaningful for constant covariate 'cst'.");
    }
    for (const char* name : {"primCompress", "nonPCompress"})
    {
        // The parameter divides the number of actors in the compression term, so 0 is refused
        // along with negative values.
        for (double p : {0.0, -1.0})
        {
            expectMessage([&] { setup.create(name, "", p); },
                "Internal effect parameter should be positive in PrimaryCompressionEffect");
        }
    }
    // The two effects without compression have no such divisor and accept these values.
    EXPECT_NO_THROW(setup.effect("primary", "", 0));
    EXPECT_NO_THROW(setup.effect("nonPrimary", "", -1));

    std::unique_ptr<korva::NetworkEffect> effect = setup.effect("primDegActDiff", "");
    auto* pPrimary = dynamic_cast<korva::PrimarySettingEffect*>(effect.get());
    // The Diff names pass a difference to the transform; a negative one is refused with the value
    // in the text, while 0 is allowed.
    expectMessage([&] { pPrimary->transform(-3); },
        "negative value in PrimarySettingEffect::transform: value= -3");
    EXPECT_EQ(pPrimary->transform(0), 0);

    // Three senders and four receivers: a setting links actors of one set in both directions,
    // which such a network cannot offer.
    structuraltest::EffectSetup twoMode(3, 4, false);
    for (const char* name : {"primDegAct", "primary"})
    {
        expectMessage([&] { twoMode.effect(name); },
            "One-mode network expected in NetworkWithPrimaryEffect");
    }
}

// A group of receivers larger than the actors of the attribute would be read
// past the attribute's end.
TEST(SettingEffectsTest, GroupEffectsRefuseMoreReceiversThanActors)
{
    korva::Data data(2);
    korva::ActorSet* pActors = data.createActorSet("actors", 3);
    data.createNetworkData("net", pActors, data.createActorSet("events", 5));
    korva::ChangingCovariate* pCovariate = data.createChangingCovariate("chg", pActors);
    // Values exist for the three actors only, while the network below has five receivers.
    for (int i = 0; i < 3; i++)
        pCovariate->value(i, 0, i);
    korva::Network network(3, 5);
    korva::State state;
    state.pNetwork("net", &network);
    korva::Cache cache;
    korva::EffectInfo info("net", "totGroupEgoX", "eval", 1, 0, "chg", "", "");
    // Created outside the try block, so the expected refusal has to come from binding and not from
    // construction.
    std::unique_ptr<korva::NetworkEffect> effect =
        structuraltest::createNetworkEffect(&data, &info);
    try
    {
        effect->initialize(&data, &state, 0, &cache);
        ADD_FAILURE() << "no error";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_EQ(std::string(e.what()),
            "Effect 'totGroupEgoX': the 5 receivers of the network outnumber the 3 actors "
            "of 'chg'.");
    }
}

} // namespace
