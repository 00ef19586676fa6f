/*
 * Reads a count per alter from a table of the network's cache and takes its root on request. The
 * table pointer is null until initialize has run, so that must precede value and intValue.
 */
#include "effects/generic/ReciprocatedTwoPathFunction.h"

#include <utility>

#include "model/tables/EgocentricConfigurationTable.h"
#include "utils/SqrtTable.h"

namespace korva
{

ReciprocatedTwoPathFunction::ReciprocatedTwoPathFunction(std::string name, bool root) :
    OneModeNetworkAlterFunction(std::move(name)),
    lpTable(nullptr),
    lroot(root),
    lpSqrtTable(SqrtTable::instance())
{
}

void ReciprocatedTwoPathFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    OneModeNetworkAlterFunction::initialize(pData, pState, period, pCache);
    // Needs no null check, as the base has just thrown for a network that is not one-mode.
    lpTable = pNetworkCache()->pRRTable();
}

double ReciprocatedTwoPathFunction::value(int alter) const
{
    const int count = lpTable->get(alter);
    return lroot ? lpSqrtTable->sqrt(count) : count;
}

int ReciprocatedTwoPathFunction::intValue(int alter)
{
    // A root such as sqrt(2) is not whole, so this form refuses instead of truncating.
    if (lroot)
    {
        throwSquareRootError();
    }
    return lpTable->get(alter);
}

} // namespace korva
