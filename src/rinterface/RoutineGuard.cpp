/*
 * Carries a failure's text across R's jump by copying it into a static buffer before raising the
 * error. The buffer holds one message, so a later store replaces an earlier one.
 */
#include "rinterface/RoutineGuard.h"

#include <cstring>

#include <R_ext/Print.h>

namespace korva
{

const char* const LIBRARY_EXCEPTION_MESSAGE = "Lindvar: the library ended with an exception";
const char* const INTERRUPTED_MESSAGE = "Lindvar: the call was interrupted and cannot resume";

namespace
{
// Static storage: it survives the jump of R's error routine.
char pendingMessage[4096];
} // namespace

void storeRoutineError(const std::string& message)
{
    std::strncpy(pendingMessage, message.c_str(), sizeof(pendingMessage) - 1);
    // strncpy writes no terminator when the text fills the buffer; longer texts are cut to 4095
    // characters.
    pendingMessage[sizeof(pendingMessage) - 1] = '\0';
}

void raiseStoredRoutineError()
{
    // The fixed format keeps percent signs in the message from being read as conversions.
    Rf_error("%s", pendingMessage);
}

void raiseRoutineInterrupt()
{
    raiseRInterrupt();
    // Reached only when raiseRInterrupt returns.
    storeRoutineError(INTERRUPTED_MESSAGE);
    raiseStoredRoutineError();
}

void Rterminate()
{
    try
    {
        std::exception_ptr pException = std::current_exception();
        if (pException)
        {
            std::rethrow_exception(pException);
        }
        storeRoutineError(LIBRARY_EXCEPTION_MESSAGE);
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
    // Raised outside the try block, after the exception pointer has been destroyed.
    raiseStoredRoutineError();
}

} // namespace korva
