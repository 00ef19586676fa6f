#ifndef KORVA_EFFECTS_GENERIC_GENERICNETWORKEFFECT_H
#define KORVA_EFFECTS_GENERIC_GENERICNETWORKEFFECT_H

#include <memory>
#include <string>

#include "effects/NetworkEffect.h"

namespace korva
{

class AlterFunction;

// A network effect composed from alter functions: the contribution of the
// tie ego -> j is the effect function's value at j, and the statistic sums
// the statistic function's values over the ties of the network. Built with
// one function, that function serves as both.
class GenericNetworkEffect : public NetworkEffect
{
public:
    // The effect owns the functions from here on, even when it throws
    // std::invalid_argument for a null one.
    GenericNetworkEffect(const EffectInfo* pEffectInfo, AlterFunction* pFunction);
    GenericNetworkEffect(const EffectInfo* pEffectInfo, AlterFunction* pEffectFunction,
        AlterFunction* pStatisticFunction);
    ~GenericNetworkEffect() override;

    // The effect binds itself, then the functions: both forms bind every
    // function to the first state, and the second form then lets the
    // functions that read the other state rebind to it.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pOtherState, int period,
        Cache* pCache) override;

    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    // From the function's counts and weights where it has them.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;

    // Functions index the network stored under this name by the effect's
    // senders and receivers; initialize then refuses such a network of other
    // dimensions with std::logic_error, rather than let them read out of
    // range. A state that lacks the network is left to the functions.
    void requireMatchingNetwork(std::string name);

private:
    void checkMatchingNetwork(const State* pState) const;

    std::unique_ptr<AlterFunction> lpEffectFunction;
    // Null when the effect function serves as statistic function.
    std::unique_ptr<AlterFunction> lpOwnStatisticFunction;
    AlterFunction* lpStatisticFunction;
    std::string lmatchingNetworkName;
};

} // namespace korva

#endif
