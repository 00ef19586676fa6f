// The factory's rows of the dyadic-covariate network effects.
#include "effects/EffectRows.h"

namespace korva
{

CreatorRows dyadicCovariateEffectRows()
{
    return CreatorRows{nullptr, 0};
}

} // namespace korva
