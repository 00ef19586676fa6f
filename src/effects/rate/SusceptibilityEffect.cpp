/*
 * Scales the thresholded exposure by a property of the actor itself, not of its alters, for the
 * two averaging names.
 */
#include "effects/rate/SusceptibilityEffect.h"

#include "network/Network.h"

namespace korva
{

SusceptibilityEffect::SusceptibilityEffect(const EffectInfo* pEffectInfo) :
    DiffusionRateEffect(pEffectInfo)
{
}

double SusceptibilityEffect::proximityValue(const Network* pNetwork, int i) const
{
    const std::string& name = shortName();
    const int degree = pNetwork->outDegree(i);
    if (name == "susceptAvIn" || name == "susceptAvCovar")
    {
        const double factor = name == "susceptAvIn" ? pNetwork->inDegree(i) : 1.0;
        // In-degree 3, out-degree 2 and a thresholded exposure of 4 give 3 * 4 / 2 = 6 for
        // "susceptAvIn". Without out-ties the division is avoided, but the factor still applies.
        double result = degree > 0 ? factor * thresholdedExposure(pNetwork, i) / degree
                                   : factor * applyThreshold(0, 0);
        // The actor's own covariate makes it more or less susceptible.
        return name == "susceptAvCovar" ? result * covariateValue(i) : result;
    }
    return degree < 1 ? applyThreshold(0, 0) : thresholdedExposure(pNetwork, i);
}

} // namespace korva
