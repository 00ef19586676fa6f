/*
 * Compares the C++ random functions with R to the last bit: a seed is set, values are drawn
 * through the wrappers, and the same seed is then replayed by an equivalent R expression. The C++
 * draws run inside drawsUnderSeed and are compared after it returns, because R code may not run
 * while the generator is held. Several tests record one more nextDouble after the draws, which
 * exposes a wrapper that returns the right value but consumes a wrong number of uniforms. Branches
 * of the index samplers are reached by searching for a seed whose first uniform falls in a chosen
 * interval.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "utils/Random.h"

using testsupport::evalRDoubles;

namespace
{
// Runs body after set.seed(seed) in R and returns the values it recorded.
// R code must not run inside body: R's generator state is held by C there.
std::vector<double> drawsUnderSeed(int seed, const std::function<void(std::vector<double>&)>& body)
{
    std::vector<double> out;
    testsupport::withRSeed(seed, [&] { body(out); });
    return out;
}

std::string rNumber(double x)
{
    std::ostringstream stream;
    // Seventeen significant digits identify a double uniquely. The stream's default of six would
    // write 1.0 / 3 as 0.333333, and the exact comparisons with R would then start from different
    // inputs.
    stream << std::setprecision(17) << x;
    return stream.str();
}

std::string rVector(const std::vector<double>& values)
{
    std::string text = "c(";
    for (std::size_t i = 0; i < values.size(); i++)
    {
        // The separator goes before each element but the first, so {1, 2.5} becomes c(1, 2.5) and
        // an empty vector becomes c().
        text += (i ? ", " : "") + rNumber(values[i]);
    }
    return text + ")";
}

// A seed in 1 .. 1000 whose first uniform u satisfies lo < u <= hi, found by R.
int seedWithFirstUniformIn(double lo, double hi)
{
    // The loop stops at the smallest matching seed, and s stays NA when none of the thousand
    // matches. The interval is closed above because the samplers stop where u <= running sum, so a
    // boundary value belongs to the lower index.
    std::vector<double> seed = evalRDoubles(
        "{s <- NA; for (k in 1:1000) { set.seed(k); u <- runif(1); "
        "if (u > " + rNumber(lo) + " && u <= " + rNumber(hi) + ") { s <- k; break } }; s}");
    EXPECT_FALSE(std::isnan(seed.at(0))) << "no seed for (" << lo << ", " << hi << "]";
    return static_cast<int>(seed.at(0));
}

// Sets the seed itself, so the result does not depend on earlier draws. It must be called outside
// drawsUnderSeed, since it evaluates R code.
double firstUniform(int seed)
{
    return evalRDoubles("{set.seed(" + std::to_string(seed) + "); runif(1)}").at(0);
}

const int SEEDS[] = {1, 42, 2024};
} // namespace

TEST(RandomTest, NextDoubleIsRUniformStream)
{
    for (int seed : SEEDS)
    {
        std::vector<double> actual = drawsUnderSeed(seed, [](std::vector<double>& out) {
            for (int i = 0; i < 5; i++)
            {
                out.push_back(korva::nextDouble());
            }
        });
        // Whole vectors are compared with exact equality: both sides should be the same doubles in
        // the same order, so no tolerance is needed.
        EXPECT_EQ(actual, evalRDoubles("{set.seed(" + std::to_string(seed) + "); runif(5)}"))
            << "seed " << seed;
    }
}

// Each wrapper against R's own generator or formula, followed by one
// nextDouble that must be the next uniform of R's stream: the wrappers
// consume exactly what R's counterparts consume.
TEST(RandomTest, WrappersReproduceRStreamsAndDrawCounts)
{
    struct Case
    {
        const char* what;
        // Returning double lets the integer wrappers share the table with the continuous ones;
        // their results convert exactly and compare directly with R's floor values.
        std::function<double()> draw;
        std::string rDraws; // R code for three draws
    };
    // The R expressions fix the meaning of the parameters: nextExponential takes a rate, as rexp
    // does, and the second argument of nextGamma is a scale, not a rate. nextExponentialQAD
    // inverts one uniform instead of following rexp's stream: with rate 2, u = 0.5 gives -log(0.5)
    // / 2, about 0.3466.
    const std::vector<Case> cases = {
        {"nextInt(1)", [] { return korva::nextInt(1); }, "floor(1 * runif(3))"},
        {"nextInt(2)", [] { return korva::nextInt(2); }, "floor(2 * runif(3))"},
        {"nextInt(7)", [] { return korva::nextInt(7); }, "floor(7 * runif(3))"},
        {"nextInt(100000)", [] { return korva::nextInt(100000); }, "floor(100000 * runif(3))"},
        {"nextExponential(2.5)", [] { return korva::nextExponential(2.5); }, "rexp(3, 2.5)"},
        {"nextExponential(0.01)", [] { return korva::nextExponential(0.01); }, "rexp(3, 0.01)"},
        {"nextExponentialQAD(2)", [] { return korva::nextExponentialQAD(2.0); }, "-log(runif(3)) / 2"},
        {"nextExponentialQAD(0.3)", [] { return korva::nextExponentialQAD(0.3); }, "-log(runif(3)) / 0.3"},
        {"nextNormal(0, 1)", [] { return korva::nextNormal(0.0, 1.0); }, "rnorm(3)"},
        {"nextNormal(-3, 0.5)", [] { return korva::nextNormal(-3.0, 0.5); }, "rnorm(3, -3, 0.5)"},
        {"nextGamma(2.5, 3)", [] { return korva::nextGamma(2.5, 3.0); }, "rgamma(3, shape = 2.5, scale = 3)"},
        {"nextGamma(0.4, 1)", [] { return korva::nextGamma(0.4, 1.0); }, "rgamma(3, shape = 0.4, scale = 1)"}};
    for (const Case& c : cases)
    {
        for (int seed : SEEDS)
        {
            std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
                for (int i = 0; i < 3; i++)
                {
                    out.push_back(c.draw());
                }
                // Drawn after all three values, so a surplus or missing draw in any of them shifts
                // this number. That matters most for generators such as rgamma, whose use of
                // uniforms varies from value to value.
                out.push_back(korva::nextDouble());
            });
            std::string s = std::to_string(seed);
            std::vector<double> expected =
                evalRDoubles("{set.seed(" + s + "); c(" + c.rDraws + ", runif(1))}");
            // Stops the test on a length mismatch, since the loop below indexes both vectors with
            // the same i.
            ASSERT_EQ(actual.size(), expected.size());
            for (std::size_t i = 0; i < actual.size(); i++)
            {
                EXPECT_EQ(actual[i], expected[i]) << c.what << ", seed " << s << ", value " << i;
            }
        }
    }
}

TEST(RandomTest, NormalDensityIsDnormAndDrawsNothing)
{
    struct Case
    {
        double x, mean, sd;
    };
    // At x = 40 the density underflows to 0 while its logarithm stays finite, about -800.92, so
    // the log form cannot be obtained by taking the log of the plain one. The last case has x
    // equal to the mean.
    const std::vector<Case> cases = {{0, 0, 1}, {1.5, 0, 1}, {-2, 1, 0.5}, {40, 0, 1}, {3, 3, 2}};
    std::vector<double> densities;
    std::vector<double> actual = drawsUnderSeed(7, [&](std::vector<double>& out) {
        for (const Case& c : cases)
        {
            // The last argument selects the logarithm. Each case stores two values, the plain
            // density at 2 * i and the log density at 2 * i + 1, and the checks below rely on this
            // layout.
            densities.push_back(korva::normalDensity(c.x, c.mean, c.sd, 0));
            densities.push_back(korva::normalDensity(c.x, c.mean, c.sd, 1));
        }
        out.push_back(korva::nextDouble());
    });
    for (std::size_t i = 0; i < cases.size(); i++)
    {
        const Case& c = cases[i];
        std::string args = rNumber(c.x) + ", " + rNumber(c.mean) + ", " + rNumber(c.sd);
        EXPECT_EQ(densities[2 * i], evalRDoubles("dnorm(" + args + ")").at(0)) << args;
        EXPECT_EQ(densities[2 * i + 1], evalRDoubles("dnorm(" + args + ", log = TRUE)").at(0)) << args;
    }
    // The uniform recorded after ten density calls is still the first one of seed 7, so none of
    // them advanced the generator.
    EXPECT_EQ(actual.at(0), firstUniform(7));
}

// The expected index is the first whose running sum reaches u. When u exceeds the total, it is the
// last index with a positive probability, or 0 if there is none. For {0.5, 0, 0.5}, u = 0.4 gives
// 0 and u = 0.7 gives 2; index 1 is skipped because its running sum, 0.5, is no larger than that
// of index 0.
TEST(RandomTest, NextIntWithProbabilitiesChosenUniforms)
{
    struct Case
    {
        std::vector<double> p;
        double lo, hi; // the first uniform lies in (lo, hi]
        int expected;
    };
    const std::vector<Case> cases = {
        // Past the running total: the trailing zero-probability index is
        // never returned.
        {{0.3, 0.3, 0.0}, 0.6, 1.0, 1},
        {{0.3, 0.3, 0.0}, 0.3, 0.6, 1},
        {{0.3, 0.3, 0.0}, 0.0, 0.3, 0},
        {{0.2, 0.0, 0.0, 0.0}, 0.2, 1.0, 0},
        {{0.0, 0.5, 0.0, 0.0}, 0.5, 1.0, 1},
        {{0.2, 0.3, 0.4}, 0.9, 1.0, 2}, // short of 1 but the last is not 0
        {{0.0, 0.0, 0.0}, 0.0, 1.0, 0},
        {{0.5, 0.0, 0.5}, 0.0, 0.5, 0},
        {{0.5, 0.0, 0.5}, 0.5, 1.0, 2},
        {{0.0}, 0.0, 1.0, 0},
        {{0.25}, 0.5, 1.0, 0},
        {{1.0}, 0.0, 1.0, 0}};
    for (const Case& c : cases)
    {
        // The search runs R code, so it has to finish before drawsUnderSeed takes hold of the
        // generator.
        int seed = seedWithFirstUniformIn(c.lo, c.hi);
        std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
            out.push_back(korva::nextIntWithProbabilities(static_cast<int>(c.p.size()), c.p.data()));
            out.push_back(korva::nextDouble());
        });
        EXPECT_EQ(actual.at(0), c.expected) << rVector(c.p) << " u in (" << c.lo << ", " << c.hi << "]";
        // One draw, also for a single probability.
        EXPECT_EQ(actual.at(1), evalRDoubles("{set.seed(" + std::to_string(seed) + "); runif(2)[2]}").at(0));
    }
}

// A uniform equal to a running sum stops at that index.
TEST(RandomTest, NextIntWithProbabilitiesTieStopsAtIndex)
{
    const int seed = 5;
    // The same double that the sampler will draw under this seed, which makes an exact tie
    // possible without depending on rounding.
    double u = firstUniform(seed);
    for (const std::vector<double>& p : {std::vector<double>{u, 1 - u}, std::vector<double>{0.0, u, 1 - u}})
    {
        std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
            out.push_back(korva::nextIntWithProbabilities(static_cast<int>(p.size()), p.data()));
        });
        // The tie lies at the second to last index in both vectors: {u, 1 - u} gives 0, and {0, u,
        // 1 - u} gives 1 because 0 + u is exactly u.
        EXPECT_EQ(actual.at(0), p.size() - 2.0) << rVector(p);
    }
}

TEST(RandomTest, NextIntWithProbabilitiesMatchesInversionInR)
{
    const std::vector<double> p = {0.1, 0.25, 0.0, 0.3, 0.35};
    for (int seed : SEEDS)
    {
        std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
            for (int i = 0; i < 300; i++)
            {
                out.push_back(korva::nextIntWithProbabilities(static_cast<int>(p.size()), p.data()));
            }
        });
        // R finds the first cumulative sum that is at least u, then subtracts 1 for the zero-based
        // index. With sums 0.1, 0.35, 0.35, 0.65, 1, a uniform of 0.5 gives position 4, hence
        // index 3. Adding length(p) to the candidates keeps min defined if rounding leaves the
        // last sum below u.
        std::vector<double> expected = evalRDoubles(
            "{set.seed(" + std::to_string(seed) + "); p <- " + rVector(p) +
            "; s <- cumsum(p); sapply(runif(300), function(u) min(c(which(u <= s), length(p))) - 1)}");
        EXPECT_EQ(actual, expected) << "seed " << seed;
    }
}

TEST(RandomTest, NextIntWithCumulativeProbabilitiesChosenUniforms)
{
    // Weights need not end at 1: the uniform is scaled by the last entry, here 4. A uniform in
    // (0.25, 0.75] becomes a value in (1, 3], and the first entry that reaches it is the 3 at
    // index 2.
    const std::vector<double> c = {1, 1, 3, 4};
    struct Case
    {
        double lo, hi; // first uniform in (lo, hi]
        int expected;
    };
    // Index 1 has weight 0 and is never returned.
    const std::vector<Case> cases = {{0.0, 0.25, 0}, {0.25, 0.75, 2}, {0.75, 1.0, 3}};
    for (const Case& k : cases)
    {
        int seed = seedWithFirstUniformIn(k.lo, k.hi);
        std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
            out.push_back(korva::nextIntWithCumulativeProbabilities(4, c.data()));
            out.push_back(korva::nextDouble());
        });
        EXPECT_EQ(actual.at(0), k.expected) << "u in (" << k.lo << ", " << k.hi << "]";
        EXPECT_EQ(actual.at(1), evalRDoubles("{set.seed(" + std::to_string(seed) + "); runif(2)[2]}").at(0));
    }

    // A single weight: index 0, one draw.
    const double single[] = {2.5};
    std::vector<double> actual = drawsUnderSeed(3, [&](std::vector<double>& out) {
        out.push_back(korva::nextIntWithCumulativeProbabilities(1, single));
        out.push_back(korva::nextDouble());
    });
    EXPECT_EQ(actual.at(0), 0);
    EXPECT_EQ(actual.at(1), evalRDoubles("{set.seed(3); runif(2)[2]}").at(0));
}

// A scaled uniform equal to a cumulative weight picks that index, the
// smallest of equal weights.
TEST(RandomTest, NextIntWithCumulativeProbabilitiesTiePicksSmallestIndex)
{
    const int seed = 11;
    double u = firstUniform(seed);
    // Every vector ends in 1.0, so scaling leaves u unchanged and the tie is exact; another total
    // could round the product away from the stored weight.
    const std::vector<std::pair<std::vector<double>, int>> cases = {
        {{u, u, 1.0}, 0}, {{0.0, u, u, u, 1.0}, 1}, {{u / 2, u, 1.0}, 1}};
    for (const auto& [c, expected] : cases)
    {
        std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
            out.push_back(korva::nextIntWithCumulativeProbabilities(static_cast<int>(c.size()), c.data()));
        });
        EXPECT_EQ(actual.at(0), expected) << rVector(c);
    }
}

TEST(RandomTest, NextIntWithCumulativeProbabilitiesMatchesSearchInR)
{
    // Unnormalised weights with zero increments at the front, middle and end.
    const std::vector<double> weights = {0.0, 2.0, 0.0, 1.5, 3.0, 0.0, 0.5, 0.0};
    // Becomes 0, 2, 2, 3.5, 6.5, 6.5, 7, 7. A uniform of 0.3 scales to 2.1 and picks index 3,
    // while the zero increments at 2, 5 and 7 merely repeat the entry before them.
    std::vector<double> c;
    double sum = 0;
    for (double w : weights)
    {
        sum += w;
        c.push_back(sum);
    }
    for (int seed : SEEDS)
    {
        std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
            for (int i = 0; i < 300; i++)
            {
                out.push_back(korva::nextIntWithCumulativeProbabilities(static_cast<int>(c.size()), c.data()));
            }
        });
        std::vector<double> expected = evalRDoubles(
            "{set.seed(" + std::to_string(seed) + "); cw <- " + rVector(c) +
            "; sapply(runif(300) * cw[length(cw)], function(u) which(u <= cw)[1] - 1)}");
        EXPECT_EQ(actual, expected) << "seed " << seed;
    }
}

// For i from 1 upwards, element i is swapped with element j = floor((i + 1) * u), where j may
// equal i. With three elements and draws 0.6 and 0.1, the first step has j = 1 and changes
// nothing, the second has j = 0 and yields 2, 1, 0.
TEST(RandomTest, PermuteVectorIsTheForwardShuffle)
{
    for (int size : {0, 1, 2, 3, 10, 25})
    {
        for (int seed : SEEDS)
        {
            std::vector<double> actual = drawsUnderSeed(seed, [&](std::vector<double>& out) {
                std::vector<int> v;
                for (int i = 0; i < size; i++)
                {
                    v.push_back(i);
                }
                korva::permuteVector(v);
                // Copies the permuted integers as doubles, so that the order and the trailing
                // uniform can be compared with R in one vector.
                out.assign(v.begin(), v.end());
                out.push_back(korva::nextDouble());
            });
            // The same shuffle written in R; the trailing uniform shows that
            // size - 1 draws were consumed (none below two elements).
            std::vector<double> expected = evalRDoubles(
                "{set.seed(" + std::to_string(seed) + "); k <- " + std::to_string(size) +
                "; v <- seq_len(k) - 1; i <- 1; while (i < k) { tmp <- v[i + 1]; "
                "j <- floor((i + 1) * runif(1)); v[i + 1] <- v[j + 1]; v[j + 1] <- tmp; i <- i + 1 }; "
                "c(v, runif(1))}");
            EXPECT_EQ(actual, expected) << "size " << size << ", seed " << seed;
        }
    }
}

TEST(RandomTest, PermuteVectorOfTwoSwapsWhenTheDrawIsZero)
{
    struct Case
    {
        double lo, hi;
        std::vector<std::string> expected;
    };
    // Two elements need one draw, j = floor(2 * u). A uniform below one half gives j = 0 and a
    // swap; a larger one gives j = 1, which swaps the second element with itself.
    const std::vector<Case> cases = {{0.0, 0.5, {"b", "a"}}, {0.5, 1.0, {"a", "b"}}};
    for (const Case& c : cases)
    {
        int seed = seedWithFirstUniformIn(c.lo, c.hi);
        // Rebuilt for each case, since the shuffle works in place. Strings also show that the
        // function is not tied to integers.
        std::vector<std::string> v = {"a", "b"};
        testsupport::withRSeed(seed, [&] { korva::permuteVector(v); });
        EXPECT_EQ(v, c.expected) << "u in (" << c.lo << ", " << c.hi << "]";
    }
}
