#ifndef KORVA_EFFECTS_GENERIC_MIXEDTHREECYCLESFUNCTION_H
#define KORVA_EFFECTS_GENERIC_MIXEDTHREECYCLESFUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

class EgocentricConfigurationTable;
class SqrtTable;

// The sum over the alter's in-neighbours k in the second network, the ego
// left out, of n_k, the first-network partners the ego shares with k: in
// square roots at a parameter of exactly 2 or 4, and at 3 or more less the
// number expected from the first network's observed in-degrees. With
// average, divided by the sum of n_k (of sqrt(n_k)) over all k.
class MixedThreeCyclesFunction : public MixedNetworkAlterFunction
{
public:
    // std::logic_error "sharedTo_Av can only have parameters 1 or 2" for
    // average with a parameter of 3 or more.
    MixedThreeCyclesFunction(std::string firstNetworkName, std::string secondNetworkName,
        double parameter, bool average);

    // std::logic_error "Network data for " + name + " expected." without
    // observed data of the first network, and "Two networks combined with
    // different actor sets." when the networks' sender counts differ: the
    // second network's senders index the first network's table.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using MixedNetworkAlterFunction::initialize;
    void preprocessEgo(int ego) override;
    double value(int alter) const override;

private:
    bool lroot;
    bool lcentred;
    bool laverage;
    double lcentre;
    EgocentricConfigurationTable* lpInStarTable;
    SqrtTable* lpSqrtTable;
    std::vector<int> lcounts;
    double lnormalizer;
};

} // namespace korva

#endif
