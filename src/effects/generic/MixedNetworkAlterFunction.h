#ifndef KORVA_EFFECTS_GENERIC_MIXEDNETWORKALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_MIXEDNETWORKALTERFUNCTION_H

#include <string>

#include "effects/generic/AlterFunction.h"
#include "model/tables/TwoNetworkCache.h"
#include "network/CommonNeighborIterator.h"
#include "network/Network.h"

namespace korva
{

class NetworkCache;
class NetworkLongitudinalData;

// An alter function of two networks found by name, a first and a second,
// each of which may be the effect's own network or any other. It reads the
// ego's ties and the mixed two-step counts from the cache of the ordered
// pair (first, second). With the second-state flag the five-argument
// initialize takes both networks from the other state.
class MixedNetworkAlterFunction : public AlterFunction
{
public:
    MixedNetworkAlterFunction(std::string firstNetworkName, std::string secondNetworkName);
    MixedNetworkAlterFunction(std::string firstNetworkName, std::string secondNetworkName,
        bool useSecondState);

    // std::logic_error "Network '" + name + "' expected." when the state
    // lacks either network, the first one named first.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pOtherState, int period,
        Cache* pCache) override;

    // Whether the ego's tie to the alter has a value above 0 in the first
    // (second) network.
    bool firstOutTieExists(int alter) const
    {
        return lpTwoNetworkCache->firstOutTieValue(alter) > 0;
    }

    bool secondOutTieExists(int alter) const
    {
        return lpTwoNetworkCache->secondOutTieValue(alter) > 0;
    }

    // The actors h with i -> h and j -> h in the first network, ascending.
    CommonNeighborIterator firstNetworkInStars(int i, int j) const
    {
        IncidentTieIterator first = lpFirstNetwork->outTies(i);
        return CommonNeighborIterator(first, lpFirstNetwork->outTies(j));
    }

protected:
    // The sum of weight(h) over the actors h with second: ego -> h and
    // first: h -> alter, the second step read as a tie value above 0.
    template<class Weight>
    double sumOverSecondFirstPaths(int alter, Weight weight) const;

    // Calls visit(k, h) for every h with first: ego -> h and every k other
    // than the ego with first: k -> h: k's first-network partners shared
    // with the ego, each once per partner.
    template<class Visit>
    void forEachSharedPartner(Visit visit) const;

    // The sum over the actors h of the ties, the skipped one left out, of
    // h's in-degree (inDegree) or out-degree in the second network, in
    // square roots with root, less the centre; with average divided by the
    // number of such h when there is one.
    double centredSecondDegrees(IncidentTieIterator ties, int skipped, bool root,
        bool inDegree, double centre, bool average) const;

    // The sum of term(k) over the senders k of ties to the alter in the
    // second network, the ego left out.
    template<class Term>
    double sumOverSecondInNeighbors(int alter, Term term) const;

    // The observed data of the network variable of the name;
    // std::logic_error "Network data for " + name + " expected." without.
    static const NetworkLongitudinalData* requireNetworkData(const Data* pData,
        const std::string& name);

    // The observed average in-degree (inDegree) or out-degree of the
    // network variable of the name, with the error of requireNetworkData.
    static double observedAverageDegree(const Data* pData, const std::string& name,
        bool inDegree);

    // The in-degree (inDegree) or out-degree of the actor.
    static int degree(const Network& network, int actor, bool inDegree)
    {
        return inDegree ? network.inDegree(actor) : network.outDegree(actor);
    }

    const std::string& firstNetworkName() const
    {
        return lfirstNetworkName;
    }

    const std::string& secondNetworkName() const
    {
        return lsecondNetworkName;
    }

    const Network* pFirstNetwork() const
    {
        return lpFirstNetwork;
    }

    const Network* pSecondNetwork() const
    {
        return lpSecondNetwork;
    }

    TwoNetworkCache* pTwoNetworkCache() const
    {
        return lpTwoNetworkCache;
    }

    NetworkCache* pFirstNetworkCache() const
    {
        return lpFirstNetworkCache;
    }

private:
    void bind(const State* pState, Cache* pCache);

    std::string lfirstNetworkName;
    std::string lsecondNetworkName;
    const Network* lpFirstNetwork;
    const Network* lpSecondNetwork;
    TwoNetworkCache* lpTwoNetworkCache;
    NetworkCache* lpFirstNetworkCache;
    bool luseSecondState;
};

template<class Weight>
double MixedNetworkAlterFunction::sumOverSecondFirstPaths(int alter, Weight weight) const
{
    double sum = 0;
    for (IncidentTieIterator iter = lpSecondNetwork->outTies(ego()); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        if (lpFirstNetwork->tieValue(h, alter) > 0)
        {
            sum += weight(h);
        }
    }
    return sum;
}

template<class Term>
double MixedNetworkAlterFunction::sumOverSecondInNeighbors(int alter, Term term) const
{
    const int ego = this->ego();
    double sum = 0;
    for (IncidentTieIterator iter = lpSecondNetwork->inTies(alter); iter.valid(); iter.next())
    {
        if (iter.actor() != ego)
        {
            sum += term(iter.actor());
        }
    }
    return sum;
}

template<class Visit>
void MixedNetworkAlterFunction::forEachSharedPartner(Visit visit) const
{
    const int ego = this->ego();
    const Network& first = *lpFirstNetwork;
    for (IncidentTieIterator iter = first.outTies(ego); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        for (IncidentTieIterator partners = first.inTies(h); partners.valid(); partners.next())
        {
            if (partners.actor() != ego)
            {
                visit(partners.actor(), h);
            }
        }
    }
}

} // namespace korva

#endif
