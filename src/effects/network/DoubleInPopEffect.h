#ifndef KORVA_EFFECTS_DOUBLEINPOPEFFECT_H
#define KORVA_EFFECTS_DOUBLEINPOPEFFECT_H

#include "effects/network/MixedNetworkEffect.h"

namespace korva
{

class SqrtTable;

// Popularity in both networks at once: a tie to an alter whom the ego also
// has a tie to in the second network counts the senders of both kinds of
// tie to the alter, raw or as its square root (internal parameter 2 or
// more).
class DoubleInPopEffect : public MixedNetworkEffect
{
public:
    explicit DoubleInPopEffect(const EffectInfo* pEffectInfo);

    using MixedNetworkEffect::initialize;
    // std::logic_error unless both networks have the same senders and
    // receivers.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    // The senders of ties to the alter in both networks, the ego among them
    // unless excludeEgo.
    int doubleInDegree(int alter, bool excludeEgo) const;

    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
