#ifndef KORVA_EFFECTS_OUTDEGREECONTINUOUSEFFECT_H
#define KORVA_EFFECTS_OUTDEGREECONTINUOUSEFFECT_H

#include "effects/continuous/NetworkDependentContinuousEffect.h"

namespace korva
{

class SqrtTable;

// The ego's out-degree in the network, or its square root.
class OutdegreeContinuousEffect : public NetworkDependentContinuousEffect
{
public:
    OutdegreeContinuousEffect(const EffectInfo* pEffectInfo, bool root);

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
