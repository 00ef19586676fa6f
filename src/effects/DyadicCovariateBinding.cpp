/*
 * Looks up a dyadic covariate by name and answers every later read from it, trying the constant
 * covariate first and the changing one otherwise. bind must have succeeded before any read,
 * because the reads follow the changing pointer without a check when there is no constant
 * covariate. The period matters only to a changing covariate.
 */
#include "effects/DyadicCovariateBinding.h"

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/ActorSet.h"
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

void DyadicCovariateBinding::contributionRow(int i, int period, std::vector<double>& rRow) const
{
    const DyadicCovariate* pCovariate = this->pCovariate();
    const double mean = pCovariate->mean();
    // A pair without a stored value has the value 0.
    rRow.assign(static_cast<std::size_t>(pCovariate->pSecondActorSet()->n()), 0 - mean);
    const std::map<int, double>& rStored = lpConstantCovariate ?
        lpConstantCovariate->rRowValues(i) : lpChangingCovariate->rRowValues(i, period);
    for (const auto& rEntry : rStored)
    {
        rRow[rEntry.first] = rEntry.second - mean;
    }
    if (lpConstantCovariate)
    {
        // This must come after the stored values are written, or a missing pair could keep a
        // centred value. A changing covariate's missing pairs are left as value gives them.
        for (int j : lpConstantCovariate->rMissingRow(i))
        {
            rRow[j] = 0;
        }
    }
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
        // excludeMissing has no effect on this branch.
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
