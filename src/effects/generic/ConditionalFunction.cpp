/*
 * Prepares the predicate together with the two parts, so that value can question the predicate and
 * then read a part already set to the same ego.
 */
#include "effects/generic/ConditionalFunction.h"

namespace korva
{

ConditionalFunction::ConditionalFunction(AlterPredicate* pPredicate,
    AlterFunction* pFirstFunction, AlterFunction* pSecondFunction) :
    BinaryFunction(pFirstFunction, pSecondFunction),
    lpPredicate(pPredicate)
{
}

ConditionalFunction::~ConditionalFunction() = default;

void ConditionalFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    // The predicate, unlike the parts, is used without a null test and must be given.
    lpPredicate->initialize(pData, pState, period, pCache);
    BinaryFunction::initialize(pData, pState, period, pCache);
}

void ConditionalFunction::preprocessEgo(int ego)
{
    lpPredicate->preprocessEgo(ego);
    BinaryFunction::preprocessEgo(ego);
}

double ConditionalFunction::value(int alter) const
{
    const AlterFunction* pPart = lpPredicate->value(alter) ? pFirstFunction() : pSecondFunction();
    // With a null second part, an alter failing the predicate gives 0.
    return pPart ? pPart->value(alter) : 0;
}

} // namespace korva
