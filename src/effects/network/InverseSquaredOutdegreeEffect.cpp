#include "effects/network/InverseSquaredOutdegreeEffect.h"

#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

InverseSquaredOutdegreeEffect::InverseSquaredOutdegreeEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lconstant(pEffectInfo->internalEffectParameter())
{
    // Written so that a NaN fails too: it would make every value NaN.
    if (!(lconstant >= 1))
    {
        throw std::invalid_argument(
            "InverseSquaredOutdegreeEffect: Parameter value must be at least 1");
    }
}

double InverseSquaredOutdegreeEffect::calculateContribution(int alter) const
{
    const double x = pNetwork()->outDegree(ego()) + lconstant;
    // The difference of 1 / (y (y + 1)) between y = x + 1 and x, resp.
    // between x and x - 1 when x counts the tie.
    return outTieExists(alter) ? -2 / ((x - 1) * x * (x + 1)) : -2 / ((x + 1) * x * (x + 2));
}

double InverseSquaredOutdegreeEffect::egoStatistic(int ego,
    const Network* pSummationTieNetwork)
{
    const double y = pSummationTieNetwork->outDegree(ego) + lconstant;
    return 1 / (y * (y + 1));
}

} // namespace korva
