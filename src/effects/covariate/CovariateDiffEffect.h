#ifndef KORVA_EFFECTS_COVARIATEDIFFEFFECT_H
#define KORVA_EFFECTS_COVARIATEDIFFEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie counts the alter's value minus the ego's (plain, absolute or
// squared), or with no difference the sum of the two values or of their
// squares. The type is 0 plain, 1 absolute, 2 squared.
class CovariateDiffEffect : public CovariateDependentNetworkEffect
{
public:
    CovariateDiffEffect(const EffectInfo* pEffectInfo, bool difference, int type);

    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;

private:
    bool ldifference;
    bool lsquared;
    bool labsolute;
};

} // namespace korva

#endif
