#ifndef KORVA_EFFECTS_GENERIC_MIXEDTWOSTEPFUNCTION_H
#define KORVA_EFFECTS_GENERIC_MIXEDTWOSTEPFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/MixedNetworkAlterFunction.h"
#include "model/tables/Direction.h"

namespace korva
{

class MixedTwoPathTable;
class SqrtTable;

// The number of actors h that the ego reaches by the first step in the first
// network and from which the alter is reached by the second step in the
// second network, read from the pair's shared table: its square root at a
// parameter within 0.001 of 2, whether there is one within 0.001 of 3. An
// either-direction first step follows reciprocated ties.
class MixedTwoStepFunction : public MixedNetworkAlterFunction, private IntAlterFunction
{
public:
    MixedTwoStepFunction(std::string firstNetworkName, std::string secondNetworkName,
        Direction firstDirection, Direction secondDirection, double parameter);
    MixedTwoStepFunction(std::string firstNetworkName, std::string secondNetworkName,
        Direction firstDirection, Direction secondDirection, double parameter,
        bool useSecondState);

    // Both forms choose the table anew: std::invalid_argument "MixedTwoStepFunction
    // expects different direction parameters" for a pair without one.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pOtherState, int period,
        Cache* pCache) override;
    double value(int alter) const override;
    // The count, not dichotomized; std::logic_error with square roots.
    int intValue(int alter) override;

private:
    void chooseTable();

    MixedTwoPathTable* lpTable;
    Direction lfirstDirection;
    Direction lsecondDirection;
    bool ldichotomize;
    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
