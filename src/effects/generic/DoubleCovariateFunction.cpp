/*
 * Binds the two attributes found by name to the data and state of one period, the first before the
 * second, so a bad first name is reported first.
 */
#include "effects/generic/DoubleCovariateFunction.h"

#include <utility>

namespace korva
{

DoubleCovariateFunction::DoubleCovariateFunction(std::string firstName,
    std::string secondName) :
    lfirst(std::move(firstName)),
    lsecond(std::move(secondName)),
    lperiod(0)
{
}

void DoubleCovariateFunction::initialize(const Data* pData, State* pState, int period,
    Cache*)
{
    lperiod = period;
    lfirst.bind(pData, pState, period, "' expected for first variable.");
    lsecond.bind(pData, pState, period, "' expected for second variable.");
}

} // namespace korva
