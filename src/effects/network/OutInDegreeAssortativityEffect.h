#ifndef KORVA_EFFECTS_OUTINDEGREEASSORTATIVITYEFFECT_H
#define KORVA_EFFECTS_OUTINDEGREEASSORTATIVITYEFFECT_H

#include "effects/network/DegreeAssortativityTerms.h"
#include "effects/NetworkEffect.h"

namespace korva
{

// Assortativity of the ego's out-degree with the alter's in-degree: each tie
// i -> j counts g(out(i)) g(in(j)), g the square root when the internal
// parameter is 2 and the identity otherwise.
class OutInDegreeAssortativityEffect : public NetworkEffect
{
public:
    explicit OutInDegreeAssortativityEffect(const EffectInfo* pEffectInfo);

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
