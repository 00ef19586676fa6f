// A forwardModel call that R's user interrupts in the middle of a period:
// R sees its interrupt condition, the call's objects are freed (the
// sanitizer build checks for leaks) and the group list and model serve the
// next call.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include <sys/time.h>

#include "RTestSupport.h"
#include "rinterface/RoutineTestSupport.h"
#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/Model.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <R_ext/GraphicsEngine.h>
#include <Rinternals.h>

using namespace korva;
using testsupport::evalRObject;
using testsupport::PreservedObject;

namespace
{

// What R's own SIGINT handler does; the embedded R of the tests has none.
void setInterruptFlag(int)
{
    R_interrupts_pending = 1;
}

// Sets R's interrupt flag from a timer signal once the call is under way.
class InterruptTimer
{
public:
    explicit InterruptTimer(int milliseconds)
    {
        struct sigaction action = {};
        action.sa_handler = setInterruptFlag;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &lprevious);
        struct itimerval timer = {};
        timer.it_value.tv_usec = milliseconds * 1000;
        setitimer(ITIMER_REAL, &timer, nullptr);
    }

    ~InterruptTimer()
    {
        struct itimerval off = {};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &lprevious, nullptr);
        R_interrupts_pending = 0;
    }

private:
    struct sigaction lprevious;
};

struct Call
{
    std::function<SEXP()> lbody;
    bool linterrupted = false;
};

SEXP runCall(void* pCall)
{
    return static_cast<Call*>(pCall)->lbody();
}

SEXP onInterrupt(SEXP, void* pCall)
{
    static_cast<Call*>(pCall)->linterrupted = true;
    return R_NilValue;
}

// One group of 5 actors with 3 observations of "friends"; the rates in
// theta decide how long a call runs.
class InterruptedRoutineTest : public testsupport::RoutineTest
{
protected:
    InterruptedRoutineTest()
    {
        Data* pData = new Data(3);
        lgroups.push_back(pData);
        ActorSet* pActors = pData->createActorSet("actors", 5);
        OneModeNetworkLongitudinalData* pFriends =
            pData->createOneModeNetworkData("friends", pActors);
        for (int observation = 0; observation < 3; observation++)
        {
            pFriends->tieValue(0, 1, observation, 1);
            pFriends->tieValue(observation + 2, 1, observation, 1);
        }
        pFriends->calculateProperties();
        publishGroups();
        createModel("list(rbind(rate_rows(1:2, 1, name = 'friends'), "
                    "effects_frame(c('density', 'recip'), name = 'friends', "
                    "initialValue = c(-0.5, 0.5))))");
    }

    // forwardModel with scores, chains (returned and stored) and variables;
    // reports whether R's interrupt ended it.
    bool run(const std::string& theta, std::unique_ptr<PreservedObject>* pResult)
    {
        auto pTheta = evalRObject(theta);
        auto pOne = evalRObject("1L");
        auto pZero = evalRObject("0L");
        SEXP one = pOne->get();
        SEXP zero = pZero->get();
        Call call;
        call.lbody = [&]() {
            return forwardModel(one, lgroupsPointer->get(), R_NilValue, zero, modelPointer(),
                lframes->get(), pTheta->get(), R_NilValue, one, zero, zero, one, one,
                R_NilValue, R_NilValue, R_NilValue, R_NilValue);
        };
        SEXP classes = PROTECT(Rf_mkString("interrupt"));
        SEXP result =
            R_tryCatch(runCall, &call, classes, onInterrupt, &call, nullptr, nullptr);
        *pResult = std::make_unique<PreservedObject>(result);
        UNPROTECT(1);
        return call.linterrupted;
    }
};

TEST_F(InterruptedRoutineTest, AnInterruptedRunFreesItsObjectsAndTheNextRunWorks)
{
    std::unique_ptr<PreservedObject> pResult;
    {
        // About 800000 ministeps a period: the timer fires long before the end.
        InterruptTimer timer(20);
        EXPECT_TRUE(run("c(160000, 160000, -0.5, 0.5)", &pResult));
    }

    EXPECT_FALSE(run("c(1, 1, -0.5, 0.5)", &pResult));
    SEXP statistics = VECTOR_ELT(pResult->get(), 0);
    ASSERT_TRUE(Rf_isMatrix(statistics));
    EXPECT_EQ(Rf_ncols(statistics), 2);
    // Only the finished run filed chains: the interrupted one ended in its
    // first period.
    EXPECT_EQ(model()->rChainStore(0).size(), 1u);
    EXPECT_EQ(model()->rChainStore(1).size(), 1u);
}

} // namespace
