/*
 * Forwards initialize and preprocessEgo to both parts after the base has handled them, so calling
 * the root prepares a whole tree of functions.
 */
#include "effects/generic/BinaryFunction.h"

#include <initializer_list>

namespace korva
{

// Takes ownership of both pointers, so one object must not be passed as both parts: it would be
// deleted twice.
BinaryFunction::BinaryFunction(AlterFunction* pFirstFunction,
    AlterFunction* pSecondFunction) :
    lpFirstFunction(pFirstFunction),
    lpSecondFunction(pSecondFunction)
{
}

BinaryFunction::~BinaryFunction() = default;

void BinaryFunction::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    AlterFunction::initialize(pData, pState, period, pCache);
    for (AlterFunction* pPart : {lpFirstFunction.get(), lpSecondFunction.get()})
    {
        // A conditional function may leave one side null to stand for 0.
        if (pPart)
        {
            pPart->initialize(pData, pState, period, pCache);
        }
    }
}

void BinaryFunction::preprocessEgo(int ego)
{
    AlterFunction::preprocessEgo(ego);
    for (AlterFunction* pPart : {lpFirstFunction.get(), lpSecondFunction.get()})
    {
        if (pPart)
        {
            pPart->preprocessEgo(ego);
        }
    }
}

} // namespace korva
