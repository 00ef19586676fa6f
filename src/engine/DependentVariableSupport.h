#ifndef KORVA_ENGINE_DEPENDENTVARIABLESUPPORT_H
#define KORVA_ENGINE_DEPENDENTVARIABLESUPPORT_H

// Helpers that several of DependentVariable's source files share; not for
// use elsewhere.

#include "effects/rate/StructuralRateEffectType.h"

namespace korva
{

// The kinds whose parameters also enter the pair-based total.
inline bool pairBasedType(int type)
{
    return type == OUT_RATE || type == OUT_RATE_INV || type == OUT_RATE_LOG ||
        type == IN_RATE_INV || type == IN_RATE_LOG;
}

} // namespace korva

#endif
