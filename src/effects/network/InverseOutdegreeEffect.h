#ifndef KORVA_EFFECTS_INVERSEOUTDEGREEEFFECT_H
#define KORVA_EFFECTS_INVERSEOUTDEGREEEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// The inverse of the ego's out-degree shifted by a constant c >= 1 (the
// internal parameter): 1 / (d + c), which rewards the first ties most.
class InverseOutdegreeEffect : public NetworkEffect
{
public:
    // std::invalid_argument when the constant is below 1.
    explicit InverseOutdegreeEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    double lconstant;
};

} // namespace korva

#endif
