/*
 * Finds the ego's primary setting by a two-step walk and keeps it as one mark per actor plus a
 * count. Both are overwritten by each call of primaryProperties, so they describe the ego and
 * network handled last. initialize has to run first, since it allocates the marks for the bound
 * network's actors.
 */
#include "effects/setting/NetworkWithPrimaryEffect.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "network/OneModeNetwork.h"

namespace korva
{

namespace
{

const OneModeNetwork* oneModeNetwork(const Network* pNetwork)
{
    const OneModeNetwork* pOneMode = dynamic_cast<const OneModeNetwork*>(pNetwork);
    if (!pOneMode)
    {
        throw std::runtime_error("One-mode network expected in NetworkWithPrimaryEffect");
    }
    return pOneMode;
}

} // namespace

NetworkWithPrimaryEffect::NetworkWithPrimaryEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lmarkCount(0),
    lprimaryDegree(0)
{
}

void NetworkWithPrimaryEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    lmarkCount = oneModeNetwork(pNetwork())->n();
    lpMarks.reset(new unsigned char[lmarkCount]());
}

void NetworkWithPrimaryEffect::preprocessEgo(int ego)
{
    NetworkEffect::preprocessEgo(ego);
    primaryProperties(ego, pNetwork());
}

void NetworkWithPrimaryEffect::mark(int a)
{
    // An actor reached along several paths is counted once, which keeps the degree equal to the
    // number of marks.
    if (!lpMarks[a])
    {
        lpMarks[a] = 1;
        lprimaryDegree++;
    }
}

void NetworkWithPrimaryEffect::primaryProperties(int ego, const Network* pNetwork)
{
    const OneModeNetwork* pOneMode = oneModeNetwork(pNetwork);
    // The marks cover the actors of the bound network; another network
    // would be read past them.
    if (!lpMarks || pOneMode->n() != lmarkCount)
    {
        throw std::logic_error("NetworkWithPrimaryEffect: network of " +
            std::to_string(pOneMode->n()) + " actors where " + std::to_string(lmarkCount) +
            " were bound");
    }
    std::fill_n(lpMarks.get(), lmarkCount, 0);
    lprimaryDegree = 0;
    for (UnionNeighborIterator first = pOneMode->eitherTies(ego); first.valid(); first.next())
    {
        const int a = first.actor();
        mark(a);
        for (UnionNeighborIterator second = pOneMode->eitherTies(a); second.valid();
             second.next())
        {
            mark(second.actor());
        }
    }
    // The second step leads back to the ego from each neighbour, so it is marked unless it has no
    // ties. For ego 0 with ties 0->1 and 2->1 the walk marks 1, 0 and 2; taking the ego out leaves
    // a degree of 2.
    if (lpMarks[ego])
    {
        lpMarks[ego] = 0;
        lprimaryDegree--;
    }
}

} // namespace korva
