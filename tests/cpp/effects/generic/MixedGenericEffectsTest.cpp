#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/generic/GenericEffectTestSupport.h"
#include "effects/generic/MixedNetworkTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using generictest::errorOf;
using mixedtest::MixedStudy;
using structuraltest::actorValues;
using structuraltest::expectContributionsEqualStatisticChanges;
using tabletest::Matrix;
using tabletest::tied;

namespace
{

const int N = MixedStudy::N;
const int M = MixedStudy::M;

// Effects of the study's networks from the factory, bound to its state (and
// with two states to its second state).
class Effects
{
public:
    explicit Effects(MixedStudy& study) : lstudy(study)
    {
    }

    std::unique_ptr<NetworkEffect> create(const std::string& variable, const std::string& name,
        double p, const std::string& i1, const std::string& i2 = "")
    {
        linfos.emplace_back(new EffectInfo(variable, name, "eval", 1, p, i1, i2, ""));
        return structuraltest::createNetworkEffect(&lstudy.data(), linfos.back().get());
    }

    std::unique_ptr<NetworkEffect> effect(const std::string& variable, const std::string& name,
        double p, const std::string& i1, const std::string& i2 = "", bool twoStates = false)
    {
        std::unique_ptr<NetworkEffect> result = create(variable, name, p, i1, i2);
        if (twoStates)
            result->initialize(&lstudy.data(), &lstudy.state(), &lstudy.secondState(), 0,
                &lstudy.cache());
        else
            result->initialize(&lstudy.data(), &lstudy.state(), 0, &lstudy.cache());
        return result;
    }

    double contribution(NetworkEffect& rEffect, int ego, int alter)
    {
        lstudy.cache().initialize(ego);
        rEffect.preprocessEgo(ego);
        return rEffect.calculateContribution(alter);
    }

private:
    MixedStudy& lstudy;
    std::vector<std::unique_ptr<EffectInfo>> linfos;
};

struct ChangeRow
{
    const char* name;
    double p;
    const char* variable;
    const char* i1;
    const char* i2;
};

// The compositions whose contribution at j does not depend on the ego's
// own ties, so that it is what the tie e -> j adds to the ego's statistic,
// and the double out-activity, whose contribution is that change by
// construction; on one-mode pairs, a two-mode own network and a two-mode
// first interaction network.
const ChangeRow CHANGE_ROWS[] = {
    {"to", 0, "A", "B", ""},
    {"to", 2, "T", "A", ""},
    {"to", 3, "A", "B", ""},
    {"toBack", 2, "A", "B", ""},
    {"toBack", 0, "T", "A", ""},
    {"toRecip", 3, "A", "B", ""},
    {"toRecip", 0, "T", "A", ""},
    {"mixedInXW", 0, "A", "B", ""},
    {"WWX.EE", 0, "A", "B", ""},
    {"WWX.FR", 0, "A", "B", ""},
    {"WXX.FE", 0, "A", "B", ""},
    {"WXX.ER", 0, "A", "B", ""},
    {"outOutActIntn", 1, "A", "B", ""},
    {"outOutActIntn", 2, "T", "A", ""},
    {"outOutAvIntn", 2, "A", "B", ""},
    {"outOutDist2ActIntn", 2, "A", "B", ""},
    {"outOutDist2ActIntn", 1, "A", "T", ""},
    {"avAlt.2M.tot", 1, "T", "A", ""},
    {"inPopOutW", 3, "A", "B", ""},
    {"inPopOutW", 4, "T", "A", ""},
    {"sharedTo", 4, "A", "B", ""},
    {"sharedTo", 1, "A", "T", ""},
    {"sharedTo", 3, "T", "A", ""},
    {"avAlt.2M.tie", 2, "A", "T", ""},
    {"sharedToU", 3, "A", "B", "w"},
    {"sharedToU", 2, "T", "A", "w"},
    {"avAltU.2M.tie", 1, "A", "B", "w"},
    {"from.w.ind", -1, "A", "B", "B"},
    {"from.w.ind", 2, "A", "T", "U"},
    {"doubleOutAct", 0, "A", "B", ""},
    {"doubleOutAct", 2, "A", "B", ""},
    {"doubleOutAct", 0, "T", "U", ""},
    {"doubleOutAct", 2.5, "T", "U", ""},
};

} // namespace

