// The likelihood set-ups as R calls them: mlMakeChains and
// mlInitializeSubProcesses store each of the seven proposal probabilities
// in the model field of its own name, which R cannot see.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "rinterface/RoutineTestSupport.h"
#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/Model.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::catchRError;
using testsupport::evalRObject;
using testsupport::PreservedObject;

namespace
{

// One group of 4 actors observed twice.
class MLSetupTest : public testsupport::RoutineTest
{
protected:
    // Tie 0 to 1 is set only at observation 0, and ties 1 to 2 and 2 to 3 only at observation 1,
    // so the observations differ in three ties. Two observations make one period, hence the single
    // rate row.
    MLSetupTest()
    {
        Data* pData = new Data(2);
        lgroups.push_back(pData);
        ActorSet* pActors = pData->createActorSet("actors", 4);
        OneModeNetworkLongitudinalData* pFriends =
            pData->createOneModeNetworkData("friends", pActors);
        pFriends->tieValue(0, 1, 0, 1);
        pFriends->tieValue(1, 2, 1, 1);
        pFriends->tieValue(2, 3, 1, 1);
        pFriends->calculateProperties();
        publishGroups();
        createModel("list(rbind(rate_rows(1, 2, name = 'friends'), "
                    "effects_frame('density', name = 'friends', initialValue = -0.5)))");
    }

    // The model's seven probabilities in the order of the R argument.
    std::vector<double> stored() const
    {
        const Model* pModel = model();
        return {pModel->insertDiagonalProbability(), pModel->cancelDiagonalProbability(),
            pModel->permuteProbability(), pModel->insertPermuteProbability(),
            pModel->deletePermuteProbability(), pModel->insertRandomMissingProbability(),
            pModel->deleteRandomMissingProbability()};
    }
};

// The second call runs on the model the first one filled, so it must overwrite all seven fields
// and not just set them once.
TEST_F(MLSetupTest, BothSetUpsStoreEachProposalProbabilityInItsOwnField)
{
    // All fourteen values are distinct: two swapped fields change the vector, and a field left
    // over from the first call cannot pass for one of the second.
    const std::vector<double> first = {0.01, 0.03, 0.05, 0.07, 0.11, 0.13, 0.17};
    const std::vector<double> second = {0.19, 0.02, 0.04, 0.06, 0.08, 0.12, 0.14};
    auto pFirst = evalRObject("c(0.01, 0.03, 0.05, 0.07, 0.11, 0.13, 0.17)");
    auto pSecond = evalRObject("c(0.19, 0.02, 0.04, 0.06, 0.08, 0.12, 0.14)");
    auto pMissing = evalRObject("0.1");
    auto pMinimum = evalRObject("1");
    auto pMaximum = evalRObject("4");
    auto pInitial = evalRObject("2");
    SEXP chains = R_NilValue;
    std::unique_ptr<PreservedObject> pResult;
    auto error = catchRError([&]() {
        // The result is wrapped as soon as the routine returns, because R's garbage collector may
        // free an object that nothing protects.
        pResult = std::make_unique<PreservedObject>(mlMakeChains(lgroupsPointer->get(),
            modelPointer(), pFirst->get(), pMissing->get(), pMissing->get(),
            pMinimum->get(), pMaximum->get(), pInitial->get(), R_NilValue));
    });
    // A failed call leaves pResult null, so the test has to stop before reading the chains from
    // it.
    ASSERT_FALSE(error.raised) << error.message;
    // The doubles are compared exactly, since the values are only to be copied.
    EXPECT_EQ(stored(), first);

    // The chains are an element of the first result and stay alive through pResult, which must
    // therefore outlast the second call.
    chains = VECTOR_ELT(pResult->get(), 1);
    error = catchRError([&]() {
        mlInitializeSubProcesses(lgroupsPointer->get(), modelPointer(), pSecond->get(),
            pMissing->get(), pMissing->get(), pMinimum->get(), pMaximum->get(),
            pInitial->get(), chains, R_NilValue);
    });
    ASSERT_FALSE(error.raised) << error.message;
    EXPECT_EQ(stored(), second);
}

} // namespace
