#ifndef KORVA_EFFECTS_GENERIC_NETWORKALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_NETWORKALTERFUNCTION_H

#include <string>

#include "effects/generic/AlterFunction.h"
#include "model/tables/NetworkCache.h"
#include "utils/NamedObject.h"

namespace korva
{

class Network;

// An alter function that reads the network stored under its name in the
// state, with that network's cache. With the second-state flag the
// five-argument initialize binds the network of the other state instead.
class NetworkAlterFunction : public AlterFunction, public NamedObject
{
public:
    explicit NetworkAlterFunction(std::string name);
    NetworkAlterFunction(std::string name, bool useSecondState);

    // std::logic_error "Network '" + name + "' expected." when the state
    // holds no such network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pOtherState, int period,
        Cache* pCache) override;
    void preprocessEgo(int ego) override;

    // Whether the ego has a tie of any value to the alter.
    bool outTieExists(int alter) const
    {
        return lpNetworkCache->outTieValue(alter) != 0;
    }

    // Whether the alter has a tie to the ego. The cache keeps in-tie values
    // of one-mode networks only; in another network no receiver sends ties.
    bool inTieExists(int alter) const
    {
        return lpNetworkCache->oneModeNetwork() && lpNetworkCache->inTieValue(alter) != 0;
    }

protected:
    const Network* pNetwork() const
    {
        return lpNetwork;
    }

    NetworkCache* pNetworkCache() const
    {
        return lpNetworkCache;
    }

    // A table of the bound cache; the cache has the one-mode tables of
    // one-mode networks only, and a null table would be read at every alter.
    template<class Table>
    static Table* requireTable(Table* pTable)
    {
        if (!pTable)
        {
            throwOneModeError();
        }
        return pTable;
    }

    // std::logic_error "One-mode network expected.".
    [[noreturn]] static void throwOneModeError();

private:
    void bind(State* pState, Cache* pCache);

    const Network* lpNetwork;
    std::string lnetworkName;
    NetworkCache* lpNetworkCache;
    bool luseSecondState;
};

} // namespace korva

#endif
