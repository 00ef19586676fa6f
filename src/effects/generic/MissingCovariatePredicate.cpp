/*
 * Answers true as soon as the ego's value is missing, without then looking at the alter's.
 */
#include "effects/generic/MissingCovariatePredicate.h"

#include <utility>

namespace korva
{

MissingCovariatePredicate::MissingCovariatePredicate(std::string attributeName) :
    CovariatePredicate(std::move(attributeName))
{
}

bool MissingCovariatePredicate::value(int alter)
{
    return missing(ego()) || missing(alter);
}

} // namespace korva
