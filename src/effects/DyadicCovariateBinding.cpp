#include "effects/DyadicCovariateBinding.h"

#include <stdexcept>

#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"

namespace korva
{

DyadicCovariateBinding::DyadicCovariateBinding() :
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr)
{
}

void DyadicCovariateBinding::bind(const Data* pData, const std::string& name)
{
    lpConstantCovariate = pData->pConstantDyadicCovariate(name);
    lpChangingCovariate = pData->pChangingDyadicCovariate(name);
    if (!lpConstantCovariate && !lpChangingCovariate)
    {
        throw std::logic_error("Dyadic covariate variable '" + name + "' expected.");
    }
}

double DyadicCovariateBinding::value(int i, int j, int period) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->value(i, j) - lpConstantCovariate->mean();
    }
    return lpChangingCovariate->value(i, j, period) - lpChangingCovariate->mean();
}

bool DyadicCovariateBinding::missing(int i, int j, int period) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->missing(i, j);
    }
    return lpChangingCovariate->missing(i, j, period);
}

DyadicCovariateValueIterator DyadicCovariateBinding::rowValues(int i, int period,
    bool excludeMissing) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->rowValues(i);
    }
    return lpChangingCovariate->rowValues(i, period, excludeMissing);
}

DyadicCovariateValueIterator DyadicCovariateBinding::columnValues(int j, int period,
    bool excludeMissing) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->columnValues(j);
    }
    return lpChangingCovariate->columnValues(j, period, excludeMissing);
}

const DyadicCovariate* DyadicCovariateBinding::pCovariate() const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate;
    }
    return lpChangingCovariate;
}

} // namespace korva
