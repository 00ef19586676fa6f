#ifndef KORVA_ML_MLSIMULATIONSUPPORT_H
#define KORVA_ML_MLSIMULATIONSUPPORT_H

// Helpers that several of MLSimulation's source files share; not for use
// elsewhere.

#include <algorithm>
#include <cmath>

#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"

namespace korva
{

// The alter of a network ministep; 0 for a behaviour ministep.
inline int alterOf(const MiniStep* pStep)
{
    return pStep->networkMiniStep() ? static_cast<const NetworkChange*>(pStep)->alter() : 0;
}

// min(1, ratio); a ratio that is not a number is never accepted.
inline double acceptance(double ratio)
{
    return std::isnan(ratio) ? 0 : std::min(1.0, ratio);
}

} // namespace korva

#endif
