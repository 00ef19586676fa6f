/*
 * Reads an alter's two-step count from one table of the pair cache and returns it plain, as a
 * square root or as 0 or 1. The two directions select the table during initialize, so value and
 * intValue need no direction logic but can't be called before it.
 */
#include "effects/generic/MixedTwoStepFunction.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "model/tables/MixedTwoPathTable.h"
#include "utils/SqrtTable.h"

namespace korva
{

MixedTwoStepFunction::MixedTwoStepFunction(std::string firstNetworkName,
    std::string secondNetworkName, Direction firstDirection, Direction secondDirection,
    double parameter) :
    MixedTwoStepFunction(std::move(firstNetworkName), std::move(secondNetworkName),
        firstDirection, secondDirection, parameter, false)
{
}

// The parameter is matched within 0.001, so a value that is slightly off through rounding still
// selects its form: near 2 the square root, near 3 the 0 or 1 form, and anything else the plain
// count.
MixedTwoStepFunction::MixedTwoStepFunction(std::string firstNetworkName,
    std::string secondNetworkName, Direction firstDirection, Direction secondDirection,
    double parameter, bool useSecondState) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), std::move(secondNetworkName),
        useSecondState),
    lpTable(nullptr),
    lfirstDirection(firstDirection),
    lsecondDirection(secondDirection),
    ldichotomize(std::fabs(parameter - 3) < 0.001),
    lroot(std::fabs(parameter - 2) < 0.001),
    lpSqrtTable(SqrtTable::instance())
{
}

void MixedTwoStepFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    // This has to follow the base call, which binds the pair cache that the table is taken from.
    chooseTable();
}

void MixedTwoStepFunction::initialize(const Data* pData, State* pState, State* pOtherState,
    int period, Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, pOtherState, period, pCache);
    chooseTable();
}

void MixedTwoStepFunction::chooseTable()
{
    const TwoNetworkCache* pCache = pTwoNetworkCache();
    // It stays null for a pair of directions without a case below, such as two steps along
    // in-ties, and the check after the switch then reports it.
    MixedTwoPathTable* pTable = nullptr;
    switch (lfirstDirection)
    {
    case OUT_TIES:
        switch (lsecondDirection)
        {
        case OUT_TIES:
            // The cache has none when the first network is two-mode.
            pTable = pCache->pFFTable();
            break;
        case IN_TIES:
            pTable = pCache->pFBTable();
            break;
        case RECIPROCATED_TIES:
            pTable = pCache->pFRTable();
            break;
        case EITHER_TIES:
            pTable = pCache->pFETable();
            break;
        }
        break;
    case IN_TIES:
        if (lsecondDirection == OUT_TIES)
        {
            pTable = pCache->pBFTable();
        }
        break;
    case RECIPROCATED_TIES:
        if (lsecondDirection == OUT_TIES)
        {
            pTable = pCache->pRFTable();
        }
        break;
    // A first step along ties of either direction is supported only with a reciprocated or an
    // either-direction second step; out-ties and in-ties leave the table null.
    case EITHER_TIES:
        if (lsecondDirection == RECIPROCATED_TIES)
        {
            pTable = pCache->pERTable();
        }
        else if (lsecondDirection == EITHER_TIES)
        {
            pTable = pCache->pEETable();
        }
        break;
    }
    // One check covers both an unsupported pair of directions and a table that the cache doesn't
    // have.
    if (!pTable)
    {
        throw std::invalid_argument("MixedTwoStepFunction expects different direction parameters");
    }
    // The member is set only after the check, so a failed choice doesn't overwrite an earlier
    // table.
    lpTable = pTable;
}

double MixedTwoStepFunction::value(int alter) const
{
    // A count of 4 becomes 2 in the square root form, 1 in the 0 or 1 form and 4 otherwise; a
    // count of 0 gives 0 in all three.
    const int count = lpTable->get(alter);
    if (lroot)
    {
        return lpSqrtTable->sqrt(count);
    }
    if (ldichotomize)
    {
        return count < 1 ? 0 : 1;
    }
    return count;
}

int MixedTwoStepFunction::intValue(int alter)
{
    // A square root need not be a whole number, so this form is diverted before the integer count
    // is returned.
    if (lroot)
    {
        throwSquareRootError();
    }
    return lpTable->get(alter);
}

} // namespace korva
