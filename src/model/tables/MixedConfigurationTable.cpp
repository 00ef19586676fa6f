/*
 * Stores counts over two networks and recalculates them when either network's modification count
 * differs from the one last used. Derived tables fill the entries in calculate(), after fitting
 * the size and clearing what the last count wrote.
 */
#include "model/tables/MixedConfigurationTable.h"

#include <algorithm>

#include "model/tables/TwoNetworkCache.h"
#include "network/Network.h"

namespace korva
{

MixedConfigurationTable::MixedConfigurationTable(TwoNetworkCache* pOwner) :
    ltable(),
    ltouched(),
    lpOwner(pOwner),
    lpFirstNetwork(pOwner->pFirstNetwork()),
    lpSecondNetwork(pOwner->pSecondNetwork()),
    llastFirstModificationCount(-1),
    llastSecondModificationCount(-1),
    lsize(0)
{
    // Sized in the body because requiredSize() reads both network pointers, which are initialised
    // after ltable in declaration order.
    lsize = requiredSize();
    ltable.assign(lsize, 0);
}

MixedConfigurationTable::~MixedConfigurationTable() = default;

int MixedConfigurationTable::get(int actor)
{
    int firstCount = lpFirstNetwork->modificationCount();
    int secondCount = lpSecondNetwork->modificationCount();
    if (firstCount != llastFirstModificationCount || secondCount != llastSecondModificationCount)
    {
        calculate();
        // Both counts are recorded only after a completed calculation, so an exception leaves the
        // table stale.
        llastFirstModificationCount = firstCount;
        llastSecondModificationCount = secondCount;
    }
    return entry(actor);
}

void MixedConfigurationTable::reset()
{
    std::fill(ltable.begin(), ltable.end(), 0);
    ltouched.clear();
}

void MixedConfigurationTable::clearTouchedEntries()
{
    for (int actor : ltouched)
    {
        ltable[actor] = 0;
    }
    ltouched.clear();
}

void MixedConfigurationTable::fitToNetworks()
{
    int size = requiredSize();
    if (size != lsize)
    {
        lsize = size;
        ltable.assign(lsize, 0);
        // The old indices may exceed the new size, and the entries they named are already 0.
        ltouched.clear();
    }
}

int MixedConfigurationTable::requiredSize() const
{
    // Networks of 5 by 5 and 5 by 8 give 8 entries, enough for any sender or receiver of both.
    return std::max(std::max(lpFirstNetwork->n(), lpFirstNetwork->m()),
        std::max(lpSecondNetwork->n(), lpSecondNetwork->m()));
}

} // namespace korva
