#ifndef KORVA_EFFECTS_INVERSESQUAREDOUTDEGREEEFFECT_H
#define KORVA_EFFECTS_INVERSESQUAREDOUTDEGREEEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// 1 / ((d + c) (d + c + 1)) for the ego's out-degree d and a constant c >= 1
// (the internal parameter): an inverse degree that falls off faster.
class InverseSquaredOutdegreeEffect : public NetworkEffect
{
public:
    // std::invalid_argument when the constant is below 1.
    explicit InverseSquaredOutdegreeEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    double lconstant;
};

} // namespace korva

#endif
