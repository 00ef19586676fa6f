#ifndef KORVA_EFFECTS_GENERIC_MIXEDTHREEPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_MIXEDTHREEPATHFUNCTION_H

#include <string>

#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

// The sum over the alter's in-neighbours (with alter in-ties) or
// out-neighbours h in the first network, the ego left out, of h's in-degree
// (with in-degree) or out-degree in the second network: in square roots at
// a parameter of exactly 2 or 4, less the observed average of the degree in
// the second network's data (its square root likewise) at 3 or more; with
// average, divided by the number of such h.
class MixedThreePathFunction : public MixedNetworkAlterFunction
{
public:
    MixedThreePathFunction(std::string firstNetworkName, std::string secondNetworkName,
        double parameter, bool alterInTies, bool inDegree, bool average);

    // std::logic_error "Network data for " + name + " expected." without
    // observed data of the second network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using MixedNetworkAlterFunction::initialize;
    double value(int alter) const override;

private:
    bool lroot;
    bool lcentred;
    bool lalterInTies;
    bool linDegree;
    bool laverage;
    double lcentre;
    std::string lsecondNetworkName;
};

} // namespace korva

#endif
