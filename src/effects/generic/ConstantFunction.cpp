/*
 * Holds one number that value returns without looking at the alter. A fixed number is complete at
 * construction, while a network average stays 0 until initialize reads it from the data. A
 * transform must be set through pFunction before initialize to take part.
 */
#include "effects/generic/ConstantFunction.h"

#include <stdexcept>
#include <utility>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"

namespace korva
{

ConstantFunction::ConstantFunction(double value) :
    lvalue(value),
    ltype(FIXED_VALUE),
    lpTransform(nullptr)
{
}

ConstantFunction::ConstantFunction(std::string networkName, ConstantType type) :
    lvalue(0),
    ltype(type),
    lnetworkName(std::move(networkName)),
    lpTransform(nullptr)
{
}

ConstantFunction::~ConstantFunction() = default;

void ConstantFunction::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    AlterFunction::initialize(pData, pState, period, pCache);
    // Fixed values leave here, so they need no network data and are never transformed.
    if (!networkConstant())
    {
        return;
    }
    const NetworkLongitudinalData* pNetworkData = pData->pNetworkData(lnetworkName);
    if (!pNetworkData)
    {
        throw std::logic_error("Network data for " + lnetworkName + " expected.");
    }
    switch (ltype)
    {
    case AVERAGE_IN_DEGREE:
        lvalue = pNetworkData->averageInDegree();
        break;
    case AVERAGE_OUT_DEGREE:
        lvalue = pNetworkData->averageOutDegree();
        break;
    // Only the reciprocal average can arrive here, because networkConstant admits just the three
    // averages; a further type admitted there needs its own case.
    default:
        lvalue = pNetworkData->averageReciprocalDegree();
        break;
    }
    if (lpTransform)
    {
        // The average was read afresh above, so repeated initialisation does not transform twice:
        // an average of 4 under a square root gives 2 each time.
        lvalue = lpTransform(lvalue);
    }
}

double ConstantFunction::value(int) const
{
    return lvalue;
}

void ConstantFunction::pFunction(double (*transform)(double))
{
    lpTransform = transform;
}

bool ConstantFunction::networkConstant() const
{
    return ltype == AVERAGE_IN_DEGREE || ltype == AVERAGE_OUT_DEGREE ||
        ltype == AVERAGE_RECIPROCAL_DEGREE;
}

} // namespace korva
