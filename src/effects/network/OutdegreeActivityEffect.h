#ifndef KORVA_EFFECTS_OUTDEGREEACTIVITYEFFECT_H
#define KORVA_EFFECTS_OUTDEGREEACTIVITYEFFECT_H

#include <string>
#include <utility>

#include "effects/NetworkEffect.h"

namespace korva
{

// Activity by out-degree: every tie of the ego counts the ego's out-degree,
// raw or centred on the observed average out-degree, so that the ego's
// statistic is its squared out-degree (less the centring).
class OutdegreeActivityEffect : public NetworkEffect
{
public:
    OutdegreeActivityEffect(const EffectInfo* pEffectInfo, bool centered);

    using NetworkEffect::initialize;
    // Takes the centring value from the data of the group being simulated.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;

    // Each lost (or gained) tie counts its sender's out-degree at the start
    // of the period. Both forms are overridden, so that per-actor values
    // add up to the same statistic.
    double endowmentStatistic(Network* pLostTiesNetwork) override;
    std::pair<double, double*> endowmentStatistic(Network* pLostTiesNetwork,
        bool actorStatistics) override;
    bool plainTieChangeStatistics() const override
    {
        return false;
    }
    double tieStatistic(int alter) override;

private:
    bool lcentered;
    double lcentering;
    std::string lvariableName;
};

} // namespace korva

#endif
