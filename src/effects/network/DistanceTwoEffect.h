#ifndef KORVA_EFFECTS_DISTANCETWOEFFECT_H
#define KORVA_EFFECTS_DISTANCETWOEFFECT_H

#include <cstdint>
#include <utility>

#include "effects/NetworkEffect.h"

namespace korva
{

// Actors at distance two: the number of actors that the ego reaches by at
// least t two-paths but has no tie to. The statistic also leaves out actors
// whose tie from the ego is missing at either end of the period, and is
// halved for symmetric data, where each pair is seen from both sides.
class DistanceTwoEffect : public NetworkEffect
{
public:
    DistanceTwoEffect(const EffectInfo* pEffectInfo, int twoPathCount);
    // Frees the marks of a calculation that an exception cut short.
    ~DistanceTwoEffect() override;

    using NetworkEffect::endowmentStatistic;
    using NetworkEffect::initialize;
    // Refuses data that are not one-mode (std::logic_error): the contribution
    // reads the two-path table, which only such a network has.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    void initializeStatisticCalculation() override;
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;
    void cleanupStatisticCalculation() override;
    // std::logic_error: the count of lost ties has no meaning here.
    double endowmentStatistic(Network* pLostTiesNetwork) override;
    // The refusal above is no statistic loop.
    bool plainTieChangeStatistics() const override
    {
        return false;
    }

private:
    DistanceTwoEffect(const DistanceTwoEffect&) = delete;
    DistanceTwoEffect& operator=(const DistanceTwoEffect&) = delete;

    // Per actor, relative to the base n * ego: base + c when the ego reaches
    // it by c two-paths, at most base otherwise. 64 bits, since n * ego
    // exceeds the range of an int from about 46,000 actors on.
    std::int64_t* lmark;
    int ltwoPathCount;
};

} // namespace korva

#endif
