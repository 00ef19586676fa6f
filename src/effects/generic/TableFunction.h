#ifndef KORVA_EFFECTS_GENERIC_TABLEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_TABLEFUNCTION_H

#include <string>
#include <utility>

#include "effects/generic/IntAlterFunction.h"
#include "model/tables/NetworkCache.h"

namespace korva
{

// The count of one of the network cache's tables at the alter: the common
// form of the counting functions that read a table as it is. Base is the
// network-bound base; the accessor picks the table, which must exist for
// the bound network.
template<class Base, class Table, Table* (NetworkCache::*Accessor)() const>
class TableFunction : public Base, private IntAlterFunction
{
public:
    explicit TableFunction(std::string name) :
        Base(std::move(name)),
        lpTable(nullptr)
    {
    }

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override
    {
        Base::initialize(pData, pState, period, pCache);
        lpTable = Base::requireTable((this->pNetworkCache()->*Accessor)());
    }

    using Base::initialize;

    double value(int alter) const override
    {
        return lpTable->get(alter);
    }

    int intValue(int alter) override
    {
        return lpTable->get(alter);
    }

private:
    Table* lpTable;
};

} // namespace korva

#endif
