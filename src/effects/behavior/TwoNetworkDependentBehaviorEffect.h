#ifndef KORVA_EFFECTS_TWONETWORKDEPENDENTBEHAVIOREFFECT_H
#define KORVA_EFFECTS_TWONETWORKDEPENDENTBEHAVIOREFFECT_H


#include "effects/behavior/ActorAggregates.h"
#include "effects/BehaviorEffect.h"

namespace korva
{

class Network;

// The base of the behaviour effects that read two networks of the
// variable's actors: the first under the description's first interaction
// name, the second under its second one. Every preprocessEgo recomputes,
// for all actors at once, the sums of the neighbours' centred values in the
// first network. The two-state initialize is the interface's: it binds the
// networks of the first state.
class TwoNetworkDependentBehaviorEffect : public BehaviorEffect
{
public:
    explicit TwoNetworkDependentBehaviorEffect(const EffectInfo* pEffectInfo);
    ~TwoNetworkDependentBehaviorEffect() override;

    // std::logic_error "Network '<name>' expected." when the state lacks
    // either network (the first one's name when both are missing), and
    // refuses networks that do not connect the variable's actors or not the
    // same actors as each other: the kinds read the second network at the
    // pairs the first one yields.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using BehaviorEffect::initialize;
    void preprocessEgo(int ego) override;

    // Sum of the centred values of i's out-neighbours in the first network.
    double firstTotalAlterValue(int i) const;

    // Sum of the centred values of receiver j's in-neighbours in the first
    // network.
    double firstTotalInAlterValue(int j) const;

protected:
    const Network* pFirstNetwork() const
    {
        return lpFirstNetwork;
    }

    const Network* pSecondNetwork() const
    {
        return lpSecondNetwork;
    }

    // Whether the second network has a tie from i to j, from j to i, or
    // both, for a direction of 0, 1 or 2.
    bool secondTie(int i, int j, int direction) const;

private:
    const Network* lpFirstNetwork;
    const Network* lpSecondNetwork;
    // Read by the const accessors, filled on demand after each ego's
    // preprocessing.
    mutable ActorAggregates<double> lfirstTotalAlterValues;
    mutable ActorAggregates<double> lfirstTotalInAlterValues;
};

} // namespace korva

#endif
