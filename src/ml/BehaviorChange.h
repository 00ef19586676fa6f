#ifndef KORVA_ML_BEHAVIORCHANGE_H
#define KORVA_ML_BEHAVIORCHANGE_H

#include "ml/MiniStep.h"

namespace korva
{

class BehaviorLongitudinalData;

// A change of ego's value of one behaviour variable by a difference (-1, 0
// or +1 in practice); diagonal exactly when the difference is 0.
class BehaviorChange : public MiniStep
{
public:
    BehaviorChange(BehaviorLongitudinalData* pData, int ego, int difference);
    ~BehaviorChange() override;

    bool behaviorMiniStep() const override;
    // Unless the difference is 0, ego's value of the variable moves by it.
    void makeChange(DependentVariable* pVariable) override;
    bool missing(int period) const override;
    bool missingStart(int period) const override;
    bool missingEnd(int period) const override;
    // The negated difference.
    MiniStep* createReverseMiniStep() const override;
    MiniStep* createCopyMiniStep() const override;
    // Also requires that the two differences add up to 0.
    bool firstOfConsecutiveCancelingPair() const override;

    int difference() const
    {
        return ldifference;
    }

    BehaviorLongitudinalData* pBehaviorData() const
    {
        return lpBehaviorData;
    }

private:
    BehaviorLongitudinalData* lpBehaviorData;
    int ldifference;
};

} // namespace korva

#endif
