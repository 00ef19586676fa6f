/*
 * Chooses one of two cache tables from the pair of directions at initialize, then answers value
 * and intValue with a plain lookup. The constructor leaves the table null, so initialize must
 * succeed before either is called.
 */
#include "effects/generic/TwoStepFunction.h"

#include <stdexcept>
#include <utility>

#include "model/tables/TwoPathTable.h"

namespace korva
{

TwoStepFunction::TwoStepFunction(std::string name, Direction firstDirection,
    Direction secondDirection) :
    OneModeNetworkAlterFunction(std::move(name)),
    lpTable(nullptr),
    lfirstDirection(firstDirection),
    lsecondDirection(secondDirection)
{
}

void TwoStepFunction::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    // The base comes first because the table is then fetched through pNetworkCache().
    OneModeNetworkAlterFunction::initialize(pData, pState, period, pCache);
    if (lfirstDirection == OUT_TIES && lsecondDirection == OUT_TIES)
    {
        lpTable = pNetworkCache()->pTwoPathTable();
    }
    else if (lfirstDirection == OUT_TIES && lsecondDirection == RECIPROCATED_TIES)
    {
        // The order of the pair matters: (reciprocated, out) ends in the throw below.
        lpTable = pNetworkCache()->pFRTable();
    }
    else
    {
        throw std::invalid_argument("TwoStepFunction expects different direction parameters");
    }
}

double TwoStepFunction::value(int alter) const
{
    return lpTable->get(alter);
}

int TwoStepFunction::intValue(int alter)
{
    return lpTable->get(alter);
}

} // namespace korva
