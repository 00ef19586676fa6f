#ifndef KORVA_MODEL_TABLES_MIXEDCONFIGURATIONTABLE_H
#define KORVA_MODEL_TABLES_MIXEDCONFIGURATIONTABLE_H

#include <cassert>
#include <vector>

namespace korva
{

class Network;
class TwoNetworkCache;

// One count per actor over an ordered pair of networks, computed lazily.
// The table has as many entries as the largest of the four dimensions of
// the two networks, so that an actor of either network indexes it. This
// kind recalculates on the first read after the modification count of
// either network has moved.
//
// Entries written by the counting helper are remembered, so that the
// ego-centric kinds clear just those before a recount.
class MixedConfigurationTable
{
public:
    explicit MixedConfigurationTable(TwoNetworkCache* pOwner);
    MixedConfigurationTable(const MixedConfigurationTable&) = delete;
    MixedConfigurationTable& operator=(const MixedConfigurationTable&) = delete;
    virtual ~MixedConfigurationTable();

    // The count of the actor, calculating first when stale. The actor must
    // lie within the table; this is checked in debug builds only, as the
    // call is made once per alter.
    virtual int get(int actor);
    // Recomputes every entry.
    virtual void calculate() = 0;

    // Sets every entry to 0.
    void reset();

    TwoNetworkCache* pOwner() const
    {
        return lpOwner;
    }

    const Network* pFirstNetwork() const
    {
        return lpFirstNetwork;
    }

    const Network* pSecondNetwork() const
    {
        return lpSecondNetwork;
    }

    int size() const
    {
        return lsize;
    }

protected:
    int entry(int actor) const
    {
        assert(actor >= 0 && actor < lsize);
        return ltable[actor];
    }

    // Adds 1 to the entry of an actor and remembers the entry.
    void increment(int actor)
    {
        assert(actor >= 0 && actor < lsize);
        if (ltable[actor]++ == 0)
        {
            ltouched.push_back(actor);
        }
    }

    // Zeroes the remembered entries; every non-zero entry is one of them.
    void clearTouchedEntries();

    // Reallocates the entries (all 0) when the networks' dimensions no
    // longer give the table's size, as assigning other networks to them can.
    void fitToNetworks();

private:
    int requiredSize() const;

    std::vector<int> ltable;
    std::vector<int> ltouched;
    TwoNetworkCache* lpOwner;
    const Network* lpFirstNetwork;
    const Network* lpSecondNetwork;
    int llastFirstModificationCount;
    int llastSecondModificationCount;
    int lsize;
};

} // namespace korva

#endif
