/*
 * Holds the counts and decides when they are stale by comparing the network's modification count
 * with the one last calculated for. Derived tables supply calculate(), which fits the table to the
 * network and zeroes old counts before adding new ones.
 */
#include "model/tables/ConfigurationTable.h"

#include <algorithm>

#include "model/tables/NetworkCache.h"
#include "network/Network.h"

namespace korva
{

ConfigurationTable::ConfigurationTable(NetworkCache* pOwner) :
    ltable(pOwner->pNetwork()->n(), 0),
    ltouched(),
    lpOwner(pOwner),
    lpNetwork(pOwner->pNetwork()),
    llastModificationCount(-1)
{
}

ConfigurationTable::~ConfigurationTable() = default;

int ConfigurationTable::get(int actor)
{
    int modificationCount = lpNetwork->modificationCount();
    if (modificationCount != llastModificationCount)
    {
        calculate();
        // Stored only after calculate() returns, so a calculation that throws leaves the table
        // stale and the next read tries again.
        llastModificationCount = modificationCount;
    }
    return entry(actor);
}

void ConfigurationTable::reset()
{
    std::fill(ltable.begin(), ltable.end(), 0);
    ltouched.clear();
}

void ConfigurationTable::clearTouchedEntries()
{
    for (int actor : ltouched)
    {
        ltable[actor] = 0;
    }
    ltouched.clear();
}

// An unchanged size leaves old counts in place, so callers must still clear them. On a resize the
// remembered indices go too, as they could lie beyond a smaller table.
void ConfigurationTable::fitToNetwork()
{
    if (static_cast<int>(ltable.size()) != lpNetwork->n())
    {
        ltable.assign(lpNetwork->n(), 0);
        ltouched.clear();
    }
}

} // namespace korva
