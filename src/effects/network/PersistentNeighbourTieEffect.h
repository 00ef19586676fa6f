#ifndef KORVA_EFFECTS_PERSISTENTNEIGHBOURTIEEFFECT_H
#define KORVA_EFFECTS_PERSISTENTNEIGHBOURTIEEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// New ties e -> a (absent at the start of the period), weighted over the
// out-neighbours h that e has at both ends of the period by the values, at
// both times, of the tie between a and h: a -> h when alterToNeighbour,
// h -> a otherwise. A statistic only: it takes no part in tie choices.
class PersistentNeighbourTieEffect : public OneModeNetworkEffect
{
public:
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

protected:
    PersistentNeighbourTieEffect(const EffectInfo* pEffectInfo, bool alterToNeighbour);

private:
    bool lalterToNeighbour;
};

} // namespace korva

#endif
