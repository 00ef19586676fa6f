// The factory's rows of the balance, structural equivalence, betweenness and distance-two effects.
#include "effects/EffectRows.h"

namespace korva
{

CreatorRows balanceEffectRows()
{
    return CreatorRows{nullptr, 0};
}

} // namespace korva
