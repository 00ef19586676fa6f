// forwardModel's chain store, which R cannot see: with addChainToStore = 1
// every period files a copy of its chain under its global period.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "rinterface/RoutineTestSupport.h"
#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "ml/Chain.h"
#include "model/Model.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::catchRError;
using testsupport::evalR;
using testsupport::evalRObject;
using testsupport::PreservedObject;

namespace
{

// Two groups of 4 actors with 3 and 2 observations of "friends" (3 periods
// in all), every basic rate 3 and a density row.
class ForwardModelTest : public testsupport::RoutineTest
{
protected:
    ForwardModelTest()
    {
        for (int observations : {3, 2})
        {
            Data* pData = new Data(observations);
            lgroups.push_back(pData);
            ActorSet* pActors = pData->createActorSet("actors", 4);
            OneModeNetworkLongitudinalData* pFriends =
                pData->createOneModeNetworkData("friends", pActors);
            for (int observation = 0; observation < observations; observation++)
            {
                pFriends->tieValue(0, 1, observation, 1);
                pFriends->tieValue(observation + 1, 0, observation, 1);
            }
            pFriends->calculateProperties();
        }
        publishGroups();
        const std::string frames = "list(rbind(rate_rows(1:2, 3, name = 'friends'), "
            "rate_rows(1, 3, name = 'friends', group = 2L), "
            "effects_frame('density', name = 'friends', initialValue = -0.5)))";
        createModel(frames);
        ltheta = evalRObject("c(3, 3, 3, -0.5)");
    }

    // forwardModel with the given chain requests and every other one off.
    std::unique_ptr<PreservedObject> run(SEXP addChainToStore, SEXP returnChains)
    {
        auto pZero = evalRObject("0L");
        SEXP zero = pZero->get();
        SEXP result = R_NilValue;
        auto error = catchRError([&]() {
            result = forwardModel(zero, lgroupsPointer->get(), R_NilValue, zero,
                modelPointer(), lframes->get(), ltheta->get(), R_NilValue, zero, zero,
                zero, addChainToStore, returnChains, R_NilValue, R_NilValue, R_NilValue,
                R_NilValue);
        });
        EXPECT_FALSE(error.raised) << error.message;
        return std::make_unique<PreservedObject>(result);
    }

    std::unique_ptr<PreservedObject> ltheta;
};

TEST_F(ForwardModelTest, EveryPeriodFilesACopyOfItsChainUnderItsGlobalPeriod)
{
    auto pOne = evalRObject("1L");
    evalR("set.seed(5)");
    auto pResult = run(pOne->get(), pOne->get());
    ASSERT_EQ(TYPEOF(pResult->get()), VECSXP);
    SEXP chains = VECTOR_ELT(pResult->get(), 6);
    // (group, period within the group) of each global period.
    const std::vector<std::pair<int, int>> periods = {{0, 0}, {0, 1}, {1, 0}};
    for (std::size_t p = 0; p < periods.size(); p++)
    {
        const std::vector<Chain*>& rStore = model()->rChainStore(static_cast<int>(p));
        ASSERT_EQ(rStore.size(), 1u) << "global period " << p;
        // The stored chain is the period's, with the period within its group.
        SEXP chain = VECTOR_ELT(VECTOR_ELT(chains, periods[p].first), periods[p].second);
        EXPECT_GT(XLENGTH(chain), 0);
        EXPECT_EQ(rStore[0]->ministepCount() - 1, XLENGTH(chain)) << "global period " << p;
        EXPECT_EQ(rStore[0]->period(), periods[p].second);
    }

    // A second run appends; without the request nothing more is stored.
    run(pOne->get(), R_NilValue);
    auto pZero = evalRObject("0L");
    run(pZero->get(), pOne->get());
    run(R_NilValue, R_NilValue);
    for (int p = 0; p < 3; p++)
    {
        EXPECT_EQ(model()->rChainStore(p).size(), 2u) << "global period " << p;
    }
}

} // namespace
