// The factory's rows of the two-network network effects.
#include "effects/EffectRows.h"

namespace korva
{

CreatorRows twoNetworkEffectRows()
{
    return CreatorRows{nullptr, 0};
}

} // namespace korva
