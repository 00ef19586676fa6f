#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ConstantCovariate.h"
#include "effects/CovariateEffectTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "model/tables/TableTestSupport.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using covariatetest::CovariateSetup;
using covariatetest::randomAttributes;
using covariatetest::RandomAttributes;
using structuraltest::actorValues;
using structuraltest::addTies;
using structuraltest::expectContributionsEqualStatisticChanges;

namespace
{

// The attribute compositions of "net" that read the network "other" (and
// the attribute as second interaction name), or no network at all.
struct Row
{
    const char* name;
    double p;
    // Whether the attribute is the first interaction name (no network read).
    bool attributeFirst;
};

const Row OTHER_NETWORK_ROWS[] = {
    {"inPopIntnX", 0, false},
    {"inActIntnX", 1, false},
    {"outPopIntnX", 0, false},
    {"outActIntnX", 0, false},
    {"sameXInPopIntn", 2, false},
    {"sameXInActIntn", 0, false},
    {"sameXOutPopIntn", 2, false},
    {"sameXOutActIntn", 2, false},
    {"covNetNet", 0, false},
    {"homCovNetNet", 0, false},
    {"contrastCovNetNet", 0, false},
    {"allDifCovNetNet", 0, false},
    {"jumpFrom", 0, false},
    {"covNetNetIn", 0, false},
    {"homCovNetNetIn", 0, false},
    {"contrastCovNetNetIn", 0, false},
    {"allDifCovNetNetIn", 0, false},
    {"jumpSharedIn", 0, false},
    {"sameWWClosure", 0, false},
    {"diffWWClosure", 0, false},
    {"jumpWWClosure", 0, false},
    {"altDist2W", 2, false},
    {"totDist2W", 2, false},
    {"altInDist2W", 0, false},
    {"totInDist2W", 0, false},
    {"simDist2W", 0, false},
    {"simEgoDist2W", 0, false},
    {"simEgoInDist2W", 0, false},
};

// Effects of "net" from the factory, bound to a setup's state, with their
// contributions and per-ego statistics.
class Effects
{
public:
    explicit Effects(CovariateSetup& setup) : lsetup(setup)
    {
    }

    std::unique_ptr<NetworkEffect> operator()(const std::string& name, double p,
        const std::string& first, const std::string& second, int period = 0)
    {
        linfos.emplace_back(new EffectInfo("net", name, "eval", 1, p, first, second, ""));
        std::unique_ptr<NetworkEffect> result =
            structuraltest::createNetworkEffect(&lsetup.data(), linfos.back().get());
        result->initialize(&lsetup.data(), &lsetup.state(), period, &lsetup.cache());
        return result;
    }

    double contribution(NetworkEffect& effect, int ego, int alter)
    {
        lsetup.prepare(effect, ego);
        return effect.calculateContribution(alter);
    }

    double statistic(NetworkEffect& effect, int ego)
    {
        return actorValues(effect.evaluationStatistic(true), lsetup.current().n())[ego];
    }

private:
    CovariateSetup& lsetup;
    std::vector<std::unique_ptr<EffectInfo>> linfos;
};

// The random attributes of every kind on "net", and the other network
// "other" on the same actors.
class Study
{
public:
    Study(unsigned seed, bool withMissing) :
        lrandom(randomAttributes(N, seed, withMissing)),
        lother(N, false),
        leffects(*lrandom.pSetup)
    {
        std::mt19937 rng(seed + 100);
        tabletest::fillRandomly(lother, 0.4, 0.3, rng);
        setup().state().pNetwork("other", &lother);
    }

    CovariateSetup& setup()
    {
        return *lrandom.pSetup;
    }

    OneModeNetwork& other()
    {
        return lother;
    }

    // The row's effect on the attribute; sameXV compares it with "beh".
    std::unique_ptr<NetworkEffect> effect(const Row& row, const std::string& attribute,
        int period)
    {
        return row.attributeFirst ? leffects(row.name, row.p, attribute, "beh", period) :
                                    leffects(row.name, row.p, "other", attribute, period);
    }

    static const int N = 8;

private:
    RandomAttributes lrandom;
    OneModeNetwork lother;
    Effects leffects;
};

} // namespace

// Where the functions read no tie of the effect's own network, the
// contribution of a tie is what creating it adds to the ego's statistic:
// for each attribute kind, with no values missing (so that contribution
// and statistic count the same values).
TEST(CovariateGenericEffectsTest, ContributionsEqualToggledStatistics)
{
    std::vector<Row> rows(std::begin(OTHER_NETWORK_ROWS), std::end(OTHER_NETWORK_ROWS));
    rows.push_back({"sameXV", 0, true});
    for (unsigned seed : {41u, 42u})
    {
        Study study(seed, false);
        for (const Row& row : rows)
        {
            for (const char* attribute : {"cst", "chg", "beh"})
            {
                for (int period : {0, 1})
                {
                    SCOPED_TRACE(std::string(row.name) + " of " + attribute + ", period " +
                        std::to_string(period) + ", seed " + std::to_string(seed));
                    std::unique_ptr<NetworkEffect> effect = study.effect(row, attribute, period);
                    expectContributionsEqualStatisticChanges(*effect, study.setup().current(),
                        study.setup().cache());
                }
            }
        }
    }
}

