/*
 * Passes the name on; the template base computes the similarity.
 */
#include "effects/generic/InJaccardFunction.h"

#include <utility>

namespace korva
{

InJaccardFunction::InJaccardFunction(std::string name) :
    JaccardFunction(std::move(name))
{
}

} // namespace korva
