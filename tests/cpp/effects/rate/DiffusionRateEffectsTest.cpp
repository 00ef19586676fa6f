/*
 * Checks the diffusion rate effects, which turn the current behaviour of an actor's network
 * neighbours into a contribution to its rate, against a second calculation on a plain adjacency
 * matrix. A setup object owns data, network, state and cache and hands out effects bound to them;
 * a table pairs effect names with functions that recompute the value. Both sides read the same
 * vector of current values, so a test can change it and compare again. The threshold rule, the
 * binding of the variable and the error messages are tested with values worked by hand. The setup
 * has to outlive its effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "effects/rate/BehaviorRateEffect.h"
#include "effects/rate/Distance2ExposureEffect.h"
#include "effects/rate/ExposureEffect.h"
#include "effects/rate/InfectEffect.h"
#include "effects/NetworkBehaviorEffectTestSupport.h"
#include "effects/rate/SusceptibilityEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using behaviortest::Adjacency;
using behaviortest::messageOf;
using behaviortest::Neighborhoods;

namespace
{

// A behaviour variable "beh" of n actors over three observations, a random
// network "net", a constant covariate "cov" and a changing covariate
// "ccov"; the state holds separate current values.
class DiffusionSetup
{
public:
    // The current values are drawn separately from the observed ones, so an effect that read the
    // observations instead of the state would give different numbers.
    DiffusionSetup(int n, double density, unsigned seed) :
        ldata(3),
        lgraph{behaviortest::randomAdjacency(n, density, seed)},
        lcurrent(n)
    {
        std::mt19937 rng(seed + 7);
        // Negative and zero values are included on purpose of the threshold: they enter an
        // exposure sum, but only positive values count as exposing alters.
        std::uniform_int_distribution<int> value(-1, 3);
        std::uniform_real_distribution<double> covariate(-1.5, 2.5);
        const ActorSet* pActors = ldata.createActorSet("actors", n);
        BehaviorLongitudinalData* pBehavior = ldata.createBehaviorData("beh", pActors);
        for (int o = 0; o < 3; o++)
        {
            // Actors 0 and 1 get fixed values, index plus observation, which
            // RateBaseBindsTheVariable relies on; at observation 2 actor 1 has 3, still inside the
            // range drawn for the others.
            for (int i = 0; i < n; i++)
                pBehavior->value(o, i, i < 2 ? i + o : value(rng));
        }
        pBehavior->calculateProperties();
        ConstantCovariate* pConstant = ldata.createConstantCovariate("cov", pActors);
        ChangingCovariate* pChanging = ldata.createChangingCovariate("ccov", pActors);
        lconstant.resize(n);
        // Three observations bound two periods, so the changing covariate has two rows.
        lchanging.assign(2, std::vector<double>(n));
        for (int i = 0; i < n; i++)
        {
            lconstant[i] = covariate(rng);
            pConstant->value(i, lconstant[i]);
            for (int p = 0; p < 2; p++)
            {
                lchanging[p][i] = covariate(rng);
                pChanging->value(i, p, lchanging[p][i]);
            }
            lcurrent[i] = value(rng);
        }
        // The network is built from the matrix once. Ties changed on it later do not reach lgraph,
        // so the recomputing functions hold only while the network is left as built.
        lpNetwork = behaviortest::oneModeNetwork(lgraph.a);
        // The state gets the address of the vector's data. Elements may be changed, but resizing
        // lcurrent would leave the state with a stale pointer.
        lstate.behaviorValues("beh", lcurrent.data());
        lstate.pNetwork("net", lpNetwork.get());
    }

    // A bound effect of the kind for the short name.
    std::unique_ptr<DiffusionRateEffect> effect(const std::string& name, double parameter,
        const std::string& covariate = "", int period = 0)
    {
        // The setup keeps the info object on the heap, so its address stays valid for the effect
        // while the vector grows with later calls.
        linfos.emplace_back(
            new EffectInfo("beh", name, "rate", 0.5, parameter, "net", covariate, "diffusion"));
        const EffectInfo* pInfo = linfos.back().get();
        std::unique_ptr<DiffusionRateEffect> pEffect;
        // The class is chosen by the name's shape. "Exposure" stands at position 2 in avExposure
        // but at 3 in totExposure, which is therefore compared in full; in avTinExposureDist2 it
        // stands at 5, so that name falls through to the distance-two class.
        if (name.compare(0, 6, "infect") == 0)
            pEffect.reset(new InfectEffect(pInfo));
        else if (name.find("Exposure") == 2 || name == "totExposure")
            pEffect.reset(new ExposureEffect(pInfo));
        else if (name.compare(0, 7, "suscept") == 0)
            pEffect.reset(new SusceptibilityEffect(pInfo));
        else
            pEffect.reset(new Distance2ExposureEffect(pInfo));
        pEffect->initialize(&ldata, &lstate, period, &lcache);
        return pEffect;
    }

    Data ldata;
    Neighborhoods lgraph;
    // Read in place through the state, and by the recomputing functions too; indexed by actor.
    std::vector<int> lcurrent;
    std::vector<double> lconstant;
    // Indexed by period first, then by actor.
    std::vector<std::vector<double>> lchanging;
    std::unique_ptr<OneModeNetwork> lpNetwork;
    State lstate;
    Cache lcache;
    std::vector<std::unique_ptr<EffectInfo>> linfos;
};

// The threshold rule for an internal parameter p, truncated toward zero.
double thresholded(double value, int count, double parameter)
{
    // Truncation makes 2.9 act as 2 and -2.9 as -2, while 0.7 becomes 0 and switches the rule off.
    const int p = static_cast<int>(std::trunc(parameter));
    if (p == 0)
        return value;
    // Reaching the threshold exactly is enough: with p = 3, three exposing alters pass and two
    // give 0.
    if (count < std::abs(p))
        return 0;
    // A negative parameter is both threshold and cap. With p = -3 and enough alters, a value of 5
    // becomes 3 and a value of 1.5 stays 1.5.
    return p < 0 ? std::min<double>(-p, value) : value;
}

// The exposure of actor i recomputed from the adjacency matrix and the
// current values z; cov is the covariate of the period, if any.
using Expected = std::function<double(const DiffusionSetup& s, const std::vector<double>& cov,
    int i, double p)>;

// Sums the weighted values of the out-neighbours and applies the threshold last. The count ignores
// the weights: alters with values -1, 2 and 3 and weight 1 give sum 4 and count 2, so p = 2 yields
// 4, p = 3 yields 0 and p = -2 yields 2.
double weightedExposure(const DiffusionSetup& s, int i, double p,
    const std::function<double(int)>& weight)
{
    double sum = 0;
    int count = 0;
    for (int j : s.lgraph.outs(i))
    {
        sum += s.lcurrent[j] * weight(j);
        count += s.lcurrent[j] > 0;
    }
    return thresholded(sum, count, p);
}

// Walks from actor i to its out-neighbours j and back along their in-ties to the other senders h.
// A sender reached through two different j enters both the sum and the count twice, and the
// threshold is applied once, to the total over all j.
double distanceTwoExposure(const DiffusionSetup& s, int i, double p, const std::string& name)
{
    const std::vector<int> outs = s.lgraph.outs(i);
    double sum = 0;
    int count = 0;
    for (int j : outs)
    {
        double c = 0;
        for (int h : s.lgraph.ins(j))
            if (h != i)
            {
                c += s.lcurrent[h];
                count += s.lcurrent[h] > 0;
            }
        // Actor i is itself one of the senders to j, so the others number indeg - 1. When i is the
        // only one, c is 0 and the division by zero has to be avoided.
        const int indeg = s.lgraph.indeg(j);
        if (name == "totAInExposureDist2" && indeg > 1)
            c /= indeg - 1;
        // The cap holds per out-neighbour and works on the sum only; the count for the threshold
        // still includes all exposing senders, and a negative c stays negative.
        if (name == "anyInExposureDist2")
            c = std::min(c, 1.0);
        sum += c;
    }
    const double v = thresholded(sum, count, p);
    // The average is taken after the threshold. With sum 6, enough exposing senders, p = -2 and
    // three out-neighbours the result is 2 / 3; dividing first would give 2.
    return name == "avTinExposureDist2" && !outs.empty() ? v / outs.size() : v;
}

// Pairs an effect name with the function that recomputes its value; the flag decides which
// covariates the main test binds to it.
struct DiffusionRow
{
    const char* name;
    bool covariate;
    Expected expected;
};

const std::vector<DiffusionRow>& diffusionRows()
{
    static const std::vector<DiffusionRow> rows = {
        {"infectIn", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return weightedExposure(s, i, p, [&](int j) { return s.lgraph.indeg(j); });
            }},
        {"infectDeg", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return weightedExposure(s, i, p, [&](int j) { return s.lgraph.outdeg(j); });
            }},
        {"infectOut", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                // The weight is the alter's out-degree, the same as for infectDeg.
                return weightedExposure(s, i, p, [&](int j) { return s.lgraph.outdeg(j); });
            }},
        {"infectCovar", true,
            [](const DiffusionSetup& s, const std::vector<double>& cov, int i, double p) {
                return weightedExposure(s, i, p, [&](int j) { return cov[j]; });
            }},
        {"totExposure", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return weightedExposure(s, i, p, [](int) { return 1.0; });
            }},
        {"avExposure", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                const int degree = s.lgraph.outdeg(i);
                const double v = weightedExposure(s, i, p, [](int) { return 1.0; });
                // The sum is thresholded before it is divided by the out-degree. Without out-ties
                // the sum is already 0 and is returned undivided.
                return degree > 0 ? v / degree : v;
            }},
        {"susceptAvIn", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                const int degree = s.lgraph.outdeg(i);
                const double v = weightedExposure(s, i, p, [](int) { return 1.0; });
                // The factor is the in-degree of the actor itself, not that of its alters.
                return s.lgraph.indeg(i) * (degree > 0 ? v / degree : v);
            }},
        {"susceptAvCovar", true,
            [](const DiffusionSetup& s, const std::vector<double>& cov, int i, double p) {
                const int degree = s.lgraph.outdeg(i);
                const double v = weightedExposure(s, i, p, [](int) { return 1.0; });
                // The covariate is that of the actor itself, whereas infectCovar weighs by the
                // covariate of each alter.
                return cov[i] * (degree > 0 ? v / degree : v);
            }},
        // Neither the covariate nor the out-degree enters this name here.
        {"susceptCovar", true,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return weightedExposure(s, i, p, [](int) { return 1.0; });
            }},
        {"totInExposureDist2", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return distanceTwoExposure(s, i, p, "totInExposureDist2");
            }},
        {"anyInExposureDist2", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return distanceTwoExposure(s, i, p, "anyInExposureDist2");
            }},
        {"avTinExposureDist2", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return distanceTwoExposure(s, i, p, "avTinExposureDist2");
            }},
        {"totAInExposureDist2", false,
            [](const DiffusionSetup& s, const std::vector<double>&, int i, double p) {
                return distanceTwoExposure(s, i, p, "totAInExposureDist2");
            }},
    };
    return rows;
}

} // namespace

// Runs each name of the table with each parameter and suitable covariate, and compares all nine
// actors before and after a change of one current value.
TEST(DiffusionRateEffectsTest, ProximityValuesWithThresholds)
{
    // 0 and 0.7 both mean no threshold, and 2.9 and -2.9 have to behave like 2 and -2.
    const double parameters[] = {0, 1, 2, 3, -1, -2, -3, 2.9, -2.9, 0.7};
    for (unsigned seed : {1u, 2u, 3u})
    {
        DiffusionSetup setup(9, 0.35, seed);
        for (const DiffusionRow& row : diffusionRows())
        {
            for (double parameter : parameters)
            {
                // Without a covariate, with the constant one, and with the
                // changing one in each period.
                struct Binding
                {
                    const char* name;
                    int period;
                };
                std::vector<Binding> bindings = {{"", 0}};
                if (row.covariate)
                    bindings = {{"cov", 0}, {"ccov", 0}, {"ccov", 1}};
                for (const Binding& binding : bindings)
                {
                    SCOPED_TRACE(std::string(row.name) + " (" + std::to_string(parameter) +
                        ") " + binding.name + " period " + std::to_string(binding.period) +
                        " seed " + std::to_string(seed));
                    // Names without a covariate end up with the first row of the changing one,
                    // which their recomputing functions ignore.
                    const std::vector<double>& cov = std::string(binding.name) == "cov"
                        ? setup.lconstant
                        : setup.lchanging[binding.period];
                    std::unique_ptr<DiffusionRateEffect> pEffect =
                        setup.effect(row.name, parameter, binding.name, binding.period);
                    EXPECT_EQ(pEffect->getInternalEffectParameter(),
                        static_cast<int>(std::trunc(parameter)));
                    for (int i = 0; i < 9; i++)
                    {
                        EXPECT_NEAR(pEffect->calculateContribution(i),
                            row.expected(setup, cov, i, parameter), 1e-12)
                            << "actor " << i;
                    }
                    // The current values are read in place.
                    setup.lcurrent[3] += 2;
                    for (int i = 0; i < 9; i++)
                    {
                        EXPECT_NEAR(pEffect->calculateContribution(i),
                            row.expected(setup, cov, i, parameter), 1e-12)
                            << "actor " << i << " after a change";
                    }
                    // Undone so that the next binding starts from the same values.
                    setup.lcurrent[3] -= 2;
                }
            }
        }
    }
}

// Density 0 gives a network without ties, and the ties are then set on the network alone; lgraph
// knows nothing of them, so the expected values are written by hand.
TEST(DiffusionRateEffectsTest, ThresholdRule)
{
    // Three exposing alters of value 1 each and one of value 2 (exposure 5).
    DiffusionSetup setup(6, 0, 5);
    for (int j = 1; j <= 4; j++)
    {
        setup.lpNetwork->setTieValue(0, j, 1);
        setup.lcurrent[j] = j == 4 ? 2 : 1;
    }
    // Actor 5 has a positive value of its own but no out-ties, which shows below that its own
    // value does not expose it.
    setup.lcurrent[5] = 3;
    struct Case
    {
        double parameter;
        double total;
        double average;
    };
    // Actor 0 has sum 5 over 4 exposing alters. A parameter of -3 caps the sum at 3, so the
    // average is 3 / 4 = 0.75; 5 and -5 ask for more alters than there are; 4.99 and -4.99 act as
    // 4 and -4.
    const Case cases[] = {
        {0, 5, 1.25}, {4, 5, 1.25}, {5, 0, 0}, {-3, 3, 0.75}, {-4, 4, 1}, {-5, 0, 0},
        {4.99, 5, 1.25}, {-4.99, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        EXPECT_DOUBLE_EQ(setup.effect("totExposure", c.parameter)->calculateContribution(0),
            c.total);
        EXPECT_DOUBLE_EQ(setup.effect("avExposure", c.parameter)->calculateContribution(0),
            c.average);
    }
    // An actor without out-ties gets nothing, whatever the threshold.
    for (double parameter : {0.0, 1.0, -1.0})
        EXPECT_EQ(setup.effect("totExposure", parameter)->calculateContribution(5), 0);
    // The rule itself, after a later change of the parameter.
    std::unique_ptr<DiffusionRateEffect> pEffect = setup.effect("totExposure", 0);
    // The effect was built with 0, which would return 7.5 unchanged. With -2, two alters cap 7.5
    // at 2, three leave 1.5 alone, and one alter is too few.
    pEffect->setInternalEffectParameter(-2);
    EXPECT_EQ(pEffect->getInternalEffectParameter(), -2);
    EXPECT_DOUBLE_EQ(pEffect->applyThreshold(7.5, 2), 2);
    EXPECT_DOUBLE_EQ(pEffect->applyThreshold(1.5, 3), 1.5);
    EXPECT_DOUBLE_EQ(pEffect->applyThreshold(7.5, 1), 0);
}

// The base of the rates reads the observed values at the start of the
// period and the state's values in place; a state without them is refused.
TEST(DiffusionRateEffectsTest, RateBaseBindsTheVariable)
{
    DiffusionSetup setup(4, 0.5, 3);
    EffectInfo info("beh", "someRate", "rate", 1, 0, "net", "", "diffusion");
    BehaviorRateEffect rate(&info);
    // Period 1 starts at observation 1, so the fixed actors show 0 + 1 and 1 + 1.
    rate.initialize(&setup.ldata, &setup.lstate, 1, &setup.lcache);
    EXPECT_EQ(rate.n(), 4);
    // Actors 0 and 1 are observed at their index plus the observation.
    EXPECT_EQ(rate.initialValue(0), 1);
    EXPECT_EQ(rate.initialValue(1), 2);
    setup.lcurrent[2] = 5;
    EXPECT_EQ(rate.value(2), 5);

    State empty;
    // The same object is bound a second time, now to a state that has no values for the variable;
    // the data are still there, so the refusal comes from the state.
    EXPECT_EQ(messageOf([&]() { rate.initialize(&setup.ldata, &empty, 0, &setup.lcache); }),
        "Values of behavior variable 'beh' expected.");
}

TEST(DiffusionRateEffectsTest, Failures)
{
    DiffusionSetup setup(5, 0.5, 9);

    // Without a covariate the covariate names fail at their first use of
    // one; an actor without out-ties needs none for infectCovar.
    setup.lpNetwork->clearOutTies(4);
    // Binding to a covariate name that the data do not hold succeeds; the error comes only when a
    // value is needed. Actor 0 must have an out-tie for that, which depends on the seed and
    // density above.
    std::unique_ptr<DiffusionRateEffect> pInfect = setup.effect("infectCovar", 0, "nothing");
    EXPECT_EQ(pInfect->calculateContribution(4), 0);
    EXPECT_EQ(messageOf([&]() { pInfect->calculateContribution(0); }),
        "No individual covariate found for infectCovar.");
    // This name multiplies by the actor's own covariate, so it fails even for actor 4, which has
    // no out-ties.
    EXPECT_EQ(messageOf([&]() { setup.effect("susceptAvCovar", 0)->calculateContribution(4); }),
        "No individual covariate found for susceptAvCovar.");

    // The bases.
    EffectInfo info("beh", "someRate", "rate", 1, 0, "net", "", "diffusion");
    // The base classes can be created and bound with an arbitrary effect name; only the
    // calculation that a derived class has to supply is refused.
    BehaviorRateEffect rateEffect(&info);
    rateEffect.initialize(&setup.ldata, &setup.lstate, 0, &setup.lcache);
    EXPECT_EQ(messageOf([&]() { rateEffect.calculateContribution(0); }),
        "calculateContribution not implemented for someRate");
    DiffusionRateEffect diffusionEffect(&info);
    diffusionEffect.initialize(&setup.ldata, &setup.lstate, 0, &setup.lcache);
    EXPECT_EQ(messageOf([&]() { diffusionEffect.calculateContribution(0); }),
        "proximityValue not implemented for this effect type.");

    // Binding.
    EffectInfo otherNetwork("beh", "totExposure", "rate", 1, 0, "other", "", "diffusion");
    ExposureEffect exposure(&otherNetwork);
    EXPECT_EQ(messageOf([&]() { exposure.initialize(&setup.ldata, &setup.lstate, 0, &setup.lcache); }),
        "Network 'other' expected.");
    // Six actors against the five of the variable: once the name is known to the state, the same
    // effect object gets past the first check and fails on the size.
    OneModeNetwork larger(6, false);
    setup.lstate.pNetwork("other", &larger);
    EXPECT_EQ(messageOf([&]() { exposure.initialize(&setup.ldata, &setup.lstate, 0, &setup.lcache); }),
        "Network 'other' does not connect the actors of behavior variable 'beh'.");
    // Here the network is valid and the variable is the unknown part.
    EffectInfo otherVariable("drink", "totExposure", "rate", 1, 0, "net", "", "diffusion");
    ExposureEffect noData(&otherVariable);
    EXPECT_EQ(messageOf([&]() { noData.initialize(&setup.ldata, &setup.lstate, 0, &setup.lcache); }),
        "Data for behavior variable 'drink' expected.");
}
