#ifndef KORVA_EFFECTS_COVARIATESIMILARITYEFFECT_H
#define KORVA_EFFECTS_COVARIATESIMILARITYEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie counts the centred similarity of the ego's and the alter's
// values; the reciprocal form only ties the alter returns.
class CovariateSimilarityEffect : public CovariateDependentNetworkEffect
{
public:
    CovariateSimilarityEffect(const EffectInfo* pEffectInfo, bool reciprocal);
    CovariateSimilarityEffect(const EffectInfo* pEffectInfo, bool reciprocal,
        bool secondObservation);

    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;

private:
    bool lreciprocal;
};

} // namespace korva

#endif
