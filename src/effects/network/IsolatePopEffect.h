#ifndef KORVA_EFFECTS_ISOLATEPOPEFFECT_H
#define KORVA_EFFECTS_ISOLATEPOPEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// Popularity of alters with a single in-tie: a tie i -> j counts 1 when i is
// the only sender to j and, with the no-out-ties condition, j sends no ties.
class IsolatePopEffect : public NetworkEffect
{
public:
    IsolatePopEffect(const EffectInfo* pEffectInfo, bool noOutTies);

    using NetworkEffect::initialize;
    // With the no-out-ties condition the alter's out-degree is a sender's,
    // so the network must be one-mode.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    bool lnoOutTies;
};

} // namespace korva

#endif
