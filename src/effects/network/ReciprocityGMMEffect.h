#ifndef KORVA_EFFECTS_RECIPROCITYGMMEFFECT_H
#define KORVA_EFFECTS_RECIPROCITYGMMEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Mutual ties at the end of a period, by how many ties of the dyad existed at
// its start (the kind: 0 new, 1 one of the two, 2 both). A statistic only:
// it takes no part in tie choices.
class ReciprocityGMMEffect : public OneModeNetworkEffect
{
public:
    ReciprocityGMMEffect(const EffectInfo* pEffectInfo, int type);
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    int type() const
    {
        return ltype;
    }

private:
    int ltype;
};

} // namespace korva

#endif
