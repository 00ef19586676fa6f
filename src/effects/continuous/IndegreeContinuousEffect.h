#ifndef KORVA_EFFECTS_INDEGREECONTINUOUSEFFECT_H
#define KORVA_EFFECTS_INDEGREECONTINUOUSEFFECT_H

#include "effects/continuous/NetworkDependentContinuousEffect.h"

namespace korva
{

class SqrtTable;

// The ego's in-degree in the network, or its square root.
class IndegreeContinuousEffect : public NetworkDependentContinuousEffect
{
public:
    IndegreeContinuousEffect(const EffectInfo* pEffectInfo, bool root);

    double calculateChangeContribution(int ego) override;

    bool root() const
    {
        return lroot;
    }

private:
    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
