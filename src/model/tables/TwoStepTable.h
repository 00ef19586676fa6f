#ifndef KORVA_MODEL_TABLES_TWOSTEPTABLE_H
#define KORVA_MODEL_TABLES_TWOSTEPTABLE_H

#include "model/tables/Direction.h"

namespace korva
{

// An ego-centric table that counts the two-step paths from the ego to each
// actor, the steps following the given directions. Base is the ego-centric
// table kind; the kinds differ only in how they walk the first step.
template<class Base>
class TwoStepTable : public Base
{
public:
    Direction firstDirection() const
    {
        return lfirstDirection;
    }

    Direction secondDirection() const
    {
        return lsecondDirection;
    }

protected:
    template<class Owner>
    TwoStepTable(Owner* pOwner, Direction firstDirection, Direction secondDirection) :
        Base(pOwner),
        lfirstDirection(firstDirection),
        lsecondDirection(secondDirection)
    {
    }

    // Counts one path to every actor the second step reaches.
    template<class Iterator>
    void performSecondStep(Iterator iter)
    {
        for (; iter.valid(); iter.next())
        {
            this->increment(iter.actor());
        }
    }

private:
    Direction lfirstDirection;
    Direction lsecondDirection;
};

} // namespace korva

#endif
