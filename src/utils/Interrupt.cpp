#include "utils/Interrupt.h"

#include <chrono>

#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>
// R's interrupt flags and its interrupt routine are declared here.
#include <R_ext/GraphicsEngine.h>

namespace korva
{

namespace
{

// A step of the ministep loop can take from a microsecond to a millisecond:
// this keeps the cost of polling out of sight and the delay below a second.
const int POLL_INTERVAL = 256;

// Event processing costs more than reading a flag: it runs at most this often.
const std::chrono::milliseconds EVENT_INTERVAL(100);

std::chrono::steady_clock::time_point lastEvents;

void processEvents(void*)
{
    R_ProcessEvents();
}

} // namespace

int interruptpoll::lpollsLeft = POLL_INTERVAL;

void checkInterrupt()
{
    interruptpoll::lpollsLeft = POLL_INTERVAL;
    if (R_interrupts_suspended)
    {
        return;
    }
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (now - lastEvents >= EVENT_INTERVAL)
    {
        lastEvents = now;
        // R's event processing may itself act on an interrupt (or on a time
        // limit) by jumping; the top-level context stops the jump here, and
        // the call ends as R wanted.
        if (!R_ToplevelExec(processEvents, nullptr))
        {
            throw Interrupted();
        }
    }
    // Set by R's signal handler. It stays set until R handles the interrupt
    // after the call's frames are gone.
    if (R_interrupts_pending)
    {
        throw Interrupted();
    }
}

void raiseRInterrupt()
{
    Rf_onintr();
}

} // namespace korva
