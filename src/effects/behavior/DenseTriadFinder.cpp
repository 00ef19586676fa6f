/*
 * Labels the actors around one ego by scanning its in-ties and then its out-ties; reset must have
 * sized the label array first.
 */
#include "effects/behavior/DenseTriadFinder.h"

#include <climits>
#include <stdexcept>

namespace korva
{

DenseTriadFinder::DenseTriadFinder(int triadType) :
    ltriadType(triadType),
    lbase(0)
{
    if (triadType != 5 && triadType != 6)
    {
        throw std::invalid_argument("Parameter value 5 or 6 expected.");
    }
}

void DenseTriadFinder::reset(int n)
{
    lmarks.assign(n, 0);
    lbase = 0;
}

void DenseTriadFinder::mark(const OneModeNetwork& rNetwork, int ego)
{
    // Long runs would carry the base past the int range: start afresh
    // before that.
    if (lbase > INT_MAX - 4)
    {
        reset(static_cast<int>(lmarks.size()));
    }
    lbase += 2;
    for (IncidentTieIterator iter = rNetwork.inTies(ego); iter.valid(); iter.next())
    {
        lmarks[iter.actor()] = lbase + 1;
    }
    for (IncidentTieIterator iter = rNetwork.outTies(ego); iter.valid(); iter.next())
    {
        int& rMark = lmarks[iter.actor()];
        // Marks left by the previous ego reach at most the new base, so they read as untied. With
        // base 4, an in-tie leaves 5 and a matching out-tie raises it to 6.
        rMark = rMark > lbase ? rMark + 1 : lbase + 1;
    }
}

} // namespace korva
