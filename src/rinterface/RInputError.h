#ifndef KORVA_RINTERFACE_RINPUTERROR_H
#define KORVA_RINTERFACE_RINPUTERROR_H

#include <stdexcept>
#include <string>

namespace korva
{

// A fault found in an R object handed to a routine. The routine guard turns
// it into an R error with exactly this text, after every C++ object of the
// routine has been destroyed.
class RInputError : public std::runtime_error
{
public:
    explicit RInputError(const std::string& message) : std::runtime_error(message)
    {
    }
};

} // namespace korva

#endif
