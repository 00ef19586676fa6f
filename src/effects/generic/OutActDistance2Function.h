#ifndef KORVA_EFFECTS_GENERIC_OUTACTDISTANCE2FUNCTION_H
#define KORVA_EFFECTS_GENERIC_OUTACTDISTANCE2FUNCTION_H

#include <string>

#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

// The same for every alter: the sum over the ego's out-neighbours (with
// first in-ties, in-neighbours) h in the first network of h's in-degree
// (with in-degree) or out-degree in the second, less the observed average of
// that degree in the second network's data; square roots of both at a
// parameter of 2 or more; with average, divided by the number of such h.
class OutActDistance2Function : public MixedNetworkAlterFunction
{
public:
    OutActDistance2Function(std::string firstNetworkName, std::string secondNetworkName,
        double parameter, bool firstInTies, bool inDegree, bool average);

    // std::logic_error "Network data for " + name + " expected." without
    // observed data of the second network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using MixedNetworkAlterFunction::initialize;
    double value(int alter) const override;

private:
    bool lroot;
    bool lfirstInTies;
    bool linDegree;
    bool laverage;
    double lcentre;
    std::string lsecondNetworkName;
};

} // namespace korva

#endif
