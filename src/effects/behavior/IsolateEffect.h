#ifndef KORVA_EFFECTS_ISOLATEEFFECT_H
#define KORVA_EFFECTS_ISOLATEEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value when it has no incoming (with the in-isolate
// flag) or no outgoing ties, else 0.
class IsolateEffect : public NetworkDependentBehaviorEffect
{
public:
    IsolateEffect(const EffectInfo* pEffectInfo, bool inIsolate);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    bool isolated(int i) const;

    bool linIsolate;
};

} // namespace korva

#endif
