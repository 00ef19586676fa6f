#ifndef KORVA_RINTERFACE_PERIODS_H
#define KORVA_RINTERFACE_PERIODS_H

#include "rinterface/ExternalPointers.h"

namespace korva
{

// Periods are numbered within a group from 0 (a group with k observations
// has k - 1 periods) and globally over the groups in list order: result
// columns and the chain store use the global number.

// The periods of one group: observations - 1, and 0 without observations.
int periodCount(const Data* pData);
// The sum of the groups' periods; 0 for an empty list.
int totalPeriods(const GroupList& rGroups);
// The global number of a period of a group: period plus the periods of the
// groups before it (just period when group <= 0).
int periodFromStart(const GroupList& rGroups, int group, int period);

} // namespace korva

#endif
