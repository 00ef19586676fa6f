#ifndef KORVA_EFFECTS_GENERIC_DOUBLEOUTACTFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DOUBLEOUTACTFUNCTION_H

#include <string>

#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

class SqrtTable;

// With r the number of actors to which the ego has ties in both networks,
// 0 where the ego has no tie to the alter in the second network, else r (its
// square root at a parameter of 2 or more); with change, what adding the
// tie to the alter in the first network adds to r^2 (r^1.5), or what it
// added when the tie is there.
class DoubleOutActFunction : public MixedNetworkAlterFunction
{
public:
    DoubleOutActFunction(std::string firstNetworkName, std::string secondNetworkName,
        double parameter, bool change);

    // std::logic_error "doubleOutAct cannot be used for two-mode networks
    // with different second modes." when the networks' receiver counts differ.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using MixedNetworkAlterFunction::initialize;
    double value(int alter) const override;

private:
    // a^1.5 through the table.
    double powerOneAndAHalf(int a) const;

    bool lroot;
    bool lchange;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
