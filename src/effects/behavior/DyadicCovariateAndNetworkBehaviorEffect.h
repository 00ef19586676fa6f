#ifndef KORVA_EFFECTS_DYADICCOVARIATEANDNETWORKBEHAVIOREFFECT_H
#define KORVA_EFFECTS_DYADICCOVARIATEANDNETWORKBEHAVIOREFFECT_H

#include "effects/DyadicCovariateBinding.h"
#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The base of the behaviour effects that weigh an actor's neighbours in the
// network of the first interaction name by the dyadic covariate of the
// second, constant or changing (a constant one wins), centred on its mean.
class DyadicCovariateAndNetworkBehaviorEffect : public NetworkDependentBehaviorEffect
{
public:
    // Both forms bind the covariate; std::logic_error "Dyadic covariate
    // variable '" + name + "' expected." when the data has none.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache) override;

    // While statistics are computed the walks of a changing covariate pass
    // over its missing pairs.
    void initializeStatisticCalculation() override;
    void cleanupStatisticCalculation() override;

    // The centred value of the pair (i, j) at the effect's period.
    double dycoValue(int i, int j) const
    {
        return lcovariate.value(i, j, period());
    }

    bool missingDyCo(int i, int j) const
    {
        return lcovariate.missing(i, j, period());
    }

    bool constantDyadicCovariate() const
    {
        return lcovariate.constantCovariate();
    }

    DyadicCovariateValueIterator rowValues(int i) const
    {
        return lcovariate.rowValues(i, period(), lstatistics);
    }

    DyadicCovariateValueIterator columnValues(int j) const
    {
        return lcovariate.columnValues(j, period(), lstatistics);
    }

protected:
    explicit DyadicCovariateAndNetworkBehaviorEffect(const EffectInfo* pEffectInfo);

private:
    DyadicCovariateBinding lcovariate;
    bool lstatistics;
};

} // namespace korva

#endif
