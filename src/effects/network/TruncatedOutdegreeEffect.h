#ifndef KORVA_EFFECTS_TRUNCATEDOUTDEGREEEFFECT_H
#define KORVA_EFFECTS_TRUNCATEDOUTDEGREEEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// The ego's out-degree d cut at an integer threshold c: min(d, c) (right),
// max(0, d - c), 1 when d > c (threshold), or 1 when the ego has no
// out-ties (outIso, which needs right and ignores the parameter).
class TruncatedOutdegreeEffect : public NetworkEffect
{
public:
    // std::invalid_argument for a contradictory form or a threshold below 1.
    TruncatedOutdegreeEffect(const EffectInfo* pEffectInfo, bool right, bool outIso,
        bool threshold);

    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    // Reads the ego's out-degree in the bound network, whichever network
    // the statistic loop runs over.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    // The contribution when the ego's tie to the alter is absent or present.
    double change(bool present) const;

    int lthresholdValue;
    bool lright;
    bool loutIso;
    bool lthreshold;
};

} // namespace korva

#endif
