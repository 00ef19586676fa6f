// Entry point that R calls when it loads the shared library.
#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>
#include <R_ext/Rdynload.h>

extern "C" {

// The .Call routines are added to this table as they are built.
static const R_CallMethodDef callMethods[] = {
    {nullptr, nullptr, 0}
};

void R_init_Lindvar(DllInfo* dll)
{
    R_registerRoutines(dll, nullptr, callMethods, nullptr, nullptr);
    R_useDynamicSymbols(dll, FALSE);
    R_forceSymbols(dll, TRUE);
}

}
