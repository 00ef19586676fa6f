#include <gtest/gtest.h>

#include <string>

#include "RTestSupport.h"
#include "rinterface/RoutineGuard.h"
#include "utils/Interrupt.h"

#define R_NO_REMAP
#include <R_ext/GraphicsEngine.h>
#include <Rinternals.h>

using korva::checkInterrupt;
using korva::Interrupted;
using korva::pollInterrupt;

namespace
{

// R's signal handler sets R_interrupts_pending on Ctrl-C; the embedded R of
// the tests has no handler, so the tests set the flag themselves and always
// clear it again.
class InterruptTest : public ::testing::Test
{
protected:
    ~InterruptTest() override
    {
        R_interrupts_pending = 0;
        R_interrupts_suspended = FALSE;
    }
};

TEST_F(InterruptTest, CheckThrowsOnlyForAPendingUnsuspendedInterruptAndLeavesItToR)
{
    struct Case
    {
        int pending;
        Rboolean suspended;
        bool throws;
    };
    const Case cases[] = {{0, FALSE, false}, {1, FALSE, true}, {1, TRUE, false},
        {0, TRUE, false}};
    for (const Case& c : cases)
    {
        R_interrupts_pending = c.pending;
        R_interrupts_suspended = c.suspended;
        bool thrown = false;
        try
        {
            checkInterrupt();
        }
        catch (const Interrupted&)
        {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.throws) << "pending " << c.pending << ", suspended " << c.suspended;
        // R itself handles the request once the library's frames are gone.
        EXPECT_EQ(R_interrupts_pending, c.pending);
    }
}

TEST_F(InterruptTest, PollingStaysQuietWithoutARequestAndStopsSoonAfterOne)
{
    for (int i = 0; i < 100000; i++)
    {
        pollInterrupt();
    }
    R_interrupts_pending = 1;
    int polls = 0;
    try
    {
        for (; polls < 100000; polls++)
        {
            pollInterrupt();
        }
    }
    catch (const Interrupted&)
    {
    }
    EXPECT_LT(polls, 1000);
}

int liveObjects = 0;

struct Counted
{
    Counted()
    {
        liveObjects++;
    }
    ~Counted()
    {
        liveObjects--;
    }
};

// A routine that the interrupt reaches deep in a loop, with C++ objects alive.
SEXP interruptedRoutine()
{
    return korva::runRoutine([]() -> SEXP {
        Counted outer;
        for (int step = 0;; step++)
        {
            Counted inner;
            if (step == 10)
            {
                R_interrupts_pending = 1;
            }
            pollInterrupt();
        }
    });
}

std::string evalRString(const std::string& code)
{
    auto pValue = testsupport::evalRObject(code);
    return CHAR(STRING_ELT(pValue->get(), 0));
}

TEST_F(InterruptTest, TheRoutineGuardRaisesRsInterruptOnceTheFramesAreGone)
{
    SEXP symbol = PROTECT(R_MakeExternalPtrFn(reinterpret_cast<DL_FUNC>(interruptedRoutine),
        Rf_install("native symbol"), R_NilValue));
    Rf_defineVar(Rf_install(".interruptedRoutine"), symbol, R_GlobalEnv);
    UNPROTECT(1);

    EXPECT_EQ(evalRString("tryCatch(.Call(.interruptedRoutine), "
                          "interrupt = function(c) paste(class(c), collapse = ' '))"),
        "interrupt condition");
    EXPECT_EQ(liveObjects, 0);
    EXPECT_EQ(R_interrupts_pending, 0);

    // A handler that resumes cannot bring the lost work back: the call fails.
    EXPECT_EQ(evalRString("tryCatch(withCallingHandlers(.Call(.interruptedRoutine), "
                          "interrupt = function(c) invokeRestart('resume')), "
                          "error = conditionMessage)"),
        korva::INTERRUPTED_MESSAGE);
    EXPECT_EQ(liveObjects, 0);
    EXPECT_EQ(R_interrupts_pending, 0);
    testsupport::evalR("rm(.interruptedRoutine)");
}

} // namespace
