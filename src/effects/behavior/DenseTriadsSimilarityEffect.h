#ifndef KORVA_EFFECTS_DENSETRIADSSIMILARITYEFFECT_H
#define KORVA_EFFECTS_DENSETRIADSSIMILARITYEFFECT_H

#include "effects/behavior/DenseTriadFinder.h"
#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's similarity to its partners in the dense triads it belongs to
// in a one-mode network (triads with at least five, or with all six, ties;
// the internal parameter, 5 or 6, tells which).
class DenseTriadsSimilarityEffect : public NetworkDependentBehaviorEffect
{
public:
    // std::invalid_argument "Parameter value 5 or 6 expected." for another
    // internal parameter (truncated toward zero).
    explicit DenseTriadsSimilarityEffect(const EffectInfo* pEffectInfo);

    // Both forms size the marks for the bound network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache) override;
    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    // Marks the ego's neighbourhood for the triad walk.
    void updateMarks(int ego);

private:
    const OneModeNetwork& oneModeNetwork() const;

    DenseTriadFinder lfinder;
};

} // namespace korva

#endif
