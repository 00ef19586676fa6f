/*
 * Compares two attribute values within a tolerance instead of exactly, so that small rounding
 * differences in doubles do not separate equal values.
 */
#include "effects/generic/EqualCovariatePredicate.h"

#include <cmath>
#include <utility>

namespace korva
{

EqualCovariatePredicate::EqualCovariatePredicate(std::string attributeName) :
    CovariatePredicate(std::move(attributeName))
{
}

bool EqualCovariatePredicate::value(int alter)
{
    return std::fabs(covariateValue(ego()) - covariateValue(alter)) < 1e-6;
}

} // namespace korva
