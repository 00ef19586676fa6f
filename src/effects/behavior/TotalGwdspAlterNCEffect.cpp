/*
 * Passing false for centered makes the inherited methods use raw values.
 */
#include "effects/behavior/TotalGwdspAlterNCEffect.h"

namespace korva
{

TotalGwdspAlterNCEffect::TotalGwdspAlterNCEffect(const EffectInfo* pEffectInfo, bool forward) :
    TotalGwdspAlterEffect(pEffectInfo, forward, false)
{
}

} // namespace korva
