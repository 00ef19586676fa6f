#ifndef KORVA_EFFECTS_ALLSIMILARITYEFFECT_H
#define KORVA_EFFECTS_ALLSIMILARITYEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// Similarity of the ego to every other actor against a distance p (the
// internal parameter truncated): near rewards each alter closer than p by
// p minus the distance, far penalises each alter at p or beyond by the
// distance minus p.
class AllSimilarityEffect : public BehaviorEffect
{
public:
    // std::logic_error for a negative parameter, and for near alters with a
    // distance of 0, which would make the statistic identically 0.
    AllSimilarityEffect(const EffectInfo* pEffectInfo, bool near);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    bool lnear;
    int ldistance;
};

} // namespace korva

#endif
