/*
 * Gives predicates an actor attribute: initialize first prepares the base predicate, then binds
 * the attribute for the given period.
 */
#include "effects/generic/CovariatePredicate.h"

#include <utility>

namespace korva
{

CovariatePredicate::CovariatePredicate(std::string attributeName) :
    lattribute(std::move(attributeName))
{
}

void CovariatePredicate::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    AlterPredicate::initialize(pData, pState, period, pCache);
    lattribute.bind(pData, pState, period);
}

} // namespace korva
