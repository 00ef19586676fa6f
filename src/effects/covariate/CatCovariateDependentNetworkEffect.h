#ifndef KORVA_EFFECTS_CATCOVARIATEDEPENDENTNETWORKEFFECT_H
#define KORVA_EFFECTS_CATCOVARIATEDEPENDENTNETWORKEFFECT_H

#include <vector>

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// A network effect of a covariate whose values, rounded, are category codes
// 0 to 20 (0 for no category), with the number of actors of each category.
class CatCovariateDependentNetworkEffect : public CovariateDependentNetworkEffect
{
public:
    // Both forms bind the covariate and count the categories: the one-state
    // form over the covariate's actors, the two-state form over the
    // network's receivers. std::logic_error for a rounded minimum below 0 or
    // maximum above 20.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache) override;

    int covariateIntValue(int i) const;
    int numberCovariateTies(int category) const;

protected:
    explicit CatCovariateDependentNetworkEffect(const EffectInfo* pEffectInfo);

    // The range checks and the count of the categories of actors 0 to
    // actors - 1, replacing the earlier table.
    void countCategories(int actors);

    // The number of categories 0 .. max counted by the last initialize.
    int categoryCount() const
    {
        return static_cast<int>(lcategoryTable.size());
    }

private:

    std::vector<int> lcategoryTable;
};

} // namespace korva

#endif
