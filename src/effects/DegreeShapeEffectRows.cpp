// The factory's rows of the degree threshold, inverse degree, assortativity and isolate effects.
#include "effects/EffectRows.h"

namespace korva
{

CreatorRows degreeShapeEffectRows()
{
    return CreatorRows{nullptr, 0};
}

} // namespace korva
