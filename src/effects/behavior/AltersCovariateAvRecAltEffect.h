#ifndef KORVA_EFFECTS_ALTERSCOVARIATEAVRECALTEFFECT_H
#define KORVA_EFFECTS_ALTERSCOVARIATEAVRECALTEFFECT_H

#include "effects/behavior/AltersCovariateAvAltEffect.h"

namespace korva
{

// The ego's behaviour times the total (or average) behaviour of its
// reciprocated partners in a one-mode network, with the same flag only of
// those that share the ego's covariate value. The contribution counts
// every partner; the statistics only those present in the period. The
// preprocessing throws std::runtime_error "One-mode network expected in
// ***RecAltAlt***X effect" on another network.
class AltersCovariateAvRecAltEffect : public AltersCovariateAvAltEffect
{
public:
    AltersCovariateAvRecAltEffect(const EffectInfo* pEffectInfo, bool average, bool same);

    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
