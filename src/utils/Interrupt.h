#ifndef KORVA_UTILS_INTERRUPT_H
#define KORVA_UTILS_INTERRUPT_H

namespace korva
{

// Thrown when R's user asks to stop the running call. It unwinds the C++
// frames of the call like any exception, and the routine guard raises R's
// interrupt once they are gone. It is deliberately no std::exception, so
// that no handler of the library's failures takes it for one of them.
class Interrupted
{
};

namespace interruptpoll
{
// Polls left before pollInterrupt looks at R again.
extern int lpollsLeft;
} // namespace interruptpoll

// Looks at R now: throws Interrupted when R's user has asked to stop. Every
// so often it also lets R process its console events, through which some
// consoles learn of an interrupt. Safe with C++ frames alive: nothing of R
// may jump out of it.
void checkInterrupt();

// For hot loops: a countdown that calls checkInterrupt only once in so many
// calls, so that asking costs next to nothing per iteration.
inline void pollInterrupt()
{
    if (--interruptpoll::lpollsLeft <= 0)
    {
        checkInterrupt();
    }
}

// Signals R's own interrupt condition, as if R had found the user's request
// itself. R jumps from here to the handler: call it only once no C++ object
// with a destructor is alive. Returns if a handler resumes the interrupt.
void raiseRInterrupt();

} // namespace korva

#endif
