#ifndef KORVA_NETWORK_SORTEDTIEMAP_H
#define KORVA_NETWORK_SORTEDTIEMAP_H

#include <algorithm>

namespace korva
{

// A map from actor index to an int value (a tie value or a count), sorted
// by actor and held in one contiguous block, so that walks, look-ups and
// copies read arrays instead of tree nodes. A copy takes exactly the room of
// its entries. Entries are inserted and removed by moving the shorter side
// of the block, and the block keeps spare room at the end it last grew
// towards: appending in ascending order (building a network) and removing
// the first entry (clearing a row in ascending order) cost constant time.
//
// Raw positions into the map do not survive an insertion or a removal; the
// version, which changes with every one, lets the incident tie iterators
// find their place again.
class SortedTieMap
{
public:
    // The actor and its value.
    struct Entry
    {
        int first;
        int second;
    };

    typedef Entry value_type;
    typedef Entry* iterator;
    typedef const Entry* const_iterator;

    constexpr SortedTieMap() noexcept : lblock(nullptr), lsize(0), lversion(0)
    {
    }

    SortedTieMap(const SortedTieMap& rhs);
    SortedTieMap(SortedTieMap&& rhs) noexcept :
        lblock(rhs.lblock),
        lsize(rhs.lsize),
        lversion(0)
    {
        rhs.lblock = nullptr;
        rhs.lsize = 0;
        rhs.lversion++;
    }
    SortedTieMap& operator=(const SortedTieMap& rhs);
    SortedTieMap& operator=(SortedTieMap&& rhs) noexcept;
    ~SortedTieMap();

    int size() const
    {
        return lsize;
    }

    bool empty() const
    {
        return lsize == 0;
    }

    const_iterator begin() const
    {
        return lblock ? lblock + 1 + lblock[0].second : nullptr;
    }

    const_iterator end() const
    {
        return begin() + lsize;
    }

    iterator begin()
    {
        return lblock ? lblock + 1 + lblock[0].second : nullptr;
    }

    iterator end()
    {
        return begin() + lsize;
    }

    // The first entry whose actor is not below the given one (end() when
    // there is none).
    const_iterator lower_bound(int actor) const
    {
        return std::lower_bound(begin(), end(), actor,
            [](const Entry& entry, int key) { return entry.first < key; });
    }

    iterator lower_bound(int actor)
    {
        return std::lower_bound(begin(), end(), actor,
            [](const Entry& entry, int key) { return entry.first < key; });
    }

    // The entry of the actor, end() when there is none.
    const_iterator find(int actor) const
    {
        const_iterator iter = lower_bound(actor);
        return iter != end() && iter->first == actor ? iter : end();
    }

    // Inserts (actor, value) at position, which must be lower_bound(actor)
    // of an actor not yet present; returns the new entry.
    iterator insert(const_iterator position, int actor, int value);
    // Removes the entry at position (a valid entry of this map).
    void erase(const_iterator position);
    // Removes every entry; the block is kept for the entries to come.
    void clear()
    {
        if (lblock)
        {
            lblock[0].second = 0;
        }
        lsize = 0;
        lversion++;
    }

    // Changes with every insertion and removal (not with a change of value).
    unsigned int version() const
    {
        return lversion;
    }

    // Asks the processor to fetch the start of the entries ahead of a walk.
    void prefetch() const
    {
        if (lblock)
        {
            __builtin_prefetch(lblock);
        }
    }

private:
    int capacity() const
    {
        return lblock ? lblock[0].first : 0;
    }

    // Moves the entries into a block with room for at least one more entry
    // at the front (towardFront) or at the back, and leaves a gap for the
    // new entry at index k; returns the gap.
    Entry* relocate(int k, bool towardFront);

    int start() const
    {
        return lblock ? lblock[0].second : 0;
    }

    void start(int start)
    {
        lblock[0].second = start;
    }

    // Slot 0 holds the capacity (in entries) and the start, the index of the
    // first entry among the slots from 1 on; keeping them there keeps the map
    // itself at 16 bytes. Null while nothing was ever stored or after a copy
    // of an empty map.
    Entry* lblock;
    int lsize;
    unsigned int lversion;
};

} // namespace korva

#endif
