// Entry point that R calls when it loads the shared library.
#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>
#include <R_ext/Rdynload.h>
#include <R_ext/Visibility.h>

#include "rinterface/Routines.h"

namespace
{
// Registration entries hold plain function pointers of one type.
typedef void (*Routine)();

template<class F>
DL_FUNC routine(F f)
{
    return reinterpret_cast<DL_FUNC>(reinterpret_cast<Routine>(f));
}
} // namespace

extern "C" {

// The one symbol the shared library exports; everything else is hidden.
void attribute_visible R_init_Lindvar(DllInfo* dll)
{
    // In the order and with the argument counts R checks on each call.
    static const R_CallMethodDef callMethods[] = {
        {"Behavior", routine(Behavior), 2},
        {"Continuous", routine(Continuous), 2},
        {"Bipartite", routine(Bipartite), 2},
        {"ChangingCovariates", routine(ChangingCovariates), 2},
        {"ChangingDyadicCovariates", routine(ChangingDyadicCovariates), 2},
        {"clearStoredChains", routine(clearStoredChains), 3},
        {"ConstantCovariates", routine(ConstantCovariates), 2},
        {"Constraints", routine(Constraints), 7},
        {"deleteData", routine(deleteData), 1},
        {"deleteModel", routine(deleteModel), 1},
        {"DyadicCovariates", routine(DyadicCovariates), 2},
        {"effects", routine(effects), 2},
        {"ExogEvent", routine(ExogEvent), 2},
        {"forwardModel", routine(forwardModel), 17},
        {"getChainProbabilities", routine(getChainProbabilities), 8},
        {"getTargets", routine(getTargets), 6},
        {"interactionEffects", routine(interactionEffects), 2},
        {"mlInitializeSubProcesses", routine(mlInitializeSubProcesses), 10},
        {"mlMakeChains", routine(mlMakeChains), 9},
        {"mlPeriod", routine(mlPeriod), 14},
        {"OneMode", routine(OneMode), 2},
        {"setupData", routine(setupData), 2},
        {"setupModelOptions", routine(setupModelOptions), 12},
        {nullptr, nullptr, 0}
    };
    R_registerRoutines(dll, nullptr, callMethods, nullptr, nullptr);
    R_useDynamicSymbols(dll, FALSE);
    R_forceSymbols(dll, TRUE);
}

}
