#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/StructuralEffectTestSupport.h"
#include "model/State.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using namespace structuraltest;

namespace
{

// Start S and end C of a period over four actors (=> both ways):
//
//   S:  0 <=> 1     0 -> 2     1 <=> 2     2 -> 3     3 -> 0
//   C:  0 <=> 1     0 -> 2     2 -> 1      2 <=> 3    3 <=> 0    1 <=> 3
//
// Mutual at the end: {0, 1} with both ties at the start, {2, 3} and {0, 3}
// with one, {1, 3} with none. New ties: 3 -> 2, 1 -> 3, 3 -> 1, 0 -> 3.
// 1 -> 2 was dropped during the period.
const TieList START_TIES = {{0, 1}, {1, 0}, {0, 2}, {1, 2}, {2, 1}, {2, 3}, {3, 0}};
const TieList END_TIES = {{0, 1}, {1, 0}, {0, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 0}, {0, 3},
    {1, 3}, {3, 1}};

struct GmmRow
{
    const char* name;
    double total;
    std::vector<double> perActor;
};

const GmmRow GMM_ROWS[] = {
    // 1 -> 3 and 3 -> 1.
    {"newrecip", 2, {0, 1, 0, 1}},
    // 2 -> 3, 3 -> 2, 0 -> 3, 3 -> 0.
    {"realrecip", 4, {1, 0, 1, 2}},
    // 0 -> 1 and 1 -> 0.
    {"persistrecip", 2, {1, 1, 0, 0}},
    // 3 -> 2 closes 3 -> 0 -> 2, 3 -> 1 closes 3 -> 0 -> 1, 0 -> 3 closes
    // 0 -> 2 -> 3. 1 -> 3 would close 1 -> 2 -> 3, but 1 -> 2 was dropped;
    // 0 -> 1 would close 0 -> 2 -> 1, but it is no new tie.
    {"realtrans", 3, {1, 0, 0, 2}},
    // 1 -> 3: 1 and 3 both keep a tie to 0; 3 -> 1: both keep one to 0.
    {"agreetrans", 2, {0, 1, 0, 1}},
};

} // namespace

TEST(GmmEffectsTest, StatisticsEqualHandCounts)
{
    EffectSetup setup(4);
    addTies(setup.start(), START_TIES);
    addTies(setup.current(), END_TIES);
    for (const GmmRow& row : GMM_ROWS)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
        EXPECT_EQ(effect->evaluationStatistic(), row.total);
        std::vector<double> perActor = actorValues(effect->evaluationStatistic(true), 4);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(perActor[i], row.perActor[i]) << "actor " << i;
        setup.prepare(*effect, 0);
        for (int j = 1; j < 4; j++)
            EXPECT_EQ(effect->calculateContribution(j), 0) << "alter " << j;
    }
}

// The transitivity sums multiply tie values. For the new tie 0 -> 2, the
// two-path 0 -> 1 -> 2 with 1 -> 2 of value 2 at both times adds 4; 0 and 2
// both keep their ties to 3, and 2 -> 3 of value 2 at the start and 1 at the
// end adds 2 to agreement.
TEST(GmmEffectsTest, TransitivitySumsMultiplyTieValues)
{
    EffectSetup setup(4);
    setup.start().setTieValue(0, 1, 1);
    setup.start().setTieValue(1, 2, 2);
    setup.start().setTieValue(0, 3, 3);
    setup.start().setTieValue(2, 3, 2);
    setup.current().setTieValue(0, 1, 1);
    setup.current().setTieValue(1, 2, 2);
    setup.current().setTieValue(0, 3, 3);
    setup.current().setTieValue(2, 3, 1);
    setup.current().setTieValue(0, 2, 1);
    EXPECT_EQ(setup.effect("realtrans")->evaluationStatistic(), 4);
    EXPECT_EQ(setup.effect("agreetrans")->evaluationStatistic(), 2);
}

// The statistic calculator binds GMM effects with two states, the first
// holding the end network; the start network comes from the observed data,
// and the second state is not read.
TEST(GmmEffectsTest, TwoStateBindingReadsTheFirstState)
{
    EffectSetup setup(4);
    addTies(setup.start(), START_TIES);
    addTies(setup.current(), END_TIES);
    std::unique_ptr<NetworkEffect> effect = setup.effect("realtrans");
    OneModeNetwork empty(4, false);
    State first, second;
    first.pNetwork("net", &setup.current());
    second.pNetwork("net", &empty);
    effect->initialize(setup.pData(), &first, &second, 0, &setup.cache());
    EXPECT_EQ(effect->evaluationStatistic(), 3);
}
