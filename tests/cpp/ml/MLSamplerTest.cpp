// The Metropolis-Hastings sampler of chains: on a network of three actors,
// the long-run frequencies of short chains against the distribution of
// chains given both observations, enumerated exactly from the model, in
// both rate models, with the diagonal and permuting steps alone, with the
// cancelling pairs, with moves of single ministeps and with a tie missing
// at the start, whose start value is sampled with the chain.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "ml/MLTestSupport.h"
#include "model/State.h"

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

// The part of the log-probability of a chain of k ministeps of n actors
// with equal rates that the rate model gives.
double rateTerm(int k, int n, double rate, bool simpleRates)
{
    if (simpleRates)
    {
        return k * std::log(rate) - n * rate - logFactorial(k);
    }
    // A duration without variance cannot be 1.
    if (k == 0)
    {
        return -INFINITY;
    }
    const double total = n * rate;
    return k * std::log(1.0 / n) + logNormalAtOne(k / total, std::sqrt(k) / total) +
        std::log(1 / total);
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
    return sum + rateTerm(static_cast<int>(choices.size()), N, RATE, simpleRates);
}

const std::pair<int, int> NO_TIE(-1, -1);

// The distribution of the chains of at most maxLength ministeps from start
// to end given that length bound; with pairs false only the chains whose
// toggles are the differences, each once. A tie missing at the start takes
// either value with the prior of the observed tie proportion, and any
// number of its toggles; the key of a chain then begins with its start
// value.
std::map<std::string, double> enumerate(const TieSet& start, const TieSet& end, int maxLength,
    bool pairs, bool simpleRates, std::pair<int, int> missing = NO_TIE)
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
    TieSet from;
    std::string prefix;
    double prior = 1;
    std::function<void(TieSet)> extend = [&](TieSet net)
    {
        if (net == end)
        {
            bool minimal = true;
            std::map<std::pair<int, int>, int> counts;
            for (const Choice& c : chain)
            {
                const std::pair<int, int> tie(c.ego, c.alter);
                if (c.ego != c.alter && tie != missing && ++counts[tie] > 1)
                {
                    minimal = false;
                }
            }
            if ((pairs || minimal) && (!chain.empty() || missing != NO_TIE))
            {
                const double w = prior * std::exp(logProbability(chain, from, simpleRates));
                weights[prefix + key(chain)] = w;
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
                const bool difference = from.count(tie) != end.count(tie);
                if (!pairs && !difference && tie != missing)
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
    if (missing == NO_TIE)
    {
        from = start;
        extend(start);
    }
    else
    {
        // The observed tie proportion of the five other tie variables.
        const double proportion = start.size() / (N * (N - 1) - 1.0);
        for (int value = 0; value <= 1; value++)
        {
            from = start;
            if (value)
            {
                from.insert(missing);
            }
            prefix = "m" + std::to_string(value) + " ";
            prior = value ? proportion : 1 - proportion;
            extend(from);
        }
    }
    for (auto& rEntry : weights)
    {
        rEntry.second /= total;
    }
    return weights;
}

// The class of a chain: its numbers of toggles and of diagonal ministeps.
// A start value of a missing tie stays in front; a behaviour ministep
// without change is diagonal.
std::string shape(const std::string& chainKey)
{
    const std::size_t start = chainKey.compare(0, 1, "m") == 0 ? 3 : 0;
    int toggles = 0;
    int diagonals = 0;
    for (std::size_t i = start; i + 3 <= chainKey.size(); i += 3)
    {
        (chainKey[i] == chainKey[i + 1] || chainKey[i + 1] == '=' ? diagonals : toggles)++;
    }
    return chainKey.substr(0, start) + "toggles " + std::to_string(toggles) + ", diagonals " +
        std::to_string(diagonals);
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
    // The share of the steps that move a ministep.
    double move = 0;
    bool local = false;
    // A tie missing at the start, whose steps take 0.3 of the steps.
    std::pair<int, int> missing = NO_TIE;
};

// Runs the sampler from the minimal chain and compares the frequencies of
// the chains of at most maxLength ministeps with the expected ones, in
// batches whose spread gives the sampling error of the autocorrelated
// draws. chainKey names the current chain as the expected map does.
void compareWithModel(MLSimulation& simulation, std::map<std::string, double> expected,
    const std::function<std::string()>& chainKey, int maxLength, const std::string& name)
{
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
                if (simulation.pChain()->ministepCount() - 1 <= maxLength)
                {
                    frequencies[b][chainKey()] += 1;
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
            ASSERT_TRUE(expected.count(rEntry.first)) << name << ": chain " << rEntry.first;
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
            << name << ": chain " << rEntry.first << " (standard error " << se << ")";
        compared++;
    }
    EXPECT_GE(compared, 5) << name;
}

// The sampler on the network of three actors.
void checkSampler(const SamplerCase& c)
{
    const int maxLength = 5;
    MLGroup group(N, c.start, c.end);
    const bool missing = c.missing != NO_TIE;
    if (missing)
    {
        group.pNet->missing(c.missing.first, c.missing.second, 0, true);
    }
    group.effect("net", "density", "eval", DENSITY);
    group.effect("net", "recip", "eval", RECIP);
    group.model.basicRateParameter(group.pNet, 0, RATE);
    // The diagonal, permuting and pair steps share what the others leave.
    const double missingShare = missing ? 0.15 : 0;
    const double rest = 1 - c.move - 2 * missingShare;
    const double diagonal = rest * (c.pairs ? 0.15 : 0.3);
    const double pair = rest * (c.pairs ? 0.2 : 0);
    group.stepProbabilities({diagonal, diagonal, rest * (c.pairs ? 0.3 : 0.4), pair, pair,
        missingShare, missingShare});
    group.model.localML(c.local);
    group.model.minimumPermutationLength(3);
    group.model.maximumPermutationLength(3);
    MLSimulation& simulation = group.build();
    simulation.simpleRates(c.simpleRates);
    simulation.currentPermutationLength(3);

    std::map<std::string, double> expected =
        enumerate(c.start, c.end, maxLength, c.pairs, c.simpleRates, c.missing);
    auto chainKey = [&]() -> std::string
    {
        if (!missing)
        {
            return key(group.chain());
        }
        const int value = group.chain()->pInitialState()->pNetwork("net")->tieValue(
            c.missing.first, c.missing.second);
        return "m" + std::to_string(value) + " " + key(group.chain());
    };

    compareWithModel(simulation, expected, chainKey, maxLength, c.name);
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

TEST(MLSamplerTest, MovesKeepTheChainsOfTheModel)
{
    SamplerCase exact{"moves", {{2, 0}}, {{2, 0}, {0, 2}, {0, 1}}, false, true};
    exact.move = 0.3;
    SamplerCase local = exact;
    local.name = "moves with local updates";
    local.local = true;
    SamplerCase pairs{"moves and pairs", {{1, 0}}, {{1, 0}, {0, 1}, {2, 1}}, true, true};
    pairs.move = 0.3;
    for (const SamplerCase& c : {exact, local, pairs})
    {
        checkSampler(c);
    }
}

TEST(MLSamplerTest, StartValuesMissingAreSampledWithTheChain)
{
    // With the tie (0, 1) missing at the start the chain needs one or two
    // toggles, and the empty-handed start value 1 is possible too.
    SamplerCase simple{"missing start, simple rates", {{2, 0}}, {{2, 0}, {0, 2}, {0, 1}}, true,
        true};
    simple.missing = {0, 1};
    simple.move = 0.1;
    SamplerCase general{"missing start, general rates", {{2, 0}}, {{2, 0}, {0, 1}}, true,
        false};
    general.missing = {0, 1};
    for (const SamplerCase& c : {simple, general})
    {
        checkSampler(c);
    }
}

namespace
{

const double LINEAR = 0.4;
const double BEHAVIOUR_RATE = 0.8;

// Four actors with values from 1 to 3: actor 0 is missing at the start and
// ends at 2, actors 1 to 3 keep 1, 2 and 3, which make the prior of the
// start value uniform. Without pairs the chain holds actor 0's steps and
// the diagonal ministeps of all; the key of a ministep is its ego and "-",
// "=" or "+".
std::map<std::string, double> enumerateBehaviour(int maxLength, bool simpleRates)
{
    const int n = 4;
    const int values[n] = {0, 1, 2, 3};
    auto choice = [](int value, int difference)
    {
        double total = 0;
        for (int d = -1; d <= 1; d++)
        {
            if (value + d >= 1 && value + d <= 3)
            {
                total += std::exp(LINEAR * d);
            }
        }
        return std::log(std::exp(LINEAR * difference) / total);
    };
    std::map<std::string, double> weights;
    double total = 0;
    std::string chainKey;
    std::function<void(int, int, double)> extend = [&](int value, int k, double logChoices)
    {
        if (value == 2)
        {
            const double w = std::exp(logChoices + rateTerm(k, n, BEHAVIOUR_RATE, simpleRates));
            weights[chainKey] = w;
            total += w;
        }
        if (k == maxLength)
        {
            return;
        }
        for (int ego = 0; ego < n; ego++)
        {
            for (int d = -1; d <= 1; d++)
            {
                const int current = ego == 0 ? value : values[ego];
                if ((ego != 0 && d != 0) || current + d < 1 || current + d > 3)
                {
                    continue;
                }
                const std::size_t length = chainKey.size();
                chainKey += std::string(1, static_cast<char>('0' + ego)) + "-=+"[d + 1] + " ";
                extend(ego == 0 ? value + d : value, k + 1, logChoices + choice(current, d));
                chainKey.resize(length);
            }
        }
    };
    for (int start = 1; start <= 3; start++)
    {
        chainKey = "m" + std::to_string(start) + " ";
        extend(start, 0, 0);
    }
    for (auto& rEntry : weights)
    {
        rEntry.second /= total;
    }
    return weights;
}

void checkBehaviourSampler(bool simpleRates, const std::string& name)
{
    MLGroup group(4, {}, {}, true);
    for (int observation = 0; observation < 2; observation++)
    {
        for (int actor = 0; actor < 4; actor++)
        {
            group.pBeh->value(observation, actor, actor == 0 ? 2 : actor);
        }
    }
    group.pBeh->missing(0, 0, true);
    group.effect("beh", "linear", "eval", LINEAR);
    group.model.basicRateParameter(group.pNet, 0, 0);
    group.model.basicRateParameter(group.pBeh, 0, BEHAVIOUR_RATE);
    group.stepProbabilities({0.2, 0.2, 0.2, 0, 0, 0.15, 0.15});
    group.model.minimumPermutationLength(3);
    group.model.maximumPermutationLength(3);
    MLSimulation& simulation = group.build();
    simulation.simpleRates(simpleRates);
    simulation.currentPermutationLength(3);
    auto chainKey = [&]() -> std::string
    {
        std::string result =
            "m" + std::to_string(group.chain()->pInitialState()->behaviorValues("beh")[0]) + " ";
        for (const MiniStep* pStep : steps(group.chain()))
        {
            const int d = static_cast<const BehaviorChange*>(pStep)->difference();
            result += std::string(1, static_cast<char>('0' + pStep->ego())) + "-=+"[d + 1] + " ";
        }
        return result;
    };
    compareWithModel(simulation, enumerateBehaviour(5, simpleRates), chainKey, 5, name);
}

} // namespace

TEST(MLSamplerTest, MissingBehaviourStartValuesAreSampledWithTheChain)
{
    // The remaining tenth of the steps moves ministeps (simple rates only).
    checkBehaviourSampler(true, "behaviour, simple rates");
    checkBehaviourSampler(false, "behaviour, general rates");
}
