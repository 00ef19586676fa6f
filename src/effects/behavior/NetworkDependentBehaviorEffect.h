#ifndef KORVA_EFFECTS_NETWORKDEPENDENTBEHAVIOREFFECT_H
#define KORVA_EFFECTS_NETWORKDEPENDENTBEHAVIOREFFECT_H

#include <cstdlib>

#include "effects/behavior/ActorAggregates.h"
#include "effects/BehaviorEffect.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

class NetworkCache;
class OneModeNetwork;

// The base of the behaviour effects that weigh an actor's value against its
// neighbours in one network, the one the state holds under the first
// interaction name. Every preprocessEgo recomputes, for all actors at once,
// the sums of the neighbours' centred values and the counts of neighbours
// above, below and level with each actor (plain and weighted by the
// neighbours' in-degrees), so that the kinds find the ego's aggregates
// ready. The network's senders and receivers index the variable's actors.
class NetworkDependentBehaviorEffect : public BehaviorEffect
{
public:
    explicit NetworkDependentBehaviorEffect(const EffectInfo* pEffectInfo);
    // With useSecondState the two-state initialize binds the network of the
    // second state (the GMM forms).
    NetworkDependentBehaviorEffect(const EffectInfo* pEffectInfo, bool useSecondState);
    ~NetworkDependentBehaviorEffect() override;

    // Both forms throw std::logic_error "Network '<name>' expected." when
    // the state lacks the network, and refuse a network whose senders are
    // not the variable's actors or that has more receivers than the
    // variable has actors: the aggregates read the values of both.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache) override;
    void preprocessEgo(int ego) override;

    // Sum of the centred values of i's out-neighbours.
    double totalAlterValue(int i) const
    {
        return senderFigures(i).total;
    }

    // Sum of the centred values of receiver j's in-neighbours.
    double totalInAlterValue(int j) const;

    // Out-neighbours of i above, below and level with i's current value,
    // and the sums of their in-degrees.
    int numberAlterHigher(int i) const
    {
        return senderFigures(i).higher;
    }

    int numberAlterLower(int i) const
    {
        return senderFigures(i).lower;
    }

    int numberAlterEqual(int i) const
    {
        return senderFigures(i).equal;
    }

    int numberAlterHigherPop(int i) const
    {
        return senderFigures(i).higherPop;
    }

    int numberAlterLowerPop(int i) const
    {
        return senderFigures(i).lowerPop;
    }

    int numberAlterEqualPop(int i) const
    {
        return senderFigures(i).equalPop;
    }

    const Network* pNetwork() const
    {
        return lpNetwork;
    }

    // The cache of the bound network, with its configuration tables; null
    // until an initialize with a cache.
    NetworkCache* pNetworkCache() const
    {
        return lpNetworkCache;
    }

    bool useSecondState() const
    {
        return luseSecondState;
    }

protected:
    // The sums of f(j) over the out-neighbours j of sender i and over the
    // in-neighbours j of receiver i.
    template<class F>
    double sumOverOutNeighbors(int i, F f) const
    {
        double sum = 0;
        for (IncidentTieIterator iter = lpNetwork->outTies(i); iter.valid(); iter.next())
        {
            sum += f(iter.actor());
        }
        return sum;
    }

    template<class F>
    double sumOverInNeighbors(int i, F f) const
    {
        double sum = 0;
        for (IncidentTieIterator iter = lpNetwork->inTies(i); iter.valid(); iter.next())
        {
            sum += f(iter.actor());
        }
        return sum;
    }

    // The change of x_ego times the sum of x_j over the ego's out- (or in-)
    // neighbours from the start of the period (x + difference) to its end.
    double alterProductChange(int ego, const int* difference, const double* currentValues,
        bool inNeighbors) const;

    // How much nearer the actor comes to the neighbours that the iterator
    // walks when its current value v moves by the difference: the sum of
    // |w - v| - |v + difference - w| over their values w, each weighted by
    // the neighbour's in-degree with the popularity flag.
    template<class Iterator>
    int closenessChange(int actor, Iterator iter, int difference, bool popularity) const
    {
        const int v = value(actor);
        int sum = 0;
        for (; iter.valid(); iter.next())
        {
            const int w = value(iter.actor());
            const int change = std::abs(w - v) - std::abs(v + difference - w);
            sum += popularity ? change * lpNetwork->inDegree(iter.actor()) : change;
        }
        return sum;
    }

    // The sum of f(j) over the neighbours j that the iterator walks and
    // whose values are not missing at either end of the period, with their
    // number.
    template<class Iterator, class F>
    double sumOverPresent(Iterator iter, F f, int& count) const
    {
        double sum = 0;
        count = 0;
        for (; iter.valid(); iter.next())
        {
            if (!missingInPeriod(iter.actor()))
            {
                sum += f(iter.actor());
                count++;
            }
        }
        return sum;
    }

    // Whether actor j's value is missing at either end of the period.
    bool missingInPeriod(int j) const
    {
        return missing(period(), j) || missing(period() + 1, j);
    }

    // The bound network as a one-mode network; std::runtime_error "One-mode
    // network expected in " + className when it is not one.
    const OneModeNetwork* pOneModeNetwork(const char* className) const;

private:
    // The aggregates over a sender's out-neighbours, as of the values and
    // ties when first read after the ego's preprocessing.
    struct SenderFigures
    {
        double total = 0;
        int higher = 0;
        int lower = 0;
        int equal = 0;
        int higherPop = 0;
        int lowerPop = 0;
        int equalPop = 0;
    };

    void bindNetwork(const Network* pNetwork, Cache* pCache);
    const SenderFigures& senderFigures(int i) const;

    bool luseSecondState;
    const Network* lpNetwork;
    // Read by the const accessors, filled on demand.
    mutable ActorAggregates<SenderFigures> lsenderFigures;
    mutable ActorAggregates<double> lreceiverTotals;
    NetworkCache* lpNetworkCache;
};

} // namespace korva

#endif
