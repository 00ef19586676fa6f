#ifndef KORVA_EFFECTS_FOURCYCLESEFFECT_H
#define KORVA_EFFECTS_FOURCYCLESEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

class SqrtTable;

// Four-cycles i -> a <- b -> j <- i of a one-mode or two-mode network,
// counted from the three-paths i -> a <- b -> j that the tie i -> j would
// close; with root, the change of the square root of the ego's cycle count.
class FourCyclesEffect : public NetworkEffect
{
public:
    explicit FourCyclesEffect(const EffectInfo* pEffectInfo);
    ~FourCyclesEffect() override;

    using NetworkEffect::initialize;
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // Fills counts[k] with the number of three-paths ego -> a <- b -> k.
    void countThreePaths(int ego, const Network* pNetwork, int* counts) const;

private:
    FourCyclesEffect(const FourCyclesEffect&) = delete;
    FourCyclesEffect& operator=(const FourCyclesEffect&) = delete;

    bool ltwoMode;
    int* lcounts;
    bool lroot;
    SqrtTable* lpSqrtTable;
    int lcycleCount;
};

} // namespace korva

#endif
