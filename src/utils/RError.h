#ifndef KORVA_UTILS_RERROR_H
#define KORVA_UTILS_RERROR_H

#include <stdexcept>
#include <string>

namespace korva
{

// A failure that R must see as an R error with exactly this text: a fault in
// an R object handed to a routine, or one of the engine's checks that end a
// call with an R error. R's own error routine jumps over C++ destructors, so
// the library throws this instead; the routine guard raises the R error once
// every C++ frame of the routine is gone.
class RError : public std::runtime_error
{
public:
    explicit RError(const std::string& message) : std::runtime_error(message)
    {
    }
};

} // namespace korva

#endif
