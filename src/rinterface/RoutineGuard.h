#ifndef KORVA_RINTERFACE_ROUTINEGUARD_H
#define KORVA_RINTERFACE_ROUTINEGUARD_H

#include <exception>
#include <string>

#define R_NO_REMAP
#include <Rinternals.h>

#include "utils/RError.h"

namespace korva
{

// The text of the R error that ends a routine when the library throws.
extern const char* const LIBRARY_EXCEPTION_MESSAGE;

// Keeps the text of the pending R error outside every C++ frame, since R's
// error routine jumps over destructors.
void storeRoutineError(const std::string& message);
[[noreturn]] void raiseStoredRoutineError();

// Runs the body of a .Call routine. R's error routine must not run while C++
// objects are alive, so failures are caught here and turned into R errors
// only once the body's frames are gone: an RError becomes an R error
// with its own text; any other exception prints its message on the console
// and ends the call with LIBRARY_EXCEPTION_MESSAGE.
template<class Body>
SEXP runRoutine(Body body)
{
    SEXP result = R_NilValue;
    bool failed = true;
    try
    {
        result = body();
        failed = false;
    }
    catch (const RError& error)
    {
        storeRoutineError(error.what());
    }
    catch (const std::exception& error)
    {
        Rprintf("%s\n", error.what());
        storeRoutineError(LIBRARY_EXCEPTION_MESSAGE);
    }
    catch (...)
    {
        storeRoutineError(LIBRARY_EXCEPTION_MESSAGE);
    }
    if (failed)
    {
        raiseStoredRoutineError();
    }
    return result;
}

// The process-wide terminate handler: the last resort for an exception that
// escapes everything else.
[[noreturn]] void Rterminate();

} // namespace korva

#endif
