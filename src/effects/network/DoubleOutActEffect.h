#ifndef KORVA_EFFECTS_DOUBLEOUTACTEFFECT_H
#define KORVA_EFFECTS_DOUBLEOUTACTEFFECT_H

#include "effects/network/MixedNetworkEffect.h"

namespace korva
{

class SqrtTable;

// Activity in both networks at once: with c the number of alters to whom
// the ego has ties in both networks, the ego's statistic is c f(c), f the
// identity or the square root (internal parameter 2 or more).
class DoubleOutActEffect : public MixedNetworkEffect
{
public:
    explicit DoubleOutActEffect(const EffectInfo* pEffectInfo);

    using MixedNetworkEffect::initialize;
    // std::logic_error unless both networks have the same senders and
    // receivers.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    // c on the current networks.
    int doubleOutDegree() const;
    // c f(c).
    double term(int c) const;

    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
