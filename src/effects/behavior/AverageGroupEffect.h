#ifndef KORVA_EFFECTS_AVERAGEGROUPEFFECT_H
#define KORVA_EFFECTS_AVERAGEGROUPEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// The ego's centred value times the group's total (or, with the average
// flag, average) centred value. An internal parameter above 0.5 moves the
// centre of the group term from the observed mean to that value.
class AverageGroupEffect : public BehaviorEffect
{
public:
    AverageGroupEffect(const EffectInfo* pEffectInfo, bool average);

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    // What the group term adds to the centred total or average.
    double shift() const;

    bool lobservedCenter;
    double lcenter;
    bool laverage;
};

} // namespace korva

#endif
