/*
 * Splits the ego's out-ties into returned and unreturned ones and contributes the root of one
 * count.
 */
#include "effects/continuous/ReciprocalDegreeContinuousEffect.h"

#include <cmath>
#include <stdexcept>

#include "network/OneModeNetwork.h"

namespace korva
{

ReciprocalDegreeContinuousEffect::ReciprocalDegreeContinuousEffect(const EffectInfo* pEffectInfo,
    bool reciprocated) :
    NetworkDependentContinuousEffect(pEffectInfo),
    lreciprocated(reciprocated)
{
}

double ReciprocalDegreeContinuousEffect::calculateChangeContribution(int ego)
{
    // The base accepts any kind of network, so the type is tested here, on each call, and a wrong
    // one fails at the first contribution rather than in initialize.
    const OneModeNetwork* pOneModeNetwork = dynamic_cast<const OneModeNetwork*>(pNetwork());
    if (!pOneModeNetwork)
    {
        throw std::runtime_error(
            "One-mode network expected in ReciprocalDegreeContinuousEffect");
    }
    const int reciprocal = pOneModeNetwork->reciprocalDegree(ego);
    // With 5 out-ties, 2 of them returned, the count is 2 or 3.
    const int degree = lreciprocated ? reciprocal : pOneModeNetwork->outDegree(ego) - reciprocal;
    return std::sqrt(static_cast<double>(degree));
}

} // namespace korva
