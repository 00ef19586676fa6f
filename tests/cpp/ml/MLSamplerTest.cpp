// The Metropolis-Hastings sampler of chains: on a network of three actors,
// the long-run frequencies of short chains against the distribution of
// chains given both observations, enumerated exactly from the model, in
// both rate models, with the diagonal and permuting steps alone and with
// the cancelling pairs as well.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "ml/MLTestSupport.h"

using namespace korva;
using namespace mltest;

namespace
{

const int N = 3;
const double RATE = 0.5;
const double DENSITY = -0.6;
const double RECIP = 1.1;

// Toggles (i, j) and diagonals (i, i) of three actors.
struct Choice
{
    int ego;
    int alter;
};

std::string key(const std::vector<Choice>& choices)
{
    std::string result;
    for (const Choice& c : choices)
    {
        result += static_cast<char>('0' + c.ego);
        result += static_cast<char>('0' + c.alter);
        result += ' ';
    }
    return result;
}

std::string key(const Chain* pChain)
{
    std::vector<Choice> choices;
    for (const MiniStep* pStep : steps(pChain))
    {
        choices.push_back({pStep->ego(), static_cast<const NetworkChange*>(pStep)->alter()});
    }
    return key(choices);
}

// The log-probability of a chain of choices from the start network: the
// multinomial-logit choices under density and reciprocity, and the rate
// part of the chosen rate model.
double logProbability(const std::vector<Choice>& choices, TieSet net, bool simpleRates)
{
    double sum = 0;
    for (const Choice& c : choices)
    {
        double weights[N];
        double total = 0;
        for (int j = 0; j < N; j++)
        {
            weights[j] = 1;
            if (j != c.ego)
            {
                const double sign = net.count({c.ego, j}) ? -1 : 1;
                weights[j] = std::exp(sign * (DENSITY + RECIP * (net.count({j, c.ego}) ? 1 : 0)));
            }
            total += weights[j];
        }
        sum += std::log(weights[c.alter] / total);
        if (c.alter != c.ego && !net.erase({c.ego, c.alter}))
        {
            net.insert({c.ego, c.alter});
        }
    }
    const int k = static_cast<int>(choices.size());
    if (simpleRates)
    {
        return sum + k * std::log(RATE) - N * RATE - logFactorial(k);
    }
    const double total = N * RATE;
    return sum + k * std::log(1.0 / N) + logNormalAtOne(k / total, std::sqrt(k) / total) +
        std::log(1 / total);
}

// The distribution of the chains of at most maxLength ministeps from start
// to end given that length bound; with pairs false only the chains whose
// toggles are the differences, each once.
std::map<std::string, double> enumerate(const TieSet& start, const TieSet& end, int maxLength,
    bool pairs, bool simpleRates)
{
    std::vector<Choice> alphabet;
    for (int i = 0; i < N; i++)
    {
        for (int j = 0; j < N; j++)
        {
            alphabet.push_back({i, j});
        }
    }
    std::map<std::string, double> weights;
    double total = 0;
    std::vector<Choice> chain;
    std::function<void(TieSet)> extend = [&](TieSet net)
    {
        if (net == end)
        {
            bool minimal = true;
            std::map<std::pair<int, int>, int> counts;
            for (const Choice& c : chain)
            {
                if (c.ego != c.alter && ++counts[{c.ego, c.alter}] > 1)
                {
                    minimal = false;
                }
            }
            if ((pairs || minimal) && !chain.empty())
            {
                const double w = std::exp(logProbability(chain, start, simpleRates));
                weights[key(chain)] = w;
                total += w;
            }
        }
        if (static_cast<int>(chain.size()) == maxLength)
        {
            return;
        }
        for (const Choice& c : alphabet)
        {
            TieSet next = net;
            if (c.ego != c.alter)
            {
                const std::pair<int, int> tie(c.ego, c.alter);
                const bool difference = start.count(tie) != end.count(tie);
                if (!pairs && !difference)
                {
                    continue;
                }
                if (!next.erase(tie))
                {
                    next.insert(tie);
                }
            }
            chain.push_back(c);
            extend(next);
            chain.pop_back();
        }
    };
    extend(start);
    for (auto& rEntry : weights)
    {
        rEntry.second /= total;
    }
    return weights;
}

// The class of a chain: its numbers of toggles and of diagonal ministeps.
std::string shape(const std::string& chainKey)
{
    int toggles = 0;
    int diagonals = 0;
    for (std::size_t i = 0; i + 3 <= chainKey.size(); i += 3)
    {
        (chainKey[i] == chainKey[i + 1] ? diagonals : toggles)++;
    }
    return "toggles " + std::to_string(toggles) + ", diagonals " + std::to_string(diagonals);
}

// Adds the frequencies of every shape to the frequencies of the chains.
void addShapes(std::map<std::string, double>& rFrequencies)
{
    std::map<std::string, double> shapes;
    for (const auto& rEntry : rFrequencies)
    {
        shapes[shape(rEntry.first)] += rEntry.second;
    }
    rFrequencies.insert(shapes.begin(), shapes.end());
}

struct SamplerCase
{
    const char* name;
    TieSet start;
    TieSet end;
    bool pairs;
    bool simpleRates;
};

// Runs the sampler from the minimal chain and compares the frequencies of
// the chains of at most maxLength ministeps, in batches whose spread gives
// the sampling error of the autocorrelated draws.
void checkSampler(const SamplerCase& c)
{
    const int maxLength = 5;
    MLGroup group(N, c.start, c.end);
    group.effect("net", "density", "eval", DENSITY);
    group.effect("net", "recip", "eval", RECIP);
    group.model.basicRateParameter(group.pNet, 0, RATE);
    group.model.insertDiagonalProbability(c.pairs ? 0.15 : 0.3);
    group.model.cancelDiagonalProbability(c.pairs ? 0.15 : 0.3);
    group.model.permuteProbability(c.pairs ? 0.3 : 0.4);
    group.model.insertPermuteProbability(c.pairs ? 0.2 : 0);
    group.model.deletePermuteProbability(c.pairs ? 0.2 : 0);
    group.model.minimumPermutationLength(3);
    group.model.maximumPermutationLength(3);
    MLSimulation& simulation = group.build();
    simulation.simpleRates(c.simpleRates);
    simulation.currentPermutationLength(3);

    std::map<std::string, double> expected =
        enumerate(c.start, c.end, maxLength, c.pairs, c.simpleRates);

    const int batches = 40;
    const int stepsPerBatch = 10000;
    std::vector<std::map<std::string, double>> frequencies(batches);
    testsupport::withRSeed(17, [&]
    {
        simulation.connect(0);
        simulation.setUpProbabilityArray();
        for (int i = 0; i < 2000; i++)
        {
            simulation.MLStep();
        }
        for (int b = 0; b < batches; b++)
        {
            int counted = 0;
            for (int i = 0; i < stepsPerBatch; i++)
            {
                simulation.MLStep();
                if (group.chain()->ministepCount() - 1 <= maxLength)
                {
                    frequencies[b][key(group.chain())] += 1;
                    counted++;
                }
            }
            for (auto& rEntry : frequencies[b])
            {
                rEntry.second /= counted;
            }
        }
    });
    // Every chain visited is one of the model's.
    for (const auto& rBatch : frequencies)
    {
        for (const auto& rEntry : rBatch)
        {
            ASSERT_TRUE(expected.count(rEntry.first)) << c.name << ": chain " << rEntry.first;
        }
    }
    // Chains and shapes of chains alike.
    addShapes(expected);
    for (auto& rBatch : frequencies)
    {
        addShapes(rBatch);
    }

    int compared = 0;
    for (const auto& rEntry : expected)
    {
        if (rEntry.second < 0.01)
        {
            continue;
        }
        double mean = 0;
        double square = 0;
        for (const auto& rBatch : frequencies)
        {
            auto found = rBatch.find(rEntry.first);
            const double f = found == rBatch.end() ? 0 : found->second;
            mean += f;
            square += f * f;
        }
        mean /= batches;
        const double se = std::sqrt((square / batches - mean * mean) / (batches - 1));
        EXPECT_NEAR(mean, rEntry.second, 5 * se + 1e-3)
            << c.name << ": chain " << rEntry.first << " (standard error " << se << ")";
        compared++;
    }
    EXPECT_GE(compared, 5) << c.name;
}

} // namespace

TEST(MLSamplerTest, DiagonalAndPermutingStepsSampleTheChainsOfTheModel)
{
    const std::vector<SamplerCase> cases = {
        {"one tie, simple rates", {{2, 0}}, {{2, 0}, {0, 2}}, false, true},
        {"two ties, simple rates", {{2, 0}}, {{2, 0}, {0, 2}, {0, 1}}, false, true},
        {"two ties, general rates", {{1, 0}}, {{1, 0}, {0, 1}, {2, 1}}, false, false},
    };
    for (const SamplerCase& c : cases)
    {
        checkSampler(c);
    }
}

TEST(MLSamplerTest, CancellingPairsKeepTheChainsOfTheModel)
{
    const std::vector<SamplerCase> cases = {
        {"pairs, simple rates", {{2, 0}}, {{2, 0}, {0, 2}, {0, 1}}, true, true},
        {"pairs, general rates", {{1, 0}}, {{1, 0}, {0, 1}, {2, 1}}, true, false},
    };
    for (const SamplerCase& c : cases)
    {
        checkSampler(c);
    }
}
