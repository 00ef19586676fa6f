#include "effects/network/InverseOutdegreeEffect.h"

#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

InverseOutdegreeEffect::InverseOutdegreeEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lconstant(pEffectInfo->internalEffectParameter())
{
    // Written so that a NaN fails too: it would make every value NaN.
    if (!(lconstant >= 1))
    {
        throw std::invalid_argument("InverseOutdegreeEffect: Parameter value must be at least 1");
    }
}

double InverseOutdegreeEffect::calculateContribution(int alter) const
{
    const double x = pNetwork()->outDegree(ego()) + lconstant;
    // 1 / (x + 1) - 1 / x, resp. 1 / x - 1 / (x - 1) when x counts the tie.
    return outTieExists(alter) ? -1 / ((x - 1) * x) : -1 / ((x + 1) * x);
}

double InverseOutdegreeEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    return 1 / (pSummationTieNetwork->outDegree(ego) + lconstant);
}

} // namespace korva
