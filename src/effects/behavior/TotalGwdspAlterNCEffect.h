#ifndef KORVA_EFFECTS_TOTALGWDSPALTERNCEFFECT_H
#define KORVA_EFFECTS_TOTALGWDSPALTERNCEFFECT_H

#include "effects/behavior/TotalGwdspAlterEffect.h"

namespace korva
{

// The gwdsp-weighted alter total on the raw (not centred) values.
class TotalGwdspAlterNCEffect : public TotalGwdspAlterEffect
{
public:
    TotalGwdspAlterNCEffect(const EffectInfo* pEffectInfo, bool forward);
};

} // namespace korva

#endif
