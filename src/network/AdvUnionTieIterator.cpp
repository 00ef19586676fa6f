/*
 * Merges two ascending tie iterators once, at construction, into parallel lists of actors, common
 * flags and labels of the source lacking each actor. Later steps read these lists, so the sources
 * are no longer needed afterwards.
 */
#include "network/AdvUnionTieIterator.h"

namespace korva
{

AdvUnionTieIterator::AdvUnionTieIterator(int firstId, int secondId, ITieIterator& first,
                                         ITieIterator& second)
    : GeneralTieIterator(), lfirstId(firstId), lsecondId(secondId), lcommon(), linactiveIds()
{
    calcAdvUnion(first, second);
    finalize(first, second);
}

AdvUnionTieIterator::~AdvUnionTieIterator() = default;

AdvUnionTieIterator* AdvUnionTieIterator::clone() const
{
    return new AdvUnionTieIterator(*this);
}

void AdvUnionTieIterator::append(int actor, bool common, int inactiveId)
{
    lactors.push_back(actor);
    lcommon.push_back(common);
    linactiveIds.push_back(inactiveId);
}

// Takes the smaller head each time, which needs ascending input. With labels 10 and 20, sources
// {1, 3} and {3, 4} give 1 lacking in 20, 3 common, and 4 lacking in 10.
void AdvUnionTieIterator::calcAdvUnion(ITieIterator& first, ITieIterator& second)
{
    while (first.valid() && second.valid())
    {
        int a = first.actor();
        int b = second.actor();
        if (a < b)
        {
            append(a, false, lsecondId);
            first.next();
        }
        else if (b < a)
        {
            append(b, false, lfirstId);
            second.next();
        }
        else
        {
            append(a, true, lfirstId);
            first.next();
            second.next();
        }
    }
    // At most one of these two loops runs: the merge ends when a source is exhausted.
    for (; first.valid(); first.next())
        append(first.actor(), false, lsecondId);
    for (; second.valid(); second.next())
        append(second.actor(), false, lfirstId);
}

void AdvUnionTieIterator::finalize(ITieIterator& first, ITieIterator& second)
{
    lsize = static_cast<int>(lactors.size());
    // The merge has used up the caller's iterators, so they are rewound for reuse.
    first.reset();
    second.reset();
}

} // namespace korva
