#ifndef KORVA_EFFECTS_PRIMARYSETTINGEFFECT_H
#define KORVA_EFFECTS_PRIMARYSETTINGEFFECT_H

#include "effects/setting/NetworkWithPrimaryEffect.h"
#include "effects/setting/SizeTransform.h"

namespace korva
{

// Activity by the size P of the ego's primary setting, or with difference
// by P less the ego's out-degree, transformed (log: ln(v + 1), sqrt,
// inverse: 1 / (v + 1)). The statistic weighs each of the ego's ties by
// the transformed size in the observed network at the start of the
// period, plus, with an internal parameter of 2 or more, the transformed
// size in the current network.
class PrimarySettingEffect : public NetworkWithPrimaryEffect
{
public:
    PrimarySettingEffect(const EffectInfo* pEffectInfo, bool difference, bool logarithm,
        bool root, bool inverse);

    // std::logic_error "negative value in PrimarySettingEffect::transform:
    // value= " + v for v < 0.
    double transform(int v) const;

    double calculateContribution(int alter) const override;
    bool egoEffect() const override;
    // Leaves the marks describing the observed start network.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    // The transformed size of the marked setting, for the ego's out-degree
    // in the network the setting was marked in.
    double transformedSize(int outDegree) const;

    double lp;
    bool ldifference;
    SizeTransform ltransform;
    bool lcurrentTerm;
};

} // namespace korva

#endif
