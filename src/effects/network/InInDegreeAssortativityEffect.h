#ifndef KORVA_EFFECTS_ININDEGREEASSORTATIVITYEFFECT_H
#define KORVA_EFFECTS_ININDEGREEASSORTATIVITYEFFECT_H

#include "effects/network/DegreeAssortativityTerms.h"
#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Assortativity by in-degrees: each tie i -> j counts g(in(i)) g(in(j)), g the
// square root when the internal parameter is 2 and the identity otherwise.
// The ego's in-degree is a receiver's, so the network is one-mode.
class InInDegreeAssortativityEffect : public OneModeNetworkEffect
{
public:
    explicit InInDegreeAssortativityEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    DegreeAssortativityTerms lterms;
};

} // namespace korva

#endif
