#ifndef KORVA_EFFECTS_DENSETRIADSEFFECT_H
#define KORVA_EFFECTS_DENSETRIADSEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// Triads of a one-mode network with at least q = 5 or all q = 6 of their six
// ties, counted at the ego's ties in them.
class DenseTriadsEffect : public NetworkEffect
{
public:
    explicit DenseTriadsEffect(const EffectInfo* pEffectInfo);
    // Frees the marks of a calculation that an exception cut short.
    ~DenseTriadsEffect() override;

    using NetworkEffect::initialize;
    // std::logic_error for a network that is not one-mode: the tables and
    // the reciprocated ties read here exist only there.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    void initializeStatisticCalculation() override;
    void onNextEgo(int ego) override;
    double tieStatistic(int alter) override;
    void cleanupStatisticCalculation() override;

private:
    DenseTriadsEffect(const DenseTriadsEffect&) = delete;
    DenseTriadsEffect& operator=(const DenseTriadsEffect&) = delete;

    int ldensity;
    // Per actor, relative to lbase: base + 2 for a mutual partner of the ego,
    // base + 1 for a one-way neighbour, at most base otherwise.
    int* lmark;
    int lbase;
};

} // namespace korva

#endif
