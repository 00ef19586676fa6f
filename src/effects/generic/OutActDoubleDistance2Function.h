#ifndef KORVA_EFFECTS_GENERIC_OUTACTDOUBLEDISTANCE2FUNCTION_H
#define KORVA_EFFECTS_GENERIC_OUTACTDOUBLEDISTANCE2FUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

class SqrtTable;

// The same for every alter: the sum over the actors k other than the ego of
// n_k (d_k - c), n_k the first-network partners the ego shares with k
// (sqrt(n_k) at a parameter of 2 or more), d_k k's in-degree (with
// in-degree) or out-degree in the second network and c its observed average
// there; with average, divided by the sum of n_k (of sqrt(n_k)). Computed
// once per ego.
class OutActDoubleDistance2Function : public MixedNetworkAlterFunction
{
public:
    OutActDoubleDistance2Function(std::string firstNetworkName, std::string secondNetworkName,
        double parameter, bool inDegree, bool average);

    // std::logic_error "Network data for " + name + " expected." without
    // observed data of the second network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using MixedNetworkAlterFunction::initialize;
    void preprocessEgo(int ego) override;
    double value(int alter) const override;

private:
    // What one more shared partner adds to n_k (to sqrt(n_k)) at count n.
    double increase(int n) const;

    bool lroot;
    bool linDegree;
    bool laverage;
    double lcentre;
    std::string lsecondNetworkName;
    SqrtTable* lpSqrtTable;
    std::vector<int> lpairCounts;
    double legoValue;
};

} // namespace korva

#endif
