#ifndef KORVA_EFFECTS_BETWEENNESSEFFECT_H
#define KORVA_EFFECTS_BETWEENNESSEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// Betweenness: the ego as the broker of open two-paths h -> ego -> alter,
// counted at each tie of the ego by the in-neighbours h of the ego other than
// the alter that have no tie to the alter. The statistic also drops those
// whose tie to the alter is missing at either end of the period.
class BetweennessEffect : public NetworkEffect
{
public:
    explicit BetweennessEffect(const EffectInfo* pEffectInfo);
    // Frees the marks of a calculation that an exception cut short.
    ~BetweennessEffect() override;

    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: the contribution reads the
    // out-star table, which only such a network has.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    void initializeStatisticCalculation() override;
    void onNextEgo(int ego) override;
    double tieStatistic(int alter) override;
    void cleanupStatisticCalculation() override;

private:
    BetweennessEffect(const BetweennessEffect&) = delete;
    BetweennessEffect& operator=(const BetweennessEffect&) = delete;

    // Per actor: at or above legoMark for an in-neighbour of the current
    // ego; set to the counter when removed for the current tie.
    int* lmark;
    int lmarkCounter;
    int legoMark;
};

} // namespace korva

#endif
