/*
 * Implements a ministep that shifts one actor's value of a behaviour variable. The difference
 * fixed at construction decides whether the step is diagonal, what it does to the variable and
 * what its reverse is. Missingness is looked up in the observed data at either end of the period.
 */
#include "ml/BehaviorChange.h"

#include <stdexcept>

#include "data/BehaviorLongitudinalData.h"
#include "engine/BehaviorVariable.h"
#include "ml/Option.h"

namespace korva
{

BehaviorChange::BehaviorChange(BehaviorLongitudinalData* pData, int ego, int difference) :
    MiniStep(pData, ego),
    lpBehaviorData(pData),
    ldifference(difference)
{
    // The difference is not part of the option, so steps of +1 and -1 by the same ego on this
    // variable share one option and can be paired as cancelling.
    pOption(new Option(pData->id(), ego, 0));
    diagonal(difference == 0);
}

BehaviorChange::~BehaviorChange()
{
}

bool BehaviorChange::behaviorMiniStep() const
{
    return true;
}

void BehaviorChange::makeChange(DependentVariable* pVariable)
{
    if (ldifference == 0)
    {
        return;
    }
    // A change must not pass silently as no change.
    BehaviorVariable* pBehaviorVariable = dynamic_cast<BehaviorVariable*>(pVariable);
    if (!pBehaviorVariable)
    {
        throw std::invalid_argument("BehaviorChange::makeChange: a behavior variable expected");
    }
    pBehaviorVariable->value(ego(), pBehaviorVariable->value(ego()) + ldifference);
}

bool BehaviorChange::missing(int period) const
{
    return missingStart(period) || missingEnd(period);
}

bool BehaviorChange::missingStart(int period) const
{
    return lpBehaviorData->missing(period, ego());
}

bool BehaviorChange::missingEnd(int period) const
{
    // Period p runs from observation p to observation p + 1.
    return lpBehaviorData->missing(period + 1, ego());
}

MiniStep* BehaviorChange::createReverseMiniStep() const
{
    return new BehaviorChange(lpBehaviorData, ego(), -ldifference);
}

MiniStep* BehaviorChange::createCopyMiniStep() const
{
    return new BehaviorChange(lpBehaviorData, ego(), ldifference);
}

bool BehaviorChange::firstOfConsecutiveCancelingPair() const
{
    // This test comes first because the next step of the same option is used below without a null
    // check.
    if (!MiniStep::firstOfConsecutiveCancelingPair())
    {
        return false;
    }
    // A step of the same option is a behaviour step of this variable.
    const MiniStep* pNext = pNextWithSameOption();
    return pNext->behaviorMiniStep() &&
        ldifference + static_cast<const BehaviorChange*>(pNext)->difference() == 0;
}

} // namespace korva
