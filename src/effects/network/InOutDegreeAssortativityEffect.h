#ifndef KORVA_EFFECTS_INOUTDEGREEASSORTATIVITYEFFECT_H
#define KORVA_EFFECTS_INOUTDEGREEASSORTATIVITYEFFECT_H

#include "effects/network/DegreeAssortativityTerms.h"
#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Assortativity of the ego's in-degree with the alter's out-degree: each tie
// i -> j counts g(in(i)) g(out(j)), g the square root when the internal
// parameter is 2 and the identity otherwise. The ego's in-degree is a
// receiver's, so the network is one-mode.
class InOutDegreeAssortativityEffect : public OneModeNetworkEffect
{
public:
    explicit InOutDegreeAssortativityEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    DegreeAssortativityTerms lterms;
};

} // namespace korva

#endif
