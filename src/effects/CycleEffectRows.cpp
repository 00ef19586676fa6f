// The factory's rows of the four-cycle, dense-triad and shared-partner effects.
#include "effects/EffectRows.h"

namespace korva
{

CreatorRows cycleEffectRows()
{
    return CreatorRows{nullptr, 0};
}

} // namespace korva
