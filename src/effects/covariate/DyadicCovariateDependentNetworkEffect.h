#ifndef KORVA_EFFECTS_DYADICCOVARIATEDEPENDENTNETWORKEFFECT_H
#define KORVA_EFFECTS_DYADICCOVARIATEDEPENDENTNETWORKEFFECT_H

#include <vector>

#include "data/DyadicCovariateValueIterator.h"
#include "effects/DyadicCovariateBinding.h"
#include "effects/NetworkEffect.h"

namespace korva
{

// A network effect of the dyadic covariate named by the first interaction
// name, constant or changing; the value of a pair is centred on the
// covariate's mean, the walks over rows and columns give stored values.
class DyadicCovariateDependentNetworkEffect : public NetworkEffect
{
public:
    using NetworkEffect::initialize;
    // Binds the covariate; std::logic_error when the data has none of that
    // name. A constant covariate wins over a changing one of the same name.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    // While statistics are computed a changing covariate's missing pairs are
    // passed over by the walks; contributions see their stored values.
    void initializeStatisticCalculation() override;
    void cleanupStatisticCalculation() override;

    // The centred value of the pair at the effect's period.
    double value(int i, int j) const;
    bool missing(int i, int j) const;
    bool constantCovariate() const;
    // Whether the covariate's columns are the network's receivers, so that
    // contributionRow covers every alter.
    bool coversAlters() const;
    // The main effect's contribution to every alter of ego i, in one walk
    // over the row.
    void contributionRow(int i, std::vector<double>& rRow) const;
    // The stored (uncentred) values of row i, resp. column j, in ascending
    // partner order; a constant covariate's missing pairs are always skipped.
    DyadicCovariateValueIterator rowValues(int i) const;
    DyadicCovariateValueIterator columnValues(int j) const;

protected:
    explicit DyadicCovariateDependentNetworkEffect(const EffectInfo* pEffectInfo);

    // For effects that index arrays by the partners of their walks: refuses
    // a covariate that is not of rows x columns actors, so that no walk
    // leaves the arrays.
    void requireCovariateShape(int rows, int columns) const;

private:
    DyadicCovariateBinding lcovariate;
    bool lexcludeMissing;
};

} // namespace korva

#endif
