#ifndef KORVA_EFFECTS_RECIPDEGREEACTIVITYEFFECT_H
#define KORVA_EFFECTS_RECIPDEGREEACTIVITYEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Activity by reciprocated degree: every tie of the ego counts the ego's
// number of mutual ties, raw or (internal parameter 2) as its square root.
// Needs a one-mode network.
class RecipdegreeActivityEffect : public NetworkEffect
{
public:
    explicit RecipdegreeActivityEffect(const EffectInfo* pEffectInfo);

    // Both throw std::runtime_error when the network is not one-mode.
    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;

private:
    // The contribution when the alter has a tie back (back) and the ego no
    // tie to the alter yet (absent).
    double change(bool back, bool absent) const;

    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
