#ifndef KORVA_EFFECTS_GWDSPEFFECT_H
#define KORVA_EFFECTS_GWDSPEFFECT_H

#include <vector>

#include "effects/NetworkEffect.h"

namespace korva
{

class EgocentricConfigurationTable;
class NetworkCache;

// Geometrically weighted dyadwise shared partners: the ego's shared-partner
// count with every other actor (two-paths or in-stars, by the table) enters
// through the saturating weight e^a (1 - (1 - e^-a)^c), a = alpha / 100.
class GwdspEffect : public NetworkEffect
{
public:
    GwdspEffect(const EffectInfo* pEffectInfo,
        EgocentricConfigurationTable* (NetworkCache::*pTable)() const, bool forward);

    using NetworkEffect::initialize;
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    NetworkCache* lpNetworkCache;
    EgocentricConfigurationTable* (NetworkCache::*lpTableAccessor)() const;
    double lalpha;
    // Indexed by the shared-partner count, 0 .. m: a count can reach m
    // before a tie is created and m after one in a two-mode network.
    std::vector<double> lweights;
    double lforward;
    double lminusAlpha;
    double lexpAlpha;
    double loneMinusExpMinusAlpha;
    EgocentricConfigurationTable* lpTable;
};

} // namespace korva

#endif
