#ifndef KORVA_EFFECTS_CATCOVARIATEACTIVITYEFFECT_H
#define KORVA_EFFECTS_CATCOVARIATEACTIVITYEFFECT_H

#include <vector>

#include "effects/covariate/CatCovariateDependentNetworkEffect.h"

namespace korva
{

class SqrtTable;

// Per category 1 .. max the square (internal parameter 1 or 3) or the power
// 1.5 (2 or 4) of the number of the ego's ties into the category, divided
// for 3 by the category's size and for 4 by its square root.
class CatCovariateActivityEffect : public CatCovariateDependentNetworkEffect
{
public:
    explicit CatCovariateActivityEffect(const EffectInfo* pEffectInfo);

    using CatCovariateDependentNetworkEffect::initialize;
    // std::logic_error for a behaviour or continuous variable.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    double changeStat(int b, bool root) const;

private:
    std::vector<int> legoCounts;
    std::vector<double> ldivisors;
    int lcategories;
    bool lroot;
    bool ldivide;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
