#ifndef KORVA_EFFECTS_DYADICCOVARIATEBINDING_H
#define KORVA_EFFECTS_DYADICCOVARIATEBINDING_H

#include <string>
#include <vector>

#include "data/DyadicCovariateValueIterator.h"

namespace korva
{

class ChangingDyadicCovariate;
class ConstantDyadicCovariate;
class Data;
class DyadicCovariate;

// The dyadic covariate that an effect reads under one of its interaction
// names, constant or changing; a constant covariate wins over a changing
// one of the same name. Values of pairs are centred on the covariate's
// mean; the walks over rows and columns give stored values. Nothing is
// owned.
class DyadicCovariateBinding
{
public:
    DyadicCovariateBinding();

    // std::logic_error "Dyadic covariate variable '" + name + "' expected."
    // when the data has none of that name.
    void bind(const Data* pData, const std::string& name);

    double value(int i, int j, int period) const;
    // value(i, j, period) for every column actor j, a constant covariate's
    // missing pairs as 0 (a simulation leaves them out): one walk over the
    // row's stored values in place of a lookup per pair.
    void contributionRow(int i, int period, std::vector<double>& rRow) const;
    bool missing(int i, int j, int period) const;
    bool constantCovariate() const
    {
        return lpConstantCovariate != nullptr;
    }

    // A changing covariate's walks pass over its missing pairs with
    // excludeMissing; a constant covariate's always skip them.
    DyadicCovariateValueIterator rowValues(int i, int period, bool excludeMissing) const;
    DyadicCovariateValueIterator columnValues(int j, int period, bool excludeMissing) const;

    const DyadicCovariate* pCovariate() const;

private:
    ConstantDyadicCovariate* lpConstantCovariate;
    ChangingDyadicCovariate* lpChangingCovariate;
};

} // namespace korva

#endif
