#ifndef KORVA_EFFECTS_OUTDEGREEPOPULARITYEFFECT_H
#define KORVA_EFFECTS_OUTDEGREEPOPULARITYEFFECT_H

#include <string>

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Popularity by out-degree: a tie counts the alter's out-degree, raw,
// centred or as its square root; the "more" forms count only what exceeds
// the cut-off c (the internal parameter), the threshold form only whether
// it is exceeded. With an internal parameter that rounds to 0 or below the
// statistic reads the alter's out-degree at the start of the period.
class OutdegreePopularityEffect : public NetworkEffect
{
public:
    // std::invalid_argument for a square root "more" form whose internal
    // parameter is negative: its cut-off would be the root of a negative.
    OutdegreePopularityEffect(const EffectInfo* pEffectInfo, bool root, bool centered,
        bool threshold, bool more);

    using NetworkEffect::initialize;
    // Takes the centring value from the data of the group being simulated.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;

private:
    bool lroot;
    SqrtTable* lpSqrtTable;
    bool lcentered;
    bool lthreshold;
    bool lmore;
    bool lparameterIsZero;
    bool lparameterNotPositive;
    double lcutoff;
    double lcentering;
    std::string lvariableName;
};

} // namespace korva

#endif
