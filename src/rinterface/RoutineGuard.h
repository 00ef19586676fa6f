#ifndef KORVA_RINTERFACE_ROUTINEGUARD_H
#define KORVA_RINTERFACE_ROUTINEGUARD_H

#include <exception>
#include <string>

#define R_NO_REMAP
#include <Rinternals.h>

#include "utils/Interrupt.h"
#include "utils/RError.h"

namespace korva
{

// The text of the R error that ends a routine when the library throws.
extern const char* const LIBRARY_EXCEPTION_MESSAGE;

// The text of the R error that ends an interrupted routine whose interrupt a
// handler resumed: the call's work is gone by then.
extern const char* const INTERRUPTED_MESSAGE;

// Keeps the text of the pending R error outside every C++ frame, since R's
// error routine jumps over destructors.
void storeRoutineError(const std::string& message);
[[noreturn]] void raiseStoredRoutineError();

// Signals R's interrupt condition for a routine that stopped on Interrupted.
[[noreturn]] void raiseRoutineInterrupt();

// Runs the body of a .Call routine. R's error routine must not run while C++
// objects are alive, so failures are caught here and turned into R errors
// only once the body's frames are gone: Interrupted becomes R's interrupt
// condition; an RError becomes an R error with its own text; any other
// exception prints its message on the console and ends the call with
// LIBRARY_EXCEPTION_MESSAGE.
template<class Body>
SEXP runRoutine(Body body)
{
    SEXP result = R_NilValue;
    bool failed = true;
    bool interrupted = false;
    try
    {
        result = body();
        failed = false;
    }
    catch (const Interrupted&)
    {
        interrupted = true;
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
    if (interrupted)
    {
        raiseRoutineInterrupt();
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
