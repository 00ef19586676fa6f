#ifndef KORVA_EFFECTS_NETWORKDEPENDENTCONTINUOUSEFFECT_H
#define KORVA_EFFECTS_NETWORKDEPENDENTCONTINUOUSEFFECT_H

#include "effects/ContinuousEffect.h"

namespace korva
{

class Network;

// A continuous effect that reads the network named by the description's
// first interaction name, as the state holds it.
class NetworkDependentContinuousEffect : public ContinuousEffect
{
public:
    // With altersAreActors the effect reads the variable's values of the
    // ego's alters, so the network's receivers must be the variable's actors.
    explicit NetworkDependentContinuousEffect(const EffectInfo* pEffectInfo,
        bool altersAreActors = false);

    // std::logic_error "Network '<name>' expected." when the state has no
    // such network; an R error when its actors are not the variable's.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    // The ego's contribution times its value: the statistic of most
    // network terms.
    double egoStatistic(int ego, double* values) override;

protected:
    const Network* pNetwork() const
    {
        return lpNetwork;
    }

private:
    const Network* lpNetwork;
    bool laltersAreActors;
};

} // namespace korva

#endif
