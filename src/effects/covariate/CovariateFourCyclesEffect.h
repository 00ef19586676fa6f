#ifndef KORVA_EFFECTS_COVARIATEFOURCYCLESEFFECT_H
#define KORVA_EFFECTS_COVARIATEFOURCYCLESEFFECT_H

#include <vector>

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

class SqrtTable;

// Four-cycles e -> c <- d -> j <- e in which two actors share a value: the
// two senders e and d, or with equalReceivers the two receivers c and j.
// Counted from the three-paths e -> c <- d -> j that the tie e -> j would
// close; with internal parameter 2 the change of the square root of the
// ego's cycle count. The two kinds differ only in which pair is compared.
class CovariateFourCyclesEffect : public CovariateDependentNetworkEffect
{
public:
    using CovariateDependentNetworkEffect::initialize;
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pNetwork) override;

    // counts[j] = the number of qualifying three-paths i -> c <- d -> j;
    // with excludeMissing, paths through actors with missing values are
    // left out.
    void countThreePaths(int i, const Network* pNetwork, std::vector<int>& counts,
        bool excludeMissing) const;

protected:
    // std::invalid_argument "<className>: Parameter value 1 or 2 expected"
    // unless the internal parameter is 1 or 2.
    CovariateFourCyclesEffect(const EffectInfo* pEffectInfo, bool equalReceivers,
        const char* className);

private:
    bool lequalReceivers;
    bool ltwoMode;
    std::vector<int> lcounts;
    bool lroot;
    SqrtTable* lpSqrtTable;
    int legoTotal;
};

} // namespace korva

#endif
