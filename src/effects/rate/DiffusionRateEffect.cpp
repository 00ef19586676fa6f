/*
 * Supplies the shared parts of the diffusion rate effects: network and covariate lookup, the
 * threshold rule and a summed exposure over out-neighbours. initialize must run before a
 * contribution is asked for, since it binds the network and sets the threshold.
 * calculateContribution then hands the bound network to the virtual proximityValue, which derived
 * classes override and can build from thresholdedExposure and covariateValue.
 */
#include "effects/rate/DiffusionRateEffect.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "effects/BehaviorNetworkBinding.h"
#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

DiffusionRateEffect::DiffusionRateEffect(const EffectInfo* pEffectInfo) :
    BehaviorRateEffect(pEffectInfo),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr),
    lpNetwork(nullptr),
    linternalEffectParameter(0),
    lthreshold(0),
    lthresholdActive(false)
{
}

void DiffusionRateEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    BehaviorRateEffect::initialize(pData, pState, period, pCache);
    lpNetwork = behaviorNetwork(pState, pEffectInfo(), n());

    const std::string covariateName = pEffectInfo()->interactionName2();
    // Cleared first so that initializing again without a covariate name does not keep an earlier
    // binding.
    lpConstantCovariate = nullptr;
    lpChangingCovariate = nullptr;
    if (!covariateName.empty())
    {
        lpConstantCovariate = pData->pConstantCovariate(covariateName);
        lpChangingCovariate = pData->pChangingCovariate(covariateName);
    }
    lshortName = pEffectInfo()->effectName();
    // The cast cuts toward zero: 2.9 acts as 2, and 0.5 becomes 0, which switches the threshold
    // off.
    setInternalEffectParameter(static_cast<int>(pEffectInfo()->internalEffectParameter()));
}

double DiffusionRateEffect::calculateContribution(int i) const
{
    return proximityValue(lpNetwork, i);
}

double DiffusionRateEffect::proximityValue(const Network*, int) const
{
    throw std::logic_error("proximityValue not implemented for this effect type.");
}

double DiffusionRateEffect::applyThreshold(double value, int count) const
{
    if (!lthresholdActive)
    {
        return value;
    }
    // Tests the number of exposing neighbours, not the exposure: with parameter 3, two neighbours
    // of value 5 give 0 despite a total of 10.
    if (count < lthreshold)
    {
        return 0;
    }
    if (linternalEffectParameter < 0)
    {
        // The cap applies to the exposure: with parameter -3, three neighbours totalling 7 give 3,
        // while with parameter 3 they give 7.
        return std::min(static_cast<double>(lthreshold), value);
    }
    return value;
}

void DiffusionRateEffect::setInternalEffectParameter(int parameter)
{
    linternalEffectParameter = parameter;
    lthreshold = std::abs(parameter);
    lthresholdActive = parameter != 0;
}

double DiffusionRateEffect::thresholdedExposure(const Network* pNetwork, int i) const
{
    double sum = 0;
    int count = 0;
    for (IncidentTieIterator iter = pNetwork->outTies(i); iter.valid(); iter.next())
    {
        const int z = value(iter.actor());
        sum += z;
        // A value of zero or below still enters the sum but does not help reach the threshold.
        if (z > 0)
        {
            count++;
        }
    }
    return applyThreshold(sum, count);
}

double DiffusionRateEffect::covariateValue(int j) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->value(j);
    }
    if (lpChangingCovariate)
    {
        return lpChangingCovariate->value(j, period());
    }
    throw std::logic_error("No individual covariate found for " + lshortName + ".");
}

} // namespace korva
