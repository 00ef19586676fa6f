#ifndef KORVA_MODEL_TABLES_CONFIGURATIONTABLE_H
#define KORVA_MODEL_TABLES_CONFIGURATIONTABLE_H

#include <cassert>
#include <vector>

namespace korva
{

class Network;
class NetworkCache;

// One count of a small configuration per sender of a network, computed
// lazily. This kind follows the whole network: it recalculates on the first
// read after the network's modification count has moved.
//
// Entries written by the counting helper are remembered, so that the
// ego-centric kinds can clear just those entries before a recount: their
// cost then follows the ties around the ego, not the number of actors.
class ConfigurationTable
{
public:
    explicit ConfigurationTable(NetworkCache* pOwner);
    ConfigurationTable(const ConfigurationTable&) = delete;
    ConfigurationTable& operator=(const ConfigurationTable&) = delete;
    virtual ~ConfigurationTable();

    // The count of the actor, calculating first when stale. The actor must
    // be a sender of the network; this is checked in debug builds only, as
    // the call is made once per alter.
    virtual int get(int actor);
    // Recomputes every entry.
    virtual void calculate() = 0;

    // Sets every entry to 0.
    void reset();

    NetworkCache* pOwner() const
    {
        return lpOwner;
    }

    const Network* pNetwork() const
    {
        return lpNetwork;
    }

protected:
    int entry(int actor) const
    {
        assert(actor >= 0 && actor < static_cast<int>(ltable.size()));
        return ltable[actor];
    }

    const int* entries() const
    {
        return ltable.data();
    }

    // Adds 1 to the entry of an actor and remembers the entry.
    void increment(int actor)
    {
        assert(actor >= 0 && actor < static_cast<int>(ltable.size()));
        if (ltable[actor]++ == 0)
        {
            ltouched.push_back(actor);
        }
    }

    // Adds 1 without remembering the entry; for tables that reset fully.
    void incrementUntracked(int actor)
    {
        assert(actor >= 0 && actor < static_cast<int>(ltable.size()));
        ltable[actor]++;
    }

    // Zeroes the remembered entries. Every non-zero entry is a remembered
    // one, so this equals reset() at the cost of the last count.
    void clearTouchedEntries();

    // Reallocates the entries (all 0) when the network no longer has as many
    // senders as the table has entries, which assigning another network
    // to it can bring about. Writes then stay within the table.
    void fitToNetwork();

    int entryCount() const
    {
        return static_cast<int>(ltable.size());
    }

private:
    std::vector<int> ltable;
    std::vector<int> ltouched;
    NetworkCache* lpOwner;
    const Network* lpNetwork;
    int llastModificationCount;
};

} // namespace korva

#endif
