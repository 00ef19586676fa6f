/*
 * Runs R inside the benchmark process, bracketing the Google Benchmark calls between its start and
 * its end.
 */
#include "support/EmbeddedR.h"

#include <cstdint>
#include <cstdlib>

#include <benchmark/benchmark.h>

#define R_NO_REMAP
#define CSTACK_DEFNS
#define HAVE_UINTPTR_T
#include <Rembedded.h>
#include <Rinterface.h>
#include <Rinternals.h>

void startEmbeddedR()
{
    // The final 0 keeps an R_HOME already set in the environment.
    setenv("R_HOME", LINDVAR_R_HOME, 0);
    setenv("R_DEFAULT_PACKAGES", "stats", 0);
    // Must precede the initialisation, which would otherwise install R's own signal handlers.
    R_SignalHandlers = 0;
    static char arg0[] = "R", arg1[] = "--vanilla", arg2[] = "--silent", arg3[] = "--no-save";
    static char* rArgv[] = {arg0, arg1, arg2, arg3};
    Rf_initEmbeddedR(4, rArgv);
    // R's stack check does not know the benchmark's own stack use.
    R_CStackLimit = static_cast<uintptr_t>(-1);
}

void stopEmbeddedR()
{
    Rf_endEmbeddedR(0);
}

int runBenchmarksWithR(int argc, char** argv)
{
    startEmbeddedR();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        // Unrecognised arguments leave early, so R is ended here too.
        stopEmbeddedR();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopEmbeddedR();
    return 0;
}