TEST(MixedGenericEffectsTest, ContributionsEqualStatisticChanges)
{
    std::vector<std::unique_ptr<MixedStudy>> studies;
    studies.emplace_back(new MixedStudy(101, 0.3));
    studies.emplace_back(new MixedStudy(102, 0.55));
    for (const ChangeRow& row : CHANGE_ROWS)
    {
        double largest = 0;
        for (std::unique_ptr<MixedStudy>& study : studies)
        {
            SCOPED_TRACE(std::string(row.name) + " p " + std::to_string(row.p) + " of " +
                row.variable + " with " + row.i1 + ", density " +
                std::to_string(study->observed("A").averageOutDegree()));
            Effects effects(*study);
            std::unique_ptr<NetworkEffect> effect =
                effects.effect(row.variable, row.name, row.p, row.i1, row.i2);
            largest = std::max(largest, std::fabs(effect->evaluationStatistic()));
            expectContributionsEqualStatisticChanges(*effect, study->current(row.variable),
                study->cache());
        }
        EXPECT_GT(largest, 0) << row.name << " p " << row.p << ": statistics all 0";
    }
}

namespace
{

// The WX closures walk e -> h in I1 = B and h -> j in V = A, the XW ones
// e -> h in A and h -> j in B; toU weighs e -> h in A, h -> j in B by w(e, h).
struct ClosureRow
{
    const char* name;
    bool wx;
    // Counted where X(h) equals X(e) (else where it differs).
    bool same;
    // 0 = every alter, 1 = alters of the ego's value, 2 = of other values.
    int alters;
};

const ClosureRow CLOSURE_ROWS[] = {
    {"sameWXClosure", true, true, 0},
    {"diffWXClosure", true, false, 0},
    {"homWXClosure", true, true, 1},
    {"jumpWXClosure", true, true, 2},
    {"sameXWClosure", false, true, 0},
    {"diffXWClosure", false, false, 0},
};

} // namespace

// Contributions count every stored attribute value, missing ones included;
// statistics leave out the paths through a missing value and give 0 for a
// tie whose ego or alter is missing.
TEST(MixedGenericEffectsTest, ClosuresAndWeightedPathsCountMissingValuesInContributionsOnly)
{
    for (unsigned seed : {103u, 104u})
    {
        MixedStudy study(seed, 0.5);
        Effects effects(study);
        const Matrix a = study.dense("A");
        const Matrix b = study.dense("B");
        auto equal = [&](int i, int k) { return study.x(i) == study.x(k); };
        for (const ClosureRow& row : CLOSURE_ROWS)
        {
            SCOPED_TRACE(std::string(row.name) + ", seed " + std::to_string(seed));
            const Matrix& first = row.wx ? b : a;
            const Matrix& second = row.wx ? a : b;
            auto value = [&](int e, int j, bool excludeMissing) {
                if (excludeMissing && (study.xMissing(e) || study.xMissing(j)))
                    return 0.0;
                if ((row.alters == 1 && !equal(e, j)) || (row.alters == 2 && equal(e, j)))
                    return 0.0;
                double count = 0;
                for (int h = 0; h < N; h++)
                    count += tied(first, e, h) && tied(second, h, j) && equal(e, h) == row.same &&
                        !(excludeMissing && study.xMissing(h));
                return count;
            };
            std::unique_ptr<NetworkEffect> effect = effects.effect("A", row.name, 0, "B", "x");
            const std::vector<double> statistics = actorValues(effect->evaluationStatistic(true), N);
            for (int e = 0; e < N; e++)
            {
                double expected = 0;
                for (int j = 0; j < N; j++)
                {
                    if (j == e)
                        continue;
                    expected += a[e][j] * value(e, j, true);
                    EXPECT_EQ(effects.contribution(*effect, e, j), value(e, j, false))
                        << "ego " << e << ", alter " << j;
                }
                EXPECT_EQ(statistics[e], expected) << "ego " << e;
            }
        }

        const mixedtest::DenseDyadic& w = study.dyadic("w");
        std::unique_ptr<NetworkEffect> toU = effects.effect("A", "toU", 0, "B", "w");
        const std::vector<double> statistics = actorValues(toU->evaluationStatistic(true), N);
        for (int e = 0; e < N; e++)
        {
            double expected = 0;
            for (int j = 0; j < N; j++)
            {
                if (j == e)
                    continue;
                double all = 0;
                double observed = 0;
                for (int h = 0; h < N; h++)
                {
                    if (!tied(a, e, h) || !tied(b, h, j))
                        continue;
                    all += w.centred[e][h];
                    observed += w.missing[e][h] ? 0 : w.centred[e][h];
                }
                expected += a[e][j] * observed;
                EXPECT_NEAR(effects.contribution(*toU, e, j), all, 1e-12)
                    << "toU, ego " << e << ", alter " << j;
            }
            EXPECT_NEAR(statistics[e], expected, 1e-12) << "toU, ego " << e;
        }
    }
}

