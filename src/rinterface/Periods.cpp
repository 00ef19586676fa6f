/*
 * Sums periods over groups in one place, periodFromStart, so that totals and global period numbers
 * cannot disagree.
 */
#include "rinterface/Periods.h"

#include "data/Data.h"

namespace korva
{

int periodCount(const Data* pData)
{
    return pData->observationCount() > 1 ? pData->observationCount() - 1 : 0;
}

int totalPeriods(const GroupList& rGroups)
{
    // With the list size as group, every group counts as an earlier one.
    return periodFromStart(rGroups, static_cast<int>(rGroups.size()), 0);
}

int periodFromStart(const GroupList& rGroups, int group, int period)
{
    const int groups = static_cast<int>(rGroups.size());
    for (int g = 0; g < group && g < groups; g++)
    {
        // With groups of 3 and 4 observations, period 1 of group 2 becomes 1 + 2 + 3 = 6.
        period += periodCount(rGroups[g]);
    }
    return period;
}

} // namespace korva
