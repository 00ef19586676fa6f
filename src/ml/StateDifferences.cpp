/*
 * Compares two states and emits the ministeps leading from the first to the second. Networks are
 * compared row by row in one merge pass, behaviour values actor by actor; what is structural at
 * the given observation yields no step, even where the states differ.
 */
#include "ml/StateDifferences.h"

#include <cstdlib>

#include "data/BehaviorLongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "ml/BehaviorChange.h"
#include "ml/NetworkChange.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

void appendNetworkDifferences(NetworkLongitudinalData* pData, const Network& rFrom,
    const Network& rTo, int structuralObservation, std::vector<MiniStep*>& rSteps)
{
    for (int ego = 0; ego < rFrom.n(); ego++)
    {
        // Both rows in ascending alter order: the alters found in only one
        // of them are the differences.
        IncidentTieIterator from = rFrom.outTies(ego);
        IncidentTieIterator to = rTo.outTies(ego);
        // Rows 1, 4, 6 and 1, 5, 6: alter 1 is skipped, 4 comes from the first row, 5 from the
        // second, 6 is skipped. Once one row ends, the rest of the other are differences.
        while (from.valid() || to.valid())
        {
            int alter;
            if (!to.valid() || (from.valid() && from.actor() < to.actor()))
            {
                alter = from.actor();
                from.next();
            }
            else if (!from.valid() || to.actor() < from.actor())
            {
                alter = to.actor();
                to.next();
            }
            else
            {
                // The tie is in both rows, so both iterators must advance or the loop would not
                // end.
                from.next();
                to.next();
                continue;
            }
            if (!pData->structural(ego, alter, structuralObservation))
            {
                rSteps.push_back(new NetworkChange(pData, ego, alter, false));
            }
        }
    }
}

void appendBehaviorDifferences(BehaviorLongitudinalData* pData, const int* from,
    const int* to, int structuralObservation, std::vector<MiniStep*>& rSteps)
{
    for (int i = 0; i < pData->n(); i++)
    {
        if (pData->structural(structuralObservation, i))
        {
            continue;
        }
        const int difference = to[i] - from[i];
        // From 2 to 5 gives three steps of +1, from 4 to 3 one of -1; for equal values the unit is
        // -1 but the loop does not run.
        const int unit = difference > 0 ? 1 : -1;
        for (int k = std::abs(difference); k > 0; k--)
        {
            rSteps.push_back(new BehaviorChange(pData, i, unit));
        }
    }
}

} // namespace korva
