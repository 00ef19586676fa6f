#ifndef KORVA_NETWORK_INVALIDITERATOREXCEPTION_H
#define KORVA_NETWORK_INVALIDITERATOREXCEPTION_H

#include <stdexcept>

namespace korva
{

// Thrown on every checked read or advance of an iterator that stands on no
// element.
class InvalidIteratorException : public std::logic_error
{
public:
    InvalidIteratorException();
};

} // namespace korva

#endif
