// GoogleTest entry point with R embedded, so that the library's calls of R's
// generator, densities and error routine work inside the tests.
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

#define R_NO_REMAP
#define CSTACK_DEFNS
#define HAVE_UINTPTR_T
#include <Rembedded.h>
#include <Rinterface.h>
#include <Rinternals.h>

namespace
{
int testResult = 1;

void runAllTests(void*)
{
    testResult = RUN_ALL_TESTS();
}
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("R_HOME", LINDVAR_R_HOME, 0);
    setenv("R_DEFAULT_PACKAGES", "stats", 0);
    R_SignalHandlers = 0;
    char arg0[] = "R", arg1[] = "--vanilla", arg2[] = "--silent", arg3[] = "--no-save";
    char* rArgv[] = {arg0, arg1, arg2, arg3};
    Rf_initEmbeddedR(4, rArgv);
    // The stack check misfires under AddressSanitizer's larger frames.
    R_CStackLimit = static_cast<uintptr_t>(-1);
    // An R error escaping a test must end the run, not R's process.
    if (!R_ToplevelExec(runAllTests, nullptr))
        testResult = 1;
    Rf_endEmbeddedR(0);
    return testResult;
}