// Three actors of value 1 (0, 1, 3) and one of value 2 (actor 2), all
// sending "other" ties to actor 4 of value 1; actor 0 is missing.
TEST(CovariateGenericEffectsTest, ConditionalFormsCountTheImputedValueInTheContributionOnly)
{
    CovariateSetup setup(5);
    setup.constant("x", {1, 1, 2, 1, 1}, {true, false, false, false, false}, 1, 0);
    OneModeNetwork other(5, false);
    addTies(other, {{0, 4}, {1, 4}, {2, 4}, {3, 4}});
    setup.state().pNetwork("other", &other);
    addTies(setup.current(), {{0, 1}, {1, 3}, {1, 2}});
    Effects effects(setup);
    auto contribution = [&](NetworkEffect& e, int ego, int alter) {
        return effects.contribution(e, ego, alter);
    };
    auto egoStatistic = [&](NetworkEffect& e, int ego) { return effects.statistic(e, ego); };
    std::unique_ptr<NetworkEffect> hom = effects("homCovNetNet", 0, "other", "x");
    // The missing ego 0 counts its imputed value 1: actor 4 is the shared
    // receiver of 0 and 1; its statistic is 0.
    EXPECT_EQ(contribution(*hom, 0, 1), 1);
    EXPECT_EQ(egoStatistic(*hom, 0), 0);
    // Different values: nothing, in the contribution and the statistic.
    EXPECT_EQ(contribution(*hom, 1, 2), 0);
    EXPECT_EQ(egoStatistic(*hom, 1), 1);
    std::unique_ptr<NetworkEffect> jump = effects("jumpFrom", 0, "other", "x");
    EXPECT_EQ(contribution(*jump, 1, 3), 0);
    EXPECT_EQ(contribution(*jump, 1, 2), 1);
    EXPECT_EQ(egoStatistic(*jump, 1), 1);
}

// Sums of the attribute are square-rooted from p = 2 on, in the contribution
// (every value) and the statistic (missing ones left out); counts of equal
// values at p = 2 exactly.
TEST(CovariateGenericEffectsTest, ParametersSwitchingSquareRoots)
{
    CovariateSetup setup(4);
    setup.constant("x", {1, 3, 5, 2}, {false, true, false, false}, 4, 0);
    addTies(setup.current(), {{0, 2}, {1, 2}, {3, 2}, {2, 0}});
    Effects effect(setup);
    auto contribution = [&](NetworkEffect& e, int ego, int alter) {
        return effect.contribution(e, ego, alter);
    };
    auto statistic = [&](NetworkEffect& e, int ego) { return effect.statistic(e, ego); };
    // Into actor 2: 1 + 3 + 2 from actors 0, 1 and 3; without the missing 1,
    // 1 + 2.
    std::unique_ptr<NetworkEffect> roots = effect("inPopX", 2, "x", "");
    std::unique_ptr<NetworkEffect> sums = effect("inPopX", 1.99, "x", "");
    EXPECT_EQ(contribution(*roots, 0, 2), std::sqrt(6));
    EXPECT_EQ(contribution(*sums, 0, 2), 6);
    EXPECT_EQ(statistic(*roots, 0), std::sqrt(3));
    EXPECT_EQ(statistic(*sums, 0), 3);
    // In "other", alter 1 sends ties to 0, 2 and 3; with actor 2's value set
    // to 1, two of them share the value 1 of egos 0 and 2, and at p = 2
    // exactly both the contribution and the statistic take the root.
    OneModeNetwork other(4, false);
    addTies(other, {{1, 0}, {1, 2}, {1, 3}});
    setup.state().pNetwork("other", &other);
    setup.data().pConstantCovariate("x")->value(2, 1);
    setup.current().setTieValue(2, 1, 1);
    std::unique_ptr<NetworkEffect> countRoots = effect("sameXOutPopIntn", 2, "other", "x");
    std::unique_ptr<NetworkEffect> counts = effect("sameXOutPopIntn", 2.01, "other", "x");
    EXPECT_EQ(contribution(*counts, 0, 1), 2);
    EXPECT_EQ(contribution(*countRoots, 0, 1), std::sqrt(2));
    // Ego 2 sends ties to 0 (no ties in "other") and to 1.
    EXPECT_EQ(statistic(*counts, 2), 2);
    EXPECT_EQ(statistic(*countRoots, 2), std::sqrt(2));
}
