/*
 * Adds a dyadic covariate to the two-network base and serves its centred values and missing flags.
 * The four-argument initialize must run first, since it sets the covariate pointers and the period
 * that the readers use.
 */
#include "effects/generic/DyadicCovariateMixedNetworkAlterFunction.h"

#include <stdexcept>
#include <utility>

#include "data/ActorSet.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"

namespace korva
{

DyadicCovariateMixedNetworkAlterFunction::DyadicCovariateMixedNetworkAlterFunction(
    std::string firstNetworkName, std::string secondNetworkName,
    std::string dyadicCovariateName) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), std::move(secondNetworkName)),
    ldyadicCovariateName(std::move(dyadicCovariateName)),
    lperiod(0),
    ldyCovN(0),
    ldyCovM(0),
    lfirstNetN(0),
    lfirstNetM(0),
    lsecondNetN(0),
    lsecondNetM(0),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr)
{
}

void DyadicCovariateMixedNetworkAlterFunction::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    // The base binds the networks first, because their sizes are read below.
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    // Both lookups are repeated at each call, so no pointer from earlier data is kept. One of them
    // may be null, but not both once the check below has passed.
    lpConstantCovariate = pData->pConstantDyadicCovariate(ldyadicCovariateName);
    lpChangingCovariate = pData->pChangingDyadicCovariate(ldyadicCovariateName);
    lperiod = period;
    const DyadicCovariate* pCovariate = lpConstantCovariate;
    if (!pCovariate)
    {
        pCovariate = lpChangingCovariate;
    }
    if (!pCovariate)
    {
        throw std::logic_error(
            "Dyadic covariate variable '" + ldyadicCovariateName + "' expected.");
    }
    ldyCovN = pCovariate->pFirstActorSet()->n();
    ldyCovM = pCovariate->pSecondActorSet()->n();
    lfirstNetN = pFirstNetwork()->n();
    lfirstNetM = pFirstNetwork()->m();
    lsecondNetN = pSecondNetwork()->n();
    lsecondNetM = pSecondNetwork()->m();
}

double DyadicCovariateMixedNetworkAlterFunction::dyadicValue(int i, int j) const
{
    if (lpConstantCovariate)
    {
        // A stored value of 3 with a mean of 1.2 gives 1.8.
        return lpConstantCovariate->value(i, j) - lpConstantCovariate->mean();
    }
    return lpChangingCovariate->value(i, j, lperiod) - lpChangingCovariate->mean();
}

bool DyadicCovariateMixedNetworkAlterFunction::missing(int i, int j) const
{
    // The same precedence as in dyadicValue, so that the flag and the value come from the same
    // covariate.
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->missing(i, j);
    }
    return lpChangingCovariate->missing(i, j, lperiod);
}

} // namespace korva