// "to_gmm" and "from_gmm" read the other network from the second state,
// "to" never does; "to_gmm" reads the own network there too.
TEST(MixedGenericEffectsTest, GmmFormsReadTheSecondState)
{
    MixedStudy study(105, 0.5);
    Effects effects(study);
    const Matrix firstA = study.dense("A");
    const Matrix firstB = study.dense("B");
    const Matrix secondA = study.dense("A", true);
    const Matrix secondB = study.dense("B", true);
    auto to = [&](const Matrix& v, const Matrix& w, int e, int j) {
        double count = 0;
        for (int h = 0; h < N; h++)
            count += tied(w, e, h) && tied(v, h, j);
        return count;
    };
    auto from = [&](const Matrix& w, int e, int j) {
        double count = 0;
        for (int h = 0; h < N; h++)
            count += tied(w, e, h) && tied(w, j, h);
        return count;
    };
    std::unique_ptr<NetworkEffect> toGmm = effects.effect("A", "to_gmm", 0, "B", "", true);
    std::unique_ptr<NetworkEffect> toPlain = effects.effect("A", "to", 0, "B", "", true);
    std::unique_ptr<NetworkEffect> fromGmm = effects.effect("A", "from_gmm", 0, "B", "", true);
    int differences = 0;
    for (int e = 0; e < N; e++)
    {
        for (int j = 0; j < N; j++)
        {
            if (j == e)
                continue;
            EXPECT_EQ(effects.contribution(*toGmm, e, j), to(secondA, secondB, e, j));
            EXPECT_EQ(effects.contribution(*toPlain, e, j), to(firstA, firstB, e, j));
            EXPECT_EQ(effects.contribution(*fromGmm, e, j), from(secondB, e, j));
            differences += to(secondA, secondB, e, j) != to(firstA, firstB, e, j);
        }
    }
    EXPECT_GT(differences, 0);
}

TEST(MixedGenericEffectsTest, FailuresNameTheirCause)
{
    MixedStudy study(106, 0.4);
    Effects effects(study);
    EXPECT_EQ(errorOf<std::logic_error>([&] { effects.create("A", "avAlt.2M.tie", 3, "B"); }),
        "sharedTo_Av can only have parameters 1 or 2");
    EXPECT_EQ(errorOf<std::logic_error>([&] { effects.effect("T", "doubleOutAct", 0, "A"); }),
        "doubleOutAct cannot be used for two-mode networks with different second modes.");
    // The (out, out) table needs a one-mode first network.
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { effects.effect("A", "to", 0, "T"); }),
        "MixedTwoStepFunction expects different direction parameters");
    // Counts over the first interaction network alone are read by the
    // alters of the own network, so both must have the same actors.
    EXPECT_EQ(errorOf<std::logic_error>([&] { effects.effect("T", "WWX.EE", 0, "A"); }),
        "Effect 'WWX.EE' expects the networks 'T' and 'A' on the same senders and receivers");
    EXPECT_EQ(errorOf<std::logic_error>([&] { effects.effect("A", "toU", 0, "B", "z"); }),
        "Dyadic covariate variable 'z' expected.");
    EXPECT_EQ(errorOf<std::logic_error>([&] { effects.effect("A", "sameWXClosure", 0, "B", "z"); }),
        "Covariate or dependent behavior variable 'z' expected.");
    EXPECT_EQ(errorOf<std::logic_error>([&] { effects.effect("A", "cl.XWX", 0, "C"); }),
        "Network 'C' expected.");
}
