#ifndef KORVA_EFFECTS_GENERIC_DEGREEDISTANCE2FUNCTION_H
#define KORVA_EFFECTS_GENERIC_DEGREEDISTANCE2FUNCTION_H

#include <string>

#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

class SqrtTable;

// The centred degrees of the ego's neighbours, for every alter: over the
// ego's in-neighbours (firstIn) or out-neighbours, the sum (or with average
// the mean) of their in-degrees (degreeIn) or out-degrees less the observed
// average degree of that kind; square roots of both for a parameter of 2 or
// more. 0 for an ego without such neighbours.
class DegreeDistance2Function : public NetworkAlterFunction
{
public:
    DegreeDistance2Function(std::string name, double parameter, bool firstIn, bool degreeIn,
        bool average);

    // Reads the centre; std::logic_error "Network data for " + name +
    // " expected." when the data lacks the variable.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using NetworkAlterFunction::initialize;
    double value(int alter) const override;

private:
    bool lroot;
    bool lfirstIn;
    bool ldegreeIn;
    bool laverage;
    double lcentre;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
