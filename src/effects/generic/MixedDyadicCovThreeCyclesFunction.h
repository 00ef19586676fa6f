#ifndef KORVA_EFFECTS_GENERIC_MIXEDDYADICCOVTHREECYCLESFUNCTION_H
#define KORVA_EFFECTS_GENERIC_MIXEDDYADICCOVTHREECYCLESFUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/DyadicCovariateMixedNetworkAlterFunction.h"

namespace korva
{

// The sum over the alter's in-neighbours k in the second network, the ego
// left out, of e_k, the weights of the first-network partners h that the
// ego shares with k. A partner weighs 1, times the centred dyadic value of
// (ego, h) at parameters 1, 3, 4 and 6, times that of (k, h) at 2, 3, 5 and
// 6; e_k is taken in square roots at parameters from 4 to 6 (a negative sum
// has none). With average, divided by the total over all k of the weights
// (of the square roots of their sums), unless that is 0.
class MixedDyadicCovThreeCyclesFunction : public DyadicCovariateMixedNetworkAlterFunction
{
public:
    MixedDyadicCovThreeCyclesFunction(std::string firstNetworkName,
        std::string secondNetworkName, std::string dyadicCovariateName, double parameter,
        bool average);

    // std::logic_error "Two networks combined with different actor sets."
    // when the networks' sender counts differ, "Networks combined with
    // dyadic covariate of incorrect first dimension." ("second dimension.")
    // when the covariate's rows (columns) are not the first network's
    // senders (receivers).
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using DyadicCovariateMixedNetworkAlterFunction::initialize;
    void preprocessEgo(int ego) override;
    double value(int alter) const override;

private:
    // The weight of the partner h shared by the ego and k.
    double weight(int k, int h) const;

    bool lroot;
    bool lweightByEgo;
    bool laverage;
    bool lweightByPartner;
    std::vector<double> lweightSums;
    double lnormalizer;
};

} // namespace korva

#endif
