#ifndef KORVA_EFFECTS_RECIPDEGREEPOPULARITYEFFECT_H
#define KORVA_EFFECTS_RECIPDEGREEPOPULARITYEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Popularity by reciprocated degree: a tie counts the alter's number of
// mutual ties, raw or as its square root. Needs a one-mode network.
class RecipdegreePopularityEffect : public NetworkEffect
{
public:
    RecipdegreePopularityEffect(const EffectInfo* pEffectInfo, bool root);

    // Both throw std::runtime_error when the network is not one-mode.
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
