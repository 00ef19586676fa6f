#ifndef KORVA_EFFECTS_INDEGREEACTIVITYEFFECT_H
#define KORVA_EFFECTS_INDEGREEACTIVITYEFFECT_H

#include <string>
#include <utility>

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Activity by in-degree: every tie of the ego counts the ego's in-degree,
// raw, centred on the observed average in-degree, or as its square root.
// With an internal parameter that rounds to 0 the statistic reads the ego's
// in-degree at the start of the period; below 0 it adds that to the
// current one.
class IndegreeActivityEffect : public NetworkEffect
{
public:
    IndegreeActivityEffect(const EffectInfo* pEffectInfo, bool root, bool centered);

    using NetworkEffect::initialize;
    // Takes the centring value from the data of the group being simulated.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;

    // Each lost (or gained) tie counts its sender's in-degree at the start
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
    double value(int inDegree) const;

    bool lroot;
    SqrtTable* lpSqrtTable;
    bool lcentered;
    bool lparameterIsZero;
    bool lparameterNotPositive;
    double lcentering;
    std::string lvariableName;
};

} // namespace korva

#endif
