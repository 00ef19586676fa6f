/*
 * Reads the in-star table of the bound network and returns its count raw, truncated or as a square
 * root. Either initialize must run before a value is asked for, since the table pointer starts out
 * null.
 */
#include "effects/generic/InStarFunction.h"

#include <utility>

#include "model/tables/EgocentricConfigurationTable.h"
#include "utils/SqrtTable.h"

namespace korva
{

InStarFunction::InStarFunction(std::string name, bool root, bool truncated) :
    InStarFunction(std::move(name), root, truncated, false)
{
}

InStarFunction::InStarFunction(std::string name, bool root, bool truncated,
    bool useSecondState) :
    NetworkAlterFunction(std::move(name), useSecondState),
    lpTable(nullptr),
    ltruncated(truncated),
    lroot(root),
    lpSqrtTable(SqrtTable::instance())
{
}

void InStarFunction::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkAlterFunction::initialize(pData, pState, period, pCache);
    lpTable = pNetworkCache()->pInStarTable();
}

void InStarFunction::initialize(const Data* pData, State* pState, State* pOtherState,
    int period, Cache* pCache)
{
    NetworkAlterFunction::initialize(pData, pState, pOtherState, period, pCache);
    // Fetched again after the base has bound, so that the table belongs to the network now in use.
    lpTable = pNetworkCache()->pInStarTable();
}

double InStarFunction::value(int alter) const
{
    // Root is tested before truncation, so with both set a count of 4 gives 2, not 1.
    if (lroot)
    {
        return lpSqrtTable->sqrt(lpTable->get(alter));
    }
    return count(alter);
}

int InStarFunction::intValue(int alter)
{
    if (lroot)
    {
        throwSquareRootError();
    }
    return count(alter);
}

int InStarFunction::count(int alter) const
{
    const int c = lpTable->get(alter);
    if (ltruncated)
    {
        return c > 0 ? 1 : 0;
    }
    return c;
}

} // namespace korva
