#ifndef KORVA_EFFECTS_DENSITYEFFECT_H
#define KORVA_EFFECTS_DENSITYEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// The out-degree of the ego: every tie counts one, in a network observed as
// symmetric one half, so that each edge counts once.
class DensityEffect : public NetworkEffect
{
public:
    explicit DensityEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    bool egoEffect() const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
