#ifndef KORVA_EFFECTS_BOTHDEGREESEFFECT_H
#define KORVA_EFFECTS_BOTHDEGREESEFFECT_H

#include <string>
#include <utility>

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Degree activity plus popularity: a tie counts the alter's in-degree plus
// the ego's out-degree, raw, centred on twice the observed average degree,
// or (internal parameter 2 or more) as a sum of square roots.
class BothDegreesEffect : public NetworkEffect
{
public:
    // std::logic_error for a centred form with square roots.
    BothDegreesEffect(const EffectInfo* pEffectInfo, bool centered);

    using NetworkEffect::initialize;
    // Takes the centring value from the data of the group being simulated.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;

    // Each lost (or gained) tie counts twice its sender's in-degree at the
    // start of the period, less the centring, or the root of it: the
    // effect is meant for symmetric networks, where that is the degree.
    // Both forms are overridden, so that per-actor values add up to the
    // same statistic.
    double endowmentStatistic(Network* pLostTiesNetwork) override;
    std::pair<double, double*> endowmentStatistic(Network* pLostTiesNetwork,
        bool actorStatistics) override;
    bool plainTieChangeStatistics() const override
    {
        return false;
    }
    double tieStatistic(int alter) override;

private:
    bool lroot;
    SqrtTable* lpSqrtTable;
    bool lcentered;
    double lcentering;
    std::string lvariableName;
};

} // namespace korva

#endif
