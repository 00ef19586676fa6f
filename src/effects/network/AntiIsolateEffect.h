#ifndef KORVA_EFFECTS_ANTIISOLATEEFFECT_H
#define KORVA_EFFECTS_ANTIISOLATEEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// The number of actors with at least a minimum in-degree and, with the
// no-out-ties condition, without out-ties: a statistic of the whole
// network, which the statistic loop gives as the value of ego 0.
class AntiIsolateEffect : public NetworkEffect
{
public:
    AntiIsolateEffect(const EffectInfo* pEffectInfo, bool noOutTies, int minimumInDegree);

    using NetworkEffect::initialize;
    // With the no-out-ties condition receivers' out-degrees are read, so
    // the network must be one-mode.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    // The change of the count when the tie is created.
    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    // Reads the bound network, whichever network the statistic loop runs over.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    int lminimumInDegree;
    bool lnoOutTies;
};

} // namespace korva

#endif
