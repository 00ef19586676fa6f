#ifndef KORVA_STATISTICS_STATISTICCALCULATORSUPPORT_H
#define KORVA_STATISTICS_STATISTICCALCULATORSUPPORT_H

// Helpers that several of StatisticCalculator's source files share; not for
// use elsewhere.

#include <memory>
#include <stdexcept>
#include <string>

#include "data/NetworkLongitudinalData.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "model/EffectInfo.h"
#include "network/Network.h"
#include "network/NetworkUtils.h"

namespace korva
{

inline const Network* requireNetwork(const Network* pNetwork, const std::string& name)
{
    if (!pNetwork)
    {
        throw std::logic_error("Network '" + name + "' expected.");
    }
    return pNetwork;
}

// The observed networks less missing exist once the data's properties are
// calculated.
inline const Network* networkLessMissing(const NetworkLongitudinalData* pData, int observation)
{
    return requireNetwork(pData->pNetworkLessMissing(observation), pData->name());
}

inline const Network* networkLessMissingStart(const NetworkLongitudinalData* pData,
    int observation)
{
    return requireNetwork(pData->pNetworkLessMissingStart(observation), pData->name());
}

// Puts at every structural position of p + 1 the value observed at p + 1,
// then at every structural position of p the value observed at p, so that
// the start value wins where both are structural.
inline void restoreStructuralValues(Network* pNetwork, const NetworkLongitudinalData* pData,
    int period)
{
    replaceNetwork(pNetwork, pData->pNetwork(period + 1),
        pData->pStructuralTieNetwork(period + 1));
    replaceNetwork(pNetwork, pData->pNetwork(period), pData->pStructuralTieNetwork(period));
}

// A new effect of the description, which must be of the kind (a network
// or a behaviour effect).
template<class Kind>
std::unique_ptr<Kind> createEffectOfKind(const EffectFactory& rFactory,
    const EffectInfo* pEffectInfo, const char* kindName)
{
    std::unique_ptr<Effect> pEffect(rFactory.createEffect(pEffectInfo));
    Kind* pKindEffect = dynamic_cast<Kind*>(pEffect.get());
    if (!pKindEffect)
    {
        throw std::logic_error("Effect '" + pEffectInfo->effectName() + "' is no " + kindName +
            " effect of variable '" + pEffectInfo->variableName() + "'");
    }
    pEffect.release();
    return std::unique_ptr<Kind>(pKindEffect);
}

} // namespace korva

#endif
