/*
 * Fixes the message that what() returns for this exception.
 */
#include "network/InvalidIteratorException.h"

namespace korva
{

InvalidIteratorException::InvalidIteratorException() :
    std::logic_error("An attempt to use an invalid iterator")
{
}

} // namespace korva
