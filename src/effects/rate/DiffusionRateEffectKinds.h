#ifndef KORVA_EFFECTS_DIFFUSIONRATEEFFECTKINDS_H
#define KORVA_EFFECTS_DIFFUSIONRATEEFFECTKINDS_H

#include <string>

namespace korva
{

class DiffusionRateEffect;
class EffectInfo;

// The diffusion rate effect of the description's short name, owned by the
// caller. Names weighted by a covariate ("infectCovar", "susceptCovar",
// "susceptAvCovar") need a second interaction name, the others must have
// none; any other name or form throws std::domain_error "Unexpected rate
// effect <name>". The rate function and the rate statistics both build
// their effects here, so that a model that simulates can also be measured.
DiffusionRateEffect* createDiffusionRateEffect(const EffectInfo* pEffectInfo);

// Whether the short name is that of a diffusion rate effect, in either form.
bool diffusionRateEffectName(const std::string& name);

} // namespace korva

#endif
