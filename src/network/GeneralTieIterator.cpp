/*
 * Computes a list of actors in the constructor and afterwards walks that list alone. The
 * source-based constructors pick a rule from the operation, collect into lactors through merge or
 * calcFilter, rewind their sources and set lsize, which valid() relies on. An unsupported
 * operation throws before a source is moved. A clone copies the list together with the position,
 * so the two walk on independently.
 */
#include "network/GeneralTieIterator.h"

#include <stdexcept>

namespace korva
{

GeneralTieIterator::GeneralTieIterator() : lindex(0), lactors(), lsize(-1)
{
}

GeneralTieIterator::GeneralTieIterator(ITieIterator& first, ITieIterator& second,
                                       Set_Operation operation)
    : lindex(0), lactors(), lsize(0)
{
    init(first, second, operation);
}

GeneralTieIterator::GeneralTieIterator(ITieIterator& source, const bool* flags,
                                       Filter_Operation operation)
    : lindex(0), lactors(), lsize(0)
{
    if (operation == Filter_Operation::KEEP)
        calcFilter(source, flags, true);
    else if (operation == Filter_Operation::FILTER)
        calcFilter(source, flags, false);
    else
        throw std::invalid_argument("unsupported operation type");
}

GeneralTieIterator::GeneralTieIterator(int actor) : lindex(0), lactors(1, actor), lsize(1)
{
}

// lactors is declared before lsize and so is filled first; swapping the two members would make
// lsize read an unbuilt vector.
GeneralTieIterator::GeneralTieIterator(std::vector<int>::const_iterator begin,
                                       std::vector<int>::const_iterator end)
    : lindex(0), lactors(begin, end), lsize(static_cast<int>(lactors.size()))
{
}

GeneralTieIterator::GeneralTieIterator(std::map<int, double>::const_iterator begin,
                                       std::map<int, double>::const_iterator end)
    : lindex(0), lactors(), lsize(0)
{
    for (auto it = begin; it != end; ++it)
        lactors.push_back(it->first);
    lsize = static_cast<int>(lactors.size());
}

GeneralTieIterator* GeneralTieIterator::clone() const
{
    return new GeneralTieIterator(*this);
}

void GeneralTieIterator::init(ITieIterator& first, ITieIterator& second, Set_Operation operation)
{
    if (operation == Set_Operation::UNION)
        merge(first, second, true, true, true);
    else if (operation == Set_Operation::INTERSECTION)
        merge(first, second, false, true, false);
    else if (operation == Set_Operation::SET_MINUS)
        merge(first, second, true, false, false);
    else
        throw std::invalid_argument("no such set operation implemented");
    // A walk may stop partway through a source, as INTERSECTION does once the other side ends. The
    // reset goes to the source's own start, not to where it stood on entry.
    first.reset();
    second.reset();
    lsize = static_cast<int>(lactors.size());
}

// Both sources must ascend and be two distinct objects, because a match advances both. With first
// 1, 3, 5 and second 3, 4, actor 1 is in first only, 3 in both, 4 in second only and 5 is left
// over: UNION gives 1, 3, 4, 5, INTERSECTION 3 and SET_MINUS 1, 5.
void GeneralTieIterator::merge(ITieIterator& first, ITieIterator& second, bool keepFirstOnly,
                               bool keepBoth, bool keepSecondOnly)
{
    while (first.valid() && second.valid())
    {
        int a = first.actor();
        int b = second.actor();
        if (a < b)
        {
            if (keepFirstOnly)
                lactors.push_back(a);
            first.next();
        }
        else if (b < a)
        {
            if (keepSecondOnly)
                lactors.push_back(b);
            second.next();
        }
        else
        {
            if (keepBoth)
                lactors.push_back(a);
            first.next();
            second.next();
        }
    }
    // Once one side is exhausted, the other's remaining actors are in it only.
    if (keepFirstOnly)
    {
        for (; first.valid(); first.next())
            lactors.push_back(first.actor());
    }
    if (keepSecondOnly)
    {
        for (; second.valid(); second.next())
            lactors.push_back(second.actor());
    }
}

void GeneralTieIterator::calcFilter(ITieIterator& source, const bool* flags, bool wanted)
{
    for (; source.valid(); source.next())
    {
        int a = source.actor();
        // The actor itself is the index into flags, not its position in the source.
        if (flags[a] == wanted)
            lactors.push_back(a);
    }
    source.reset();
    lsize = static_cast<int>(lactors.size());
}

} // namespace korva
