#ifndef KORVA_EFFECTS_SETTINGSIZEEFFECT_H
#define KORVA_EFFECTS_SETTINGSIZEEFFECT_H

#include "effects/setting/SettingsNetworkEffect.h"
#include "effects/setting/SizeTransform.h"

namespace korva
{

// Activity by the size S of the ego's primary setting, or with opposite by
// S less the ego's out-degree D: the number of setting members the ego has
// no tie to yet. Values of 1 or more are transformed (log: ln(v + 1), sqrt,
// inverse: 1 / (v + 1)); smaller ones are taken as they are. The creation
// variants count only for new ties chosen within the primary setting.
//
// The statistic is S (less D with subtractInStatistic), 0 when not
// positive, as its logarithm when the internal parameter is 0 and as its
// square root when it is 2; the inverse variant has statistic 0 otherwise.
class SettingSizeEffect : public SettingsNetworkEffect
{
public:
    SettingSizeEffect(const EffectInfo* pEffectInfo, bool opposite, bool logarithm,
        bool root, bool inverse, bool creation, bool subtractInStatistic);

    double calculateContribution(int alter) const override;
    // Of the current ego in the bound networks; the network argument only
    // selects the ego.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    double lp;
    bool lopposite;
    SizeTransform ltransform;
    bool lcreation;
    bool lsubtractInStatistic;
    bool llogStatistic;
    bool lrootStatistic;
};

} // namespace korva

#endif
