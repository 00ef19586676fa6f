#ifndef KORVA_EFFECTS_INDEGREEPOPULARITYEFFECT_H
#define KORVA_EFFECTS_INDEGREEPOPULARITYEFFECT_H

#include <string>

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Popularity by in-degree: a tie counts the alter's in-degree, raw, centred
// on the observed average in-degree, or as its square root.
class IndegreePopularityEffect : public NetworkEffect
{
public:
    IndegreePopularityEffect(const EffectInfo* pEffectInfo, bool root, bool centered);

    using NetworkEffect::initialize;
    // Takes the centring value from the data of the group being simulated.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;

private:
    bool lroot;
    SqrtTable* lpSqrtTable;
    bool lcentered;
    double lcentering;
    std::string lvariableName;
};

} // namespace korva

#endif
