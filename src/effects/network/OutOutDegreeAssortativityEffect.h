#ifndef KORVA_EFFECTS_OUTOUTDEGREEASSORTATIVITYEFFECT_H
#define KORVA_EFFECTS_OUTOUTDEGREEASSORTATIVITYEFFECT_H

#include "effects/network/DegreeAssortativityTerms.h"
#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Assortativity by out-degrees: each tie i -> j counts g(out(i)) g(out(j)),
// g the square root when the internal parameter is 2 and the identity
// otherwise. The alter's out-degree is a sender's, so the network is one-mode.
class OutOutDegreeAssortativityEffect : public OneModeNetworkEffect
{
public:
    explicit OutOutDegreeAssortativityEffect(const EffectInfo* pEffectInfo);

    // Sums the alter terms of the ego's ties once, so that each
    // contribution is O(1).
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    DegreeAssortativityTerms lterms;
};

} // namespace korva

#endif
