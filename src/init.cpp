// Entry point that R calls when it loads the shared library.
#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>
#include <R_ext/Rdynload.h>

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

void R_init_Lindvar(DllInfo* dll)
{
    // In the order and with the argument counts R checks on each call.
    static const R_CallMethodDef callMethods[] = {
        {"deleteData", routine(deleteData), 1},
        {"deleteModel", routine(deleteModel), 1},
        {"setupData", routine(setupData), 2},
        {nullptr, nullptr, 0}
    };
    R_registerRoutines(dll, nullptr, callMethods, nullptr, nullptr);
    R_useDynamicSymbols(dll, FALSE);
    R_forceSymbols(dll, TRUE);
}

}
