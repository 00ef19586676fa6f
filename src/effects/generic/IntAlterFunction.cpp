/*
 * Gives counting functions one shared exception for their square-root modes.
 */
#include "effects/generic/IntAlterFunction.h"

#include <stdexcept>

namespace korva
{

void IntAlterFunction::throwSquareRootError()
{
    throw std::logic_error("Square roots are not integer values");
}

} // namespace korva
