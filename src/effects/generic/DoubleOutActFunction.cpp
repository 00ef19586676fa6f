/*
 * Counts the receivers the ego is tied to in both networks and turns that count into a
 * contribution, or into the change made by one tie of the first network.
 */
#include "effects/generic/DoubleOutActFunction.h"

#include <stdexcept>
#include <utility>

#include "utils/SqrtTable.h"

namespace korva
{

DoubleOutActFunction::DoubleOutActFunction(std::string firstNetworkName,
    std::string secondNetworkName, double parameter, bool change) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), std::move(secondNetworkName)),
    lroot(parameter >= 2),
    lchange(change),
    lpSqrtTable(SqrtTable::instance())
{
}

void DoubleOutActFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    // Ties of the two networks are matched by receiver number, which needs equal receiver counts.
    if (pFirstNetwork()->m() != pSecondNetwork()->m())
    {
        throw std::logic_error(
            "doubleOutAct cannot be used for two-mode networks with different second modes.");
    }
}

double DoubleOutActFunction::value(int alter) const
{
    if (!secondOutTieExists(alter))
    {
        return 0;
    }
    const int ego = this->ego();
    int r = 0;
    for (CommonNeighborIterator iter(pFirstNetwork()->outTies(ego),
             pSecondNetwork()->outTies(ego));
         iter.valid(); iter.next())
    {
        r++;
    }
    if (!lchange)
    {
        return lroot ? lpSqrtTable->sqrt(r) : r;
    }
    const bool present = firstOutTieExists(alter);
    if (!lroot)
    {
        // The alter is already tied in the second network, so toggling its first tie moves r by
        // exactly 1. With r = 3, a present tie gives 9 - 4 = 5 and an absent one 16 - 9 = 7.
        return present ? 2 * r - 1 : 2 * r + 1;
    }
    return present ? powerOneAndAHalf(r) - powerOneAndAHalf(r - 1) :
                     powerOneAndAHalf(r + 1) - powerOneAndAHalf(r);
}

double DoubleOutActFunction::powerOneAndAHalf(int a) const
{
    return a * lpSqrtTable->sqrt(a);
}

} // namespace korva
