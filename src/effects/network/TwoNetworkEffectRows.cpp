// The factory's rows of the two-network network effects. DoubleOutActEffect
// has no row: its short name builds a generic effect.
#include "effects/EffectRows.h"

#include "effects/network/DoubleInPopEffect.h"
#include "effects/network/MixedOnlyTwoPathEffect.h"

namespace korva
{

namespace
{

const CreatorRow TWO_NETWORK_ROWS[] = {
    {"toAny", &make<MixedOnlyTwoPathEffect>},
    {"doubleInPop", &make<DoubleInPopEffect>},
};

} // namespace

CreatorRows twoNetworkEffectRows()
{
    return rowsOf(TWO_NETWORK_ROWS);
}

} // namespace korva
