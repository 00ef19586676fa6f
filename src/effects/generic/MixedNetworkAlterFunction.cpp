/*
 * Looks up two networks by name in a state and keeps pointers to them and to their caches, which
 * subclasses use for their sums over ties. Both initialize overloads end in bind, and it has to
 * run before any method that reads a network or a cache, because the constructors leave those
 * pointers null. The observed averages are taken from the data object instead, so they don't
 * depend on bind.
 */
#include "effects/generic/MixedNetworkAlterFunction.h"

#include <stdexcept>
#include <utility>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "utils/SqrtTable.h"

namespace korva
{

namespace
{

const Network* requireNetwork(const State* pState, const std::string& name)
{
    // A null state is handled like a state without the network: both end in the error below.
    const Network* pNetwork = pState ? pState->pNetwork(name) : nullptr;
    if (!pNetwork)
    {
        throw std::logic_error("Network '" + name + "' expected.");
    }
    return pNetwork;
}

} // namespace

MixedNetworkAlterFunction::MixedNetworkAlterFunction(std::string firstNetworkName,
    std::string secondNetworkName) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), std::move(secondNetworkName), false)
{
}

MixedNetworkAlterFunction::MixedNetworkAlterFunction(std::string firstNetworkName,
    std::string secondNetworkName, bool useSecondState) :
    lfirstNetworkName(std::move(firstNetworkName)),
    lsecondNetworkName(std::move(secondNetworkName)),
    lpFirstNetwork(nullptr),
    lpSecondNetwork(nullptr),
    lpTwoNetworkCache(nullptr),
    lpFirstNetworkCache(nullptr),
    luseSecondState(useSecondState)
{
}

void MixedNetworkAlterFunction::initialize(const Data*, State* pState, int, Cache* pCache)
{
    bind(pState, pCache);
}

void MixedNetworkAlterFunction::initialize(const Data*, State* pState, State* pOtherState, int,
    Cache* pCache)
{
    bind(luseSecondState ? pOtherState : pState, pCache);
}

double MixedNetworkAlterFunction::centredSecondDegrees(IncidentTieIterator ties, int skipped,
    bool root, bool inDegree, double centre, bool average) const
{
    SqrtTable* pSqrtTable = SqrtTable::instance();
    double sum = 0;
    int count = 0;
    for (; ties.valid(); ties.next())
    {
        // The skipped actor is passed over before the count is raised, so it affects neither the
        // sum nor the divisor.
        if (ties.actor() == skipped)
        {
            continue;
        }
        const int d = degree(*lpSecondNetwork, ties.actor(), inDegree);
        // The centre is subtracted once per actor. With root and a centre of 2, degrees 4 and 9
        // add 0 and 1, which makes 1, or 0.5 as an average.
        sum += (root ? pSqrtTable->sqrt(d) : d) - centre;
        count++;
    }
    // When no actor was counted the sum is still 0 and is returned undivided, which avoids 0/0.
    if (average && count > 0)
    {
        return sum / count;
    }
    return sum;
}

const NetworkLongitudinalData* MixedNetworkAlterFunction::requireNetworkData(
    const Data* pData, const std::string& name)
{
    const NetworkLongitudinalData* pNetworkData = pData ? pData->pNetworkData(name) : nullptr;
    if (!pNetworkData)
    {
        throw std::logic_error("Network data for " + name + " expected.");
    }
    return pNetworkData;
}

double MixedNetworkAlterFunction::observedAverageDegree(const Data* pData,
    const std::string& name, bool inDegree)
{
    const NetworkLongitudinalData* pNetworkData = requireNetworkData(pData, name);
    return inDegree ? pNetworkData->averageInDegree() : pNetworkData->averageOutDegree();
}

void MixedNetworkAlterFunction::bind(const State* pState, Cache* pCache)
{
    // Both lookups come before the first assignment, so a missing network throws while the earlier
    // pointers are still intact.
    const Network* pFirst = requireNetwork(pState, lfirstNetworkName);
    const Network* pSecond = requireNetwork(pState, lsecondNetworkName);
    lpFirstNetwork = pFirst;
    lpSecondNetwork = pSecond;
    lpTwoNetworkCache = pCache->pTwoNetworkCache(pFirst, pSecond);
    lpFirstNetworkCache = pCache->pNetworkCache(pFirst);
}

} // namespace korva
