#ifndef KORVA_EFFECTS_GENERIC_JACCARDFUNCTION_H
#define KORVA_EFFECTS_GENERIC_JACCARDFUNCTION_H

#include <string>
#include <utility>

#include "effects/generic/NetworkAlterFunction.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "network/Network.h"

namespace korva
{

// The Jaccard similarity of the ego's and the alter's neighbours of one
// kind: the common ones, counted by the table that the accessor picks, over
// all of either, from the degrees of that kind; 0 when neither has one.
template<EgocentricConfigurationTable* (NetworkCache::*Accessor)() const,
    int (Network::*Degree)(int) const>
class JaccardFunction : public NetworkAlterFunction
{
public:
    explicit JaccardFunction(std::string name) :
        NetworkAlterFunction(std::move(name)),
        lpTable(nullptr)
    {
    }

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override
    {
        NetworkAlterFunction::initialize(pData, pState, period, pCache);
        lpTable = requireTable((pNetworkCache()->*Accessor)());
    }

    using NetworkAlterFunction::initialize;

    double value(int alter) const override
    {
        const int common = lpTable->get(alter);
        const int either =
            (pNetwork()->*Degree)(alter) + (pNetwork()->*Degree)(ego()) - common;
        return either <= 0 ? 0 : static_cast<double>(common) / either;
    }

private:
    EgocentricConfigurationTable* lpTable;
};

} // namespace korva

#endif
