#ifndef KORVA_EFFECTS_DENSETRIADSBEHAVIOREFFECT_H
#define KORVA_EFFECTS_DENSETRIADSBEHAVIOREFFECT_H

#include "effects/behavior/DenseTriadFinder.h"
#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the number of dense triads it belongs to in
// a one-mode network (triads with at least five, or with all six, ties; the
// internal parameter, 5 or 6, tells which).
class DenseTriadsBehaviorEffect : public NetworkDependentBehaviorEffect
{
public:
    // std::invalid_argument "Parameter value 5 or 6 expected." for another
    // internal parameter (truncated toward zero).
    explicit DenseTriadsBehaviorEffect(const EffectInfo* pEffectInfo);

    // Both forms size the marks for the bound network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache) override;
    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    // The number of dense triads of the ego.
    int denseTriadCount(int ego);

private:
    const OneModeNetwork& oneModeNetwork() const;

    DenseTriadFinder lfinder;
};

} // namespace korva

#endif
