/*
 * Stores entries in ascending actor order in one malloc block, behind a header entry. Spare room
 * can lie before and after the entries, so insert and erase shift whichever side is shorter; when
 * that side has no room, insert relocates the entries within the block or into a larger one. Each
 * change of content raises the version counter. Insert and erase can move entries, so earlier
 * iterators must not be used after them.
 */
#include "network/SortedTieMap.h"

#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace korva
{

namespace
{

SortedTieMap::Entry* allocateBlock(long long capacity)
{
    // The extra entry is the header. Adding in long long cannot overflow, even at the largest
    // capacity.
    void* pBlock = std::malloc(static_cast<std::size_t>(capacity + 1) * sizeof(SortedTieMap::Entry));
    if (!pBlock)
    {
        throw std::bad_alloc();
    }
    SortedTieMap::Entry* block = static_cast<SortedTieMap::Entry*>(pBlock);
    block[0].first = static_cast<int>(capacity);
    block[0].second = 0;
    return block;
}

void moveEntries(SortedTieMap::Entry* destination, const SortedTieMap::Entry* source, int count)
{
    if (count > 0)
    {
        // The ranges may overlap when entries shift within one block, which memmove allows and
        // memcpy does not.
        std::memmove(destination, source, static_cast<std::size_t>(count) * sizeof(SortedTieMap::Entry));
    }
}

} // namespace

SortedTieMap::SortedTieMap(const SortedTieMap& rhs) : lblock(nullptr), lsize(0), lversion(0)
{
    if (rhs.lsize > 0)
    {
        // A copy is allocated at exactly the stored size, without spare room, and an empty map
        // allocates nothing.
        lblock = allocateBlock(rhs.lsize);
        moveEntries(lblock + 1, rhs.begin(), rhs.lsize);
        lsize = rhs.lsize;
    }
}

SortedTieMap& SortedTieMap::operator=(const SortedTieMap& rhs)
{
    if (this != &rhs)
    {
        // Copying first means that a failed allocation leaves this map unchanged.
        SortedTieMap copy(rhs);
        *this = std::move(copy);
    }
    return *this;
}

SortedTieMap& SortedTieMap::operator=(SortedTieMap&& rhs) noexcept
{
    if (this != &rhs)
    {
        std::free(lblock);
        lblock = rhs.lblock;
        lsize = rhs.lsize;
        lversion++;
        rhs.lblock = nullptr;
        rhs.lsize = 0;
        // The source is emptied, so its version rises as well.
        rhs.lversion++;
    }
    return *this;
}

SortedTieMap::~SortedTieMap()
{
    std::free(lblock);
}

SortedTieMap::iterator SortedTieMap::insert(const_iterator position, int actor, int value)
{
    assert(position == lower_bound(actor) && (position == end() || position->first != actor));
    const int k = static_cast<int>(position - begin());
    // With 10 entries and k = 2, moving 2 toward the front beats moving 8 toward the back. Equal
    // halves go to the back.
    const bool towardFront = k < lsize - k;
    const int offset = start();
    Entry* gap;
    if (towardFront && offset > 0)
    {
        Entry* first = lblock + 1 + offset;
        moveEntries(first - 1, first, k);
        start(offset - 1);
        gap = first - 1 + k;
    }
    else if (!towardFront && offset + lsize < capacity())
    {
        gap = lblock + 1 + offset + k;
        moveEntries(gap + 1, gap, lsize - k);
    }
    else
    {
        // Reached when the preferred side is full, even if the other side still has room.
        gap = relocate(k, towardFront);
    }
    gap->first = actor;
    gap->second = value;
    lsize++;
    lversion++;
    return gap;
}

SortedTieMap::Entry* SortedTieMap::relocate(int k, bool towardFront)
{
    const int free = capacity() - lsize;
    const int offset = start();
    // Reusing the block needs enough room that the next relocation is a
    // quarter of the entries away; otherwise the block doubles.
    const bool reuse = free > lsize / 4;
    long long newCapacity = capacity();
    if (!reuse)
    {
        // Doubling in long long avoids int overflow: 8 entries in a full block of 8 lead to 16,
        // and an empty map starts at 4.
        newCapacity = std::max(4LL, 2LL * lsize);
        if (newCapacity > INT_MAX - 1)
        {
            newCapacity = INT_MAX - 1;
        }
        // At the capped size there may be no slot left for the new entry.
        if (newCapacity <= lsize)
        {
            throw std::bad_alloc();
        }
    }
    // All spare room goes to the side that ran out.
    const int newStart = towardFront ? static_cast<int>(newCapacity) - lsize - 1 : 0;
    Entry* source = begin();
    if (reuse)
    {
        Entry* data = lblock + 1;
        // Move the side that cannot overwrite the other's source first.
        if (newStart < offset)
        {
            moveEntries(data + newStart, source, k);
            moveEntries(data + newStart + k + 1, source + k, lsize - k);
        }
        else
        {
            moveEntries(data + newStart + k + 1, source + k, lsize - k);
            moveEntries(data + newStart, source, k);
        }
    }
    else
    {
        Entry* block = allocateBlock(newCapacity);
        moveEntries(block + 1 + newStart, source, k);
        moveEntries(block + 1 + newStart + k + 1, source + k, lsize - k);
        // Freed only after both copies, because source points into the old block.
        std::free(lblock);
        lblock = block;
    }
    // With 8 entries in 16 slots, a front relocation starts at 16 - 8 - 1 = 7, so the nine entries
    // after the insert end exactly at the last slot.
    start(newStart);
    return lblock + 1 + newStart + k;
}

void SortedTieMap::erase(const_iterator position)
{
    const int k = static_cast<int>(position - begin());
    Entry* first = begin();
    // With 5 entries and k = 1, one entry precedes the erased one and three follow, so the front
    // entry moves right over it and the start advances.
    if (k < lsize - 1 - k)
    {
        moveEntries(first + 1, first, k);
        start(start() + 1);
    }
    else
    {
        moveEntries(first + k, first + k + 1, lsize - 1 - k);
    }
    lsize--;
    lversion++;
    if (lsize == 0)
    {
        // An emptied map keeps its block and returns all spare room to the back.
        start(0);
    }
}

} // namespace korva
