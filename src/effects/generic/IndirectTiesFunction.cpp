/*
 * Counts the actors two steps away once in preprocessEgo and returns that count, or its root, for
 * whichever alter is asked about. The marks, sized by initialize, keep an actor reached by several
 * paths from counting twice.
 */
#include "effects/generic/IndirectTiesFunction.h"

#include <algorithm>
#include <utility>

#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

IndirectTiesFunction::IndirectTiesFunction(std::string name, double parameter, bool firstIn,
    bool secondIn) :
    NetworkAlterFunction(std::move(name)),
    lroot(parameter >= 2),
    lfirstIn(firstIn),
    lsecondIn(secondIn),
    lpSqrtTable(SqrtTable::instance()),
    lcount(0)
{
}

void IndirectTiesFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkAlterFunction::initialize(pData, pState, period, pCache);
    // Marks are indexed by senders or receivers, depending on the step directions, so the larger
    // set decides the size.
    lmarks.assign(std::max(pNetwork()->n(), pNetwork()->m()), 0);
}

void IndirectTiesFunction::preprocessEgo(int ego)
{
    NetworkAlterFunction::preprocessEgo(ego);
    const Network* pNetwork = this->pNetwork();
    // The previous ego's marks are still set at this point and would hide actors from the new
    // count.
    std::fill(lmarks.begin(), lmarks.end(), 0);
    auto firstStep = [&]() { return lfirstIn ? pNetwork->inTies(ego) : pNetwork->outTies(ego); };
    lcount = 0;
    for (IncidentTieIterator first = firstStep(); first.valid(); first.next())
    {
        const int h = first.actor();
        for (IncidentTieIterator second = lsecondIn ? pNetwork->inTies(h) : pNetwork->outTies(h);
             second.valid(); second.next())
        {
            const int k = second.actor();
            if (!lmarks[k] && k != ego)
            {
                lmarks[k] = 1;
                lcount++;
            }
        }
    }
    if (pNetwork->isOneMode())
    {
        // Direct neighbours can be removed only after the full walk, as a later path may reach
        // them. With ties 0 -> 1, 0 -> 2, 1 -> 2 and 1 -> 3, ego 0 marks 2 and 3, then drops 2 and
        // keeps a count of 1.
        for (IncidentTieIterator first = firstStep(); first.valid(); first.next())
        {
            if (lmarks[first.actor()])
            {
                lmarks[first.actor()] = 0;
                lcount--;
            }
        }
    }
}

double IndirectTiesFunction::value(int) const
{
    return lroot ? lpSqrtTable->sqrt(lcount) : lcount;
}

} // namespace korva
