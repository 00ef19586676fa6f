#ifndef KORVA_EFFECTS_OUTDEGREEACTIVITYSQRTEFFECT_H
#define KORVA_EFFECTS_OUTDEGREEACTIVITYSQRTEFFECT_H

#include <utility>

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Activity by the square root of the out-degree: every tie of the ego
// counts the root of the ego's out-degree, so that the ego's statistic is
// d^1.5 and rises more slowly than the squared form.
class OutdegreeActivitySqrtEffect : public NetworkEffect
{
public:
    explicit OutdegreeActivitySqrtEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;

    // Each lost (or gained) tie counts the root of its sender's out-degree
    // at the start of the period. Both forms are overridden, so that
    // per-actor values add up to the same statistic.
    double endowmentStatistic(Network* pLostTiesNetwork) override;
    std::pair<double, double*> endowmentStatistic(Network* pLostTiesNetwork,
        bool actorStatistics) override;
    bool plainTieChangeStatistics() const override
    {
        return false;
    }
    double tieStatistic(int alter) override;

private:
    // The contribution when the ego has the given out-degree without the tie.
    double change(int without) const;

    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
