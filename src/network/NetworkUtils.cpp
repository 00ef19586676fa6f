#include "network/NetworkUtils.h"

#include <memory>

#include "network/CommonNeighborIterator.h"
#include "network/Network.h"
#include "network/TieIterator.h"

namespace korva
{

int commonActorCount(IncidentTieIterator first, IncidentTieIterator second)
{
    int count = 0;
    for (CommonNeighborIterator it(first, second); it.valid(); it.next())
    {
        count++;
    }
    return count;
}

Network* symmetricDifference(const Network* first, const Network* second)
{
    // Owned here until complete, so that a range error does not leak it.
    std::unique_ptr<Network> result(new Network(first->n(), first->m()));
    for (int i = 0; i < first->n(); i++)
    {
        IncidentTieIterator a = first->outTies(i);
        IncidentTieIterator b = second->outTies(i);
        while (a.valid() && b.valid())
        {
            int ja = a.actor();
            int jb = b.actor();
            if (ja < jb)
            {
                result->setTieValue(i, ja, 1);
                a.next();
            }
            else if (jb < ja)
            {
                result->setTieValue(i, jb, 1);
                b.next();
            }
            else
            {
                a.next();
                b.next();
            }
        }
        for (; a.valid(); a.next())
        {
            result->setTieValue(i, a.actor(), 1);
        }
        for (; b.valid(); b.next())
        {
            result->setTieValue(i, b.actor(), 1);
        }
    }
    return result.release();
}

// Both walks move past a tie before changing it, so they stay sound when the
// walked network is the changed one: only the entry behind the iterator can
// disappear.
void subtractNetwork(Network* network, const Network* other)
{
    TieIterator it = other->ties();
    while (it.valid())
    {
        int i = it.ego();
        int j = it.alter();
        it.next();
        network->setTieValue(i, j, 0);
    }
}

void replaceNetwork(Network* network, const Network* values, const Network* mask)
{
    TieIterator it = mask->ties();
    while (it.valid())
    {
        int i = it.ego();
        int j = it.alter();
        it.next();
        network->setTieValue(i, j, values->tieValue(i, j));
    }
}

std::vector<int>* primarySetting(const Network* network, int ego)
{
    // The checks of ego as sender, then as receiver, come before anything is
    // allocated.
    IncidentTieIterator out = network->outTies(ego);
    IncidentTieIterator in = network->inTies(ego);
    std::unique_ptr<std::vector<int>> result(new std::vector<int>());
    result->reserve(network->outDegree(ego) + network->inDegree(ego) + 1);
    bool egoAdded = false;
    // A merge of the two ascending rows, with ego put in its place.
    while (out.valid() || in.valid())
    {
        int next;
        if (out.valid() && in.valid())
        {
            int a = out.actor();
            int b = in.actor();
            next = a < b ? a : b;
            if (a == next)
            {
                out.next();
            }
            if (b == next)
            {
                in.next();
            }
        }
        else if (out.valid())
        {
            next = out.actor();
            out.next();
        }
        else
        {
            next = in.actor();
            in.next();
        }
        if (!egoAdded && ego <= next)
        {
            if (ego < next)
            {
                result->push_back(ego);
            }
            egoAdded = true;
        }
        result->push_back(next);
    }
    if (!egoAdded)
    {
        result->push_back(ego);
    }
    return result.release();
}

} // namespace korva
