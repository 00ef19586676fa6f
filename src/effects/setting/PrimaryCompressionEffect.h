#ifndef KORVA_EFFECTS_PRIMARYCOMPRESSIONEFFECT_H
#define KORVA_EFFECTS_PRIMARYCOMPRESSIONEFFECT_H

#include "effects/setting/NetworkWithPrimaryEffect.h"

namespace korva
{

// Ties inside (primary) or outside the ego's primary setting. The plain
// forms count the ties, the statistic reading the setting of the observed
// network at the start of the period; the compression forms instead
// penalise a new tie by the logarithm of the number of actors left on its
// side of the setting per internal parameter p: ln(max(1, (P - D) / p))
// inside, ln(max(1, (n - 1 - P) / p)) outside, with P the size of the
// setting and D the ego's out-degree.
class PrimaryCompressionEffect : public NetworkWithPrimaryEffect
{
public:
    // std::runtime_error "Internal effect parameter should be positive in
    // PrimaryCompressionEffect" with compress and p <= 0.
    PrimaryCompressionEffect(const EffectInfo* pEffectInfo, bool primary, bool compress);

    void preprocessEgo(int ego) override;
    // Depends on the alter's side of the setting, so this is no ego effect.
    double calculateContribution(int alter) const override;
    // Leaves the marks describing the observed start network.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    double lp;
    bool lprimary;
    bool lcompress;
    double loutsideTerm;
    double linsideTerm;
};

} // namespace korva

#endif
