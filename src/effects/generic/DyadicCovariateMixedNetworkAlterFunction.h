#ifndef KORVA_EFFECTS_GENERIC_DYADICCOVARIATEMIXEDNETWORKALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DYADICCOVARIATEMIXEDNETWORKALTERFUNCTION_H

#include <string>

#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

class ChangingDyadicCovariate;
class ConstantDyadicCovariate;

// A two-network alter function that also reads a dyadic covariate, constant
// or changing, found by name at every four-argument initialize.
class DyadicCovariateMixedNetworkAlterFunction : public MixedNetworkAlterFunction
{
public:
    DyadicCovariateMixedNetworkAlterFunction(std::string firstNetworkName,
        std::string secondNetworkName, std::string dyadicCovariateName);

    // std::logic_error "Dyadic covariate variable '" + name + "' expected."
    // when the data has no dyadic covariate of the name.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using MixedNetworkAlterFunction::initialize;

    // The pair's value at the period less the covariate's mean; a pair
    // without a stored value gives minus the mean. The constant covariate
    // wins over a changing one of the same name.
    double dyadicValue(int i, int j) const;
    bool missing(int i, int j) const;

    int dyCov_n() const
    {
        return ldyCovN;
    }

    int dyCov_m() const
    {
        return ldyCovM;
    }

    int firstNet_n() const
    {
        return lfirstNetN;
    }

    int firstNet_m() const
    {
        return lfirstNetM;
    }

    int secondNet_n() const
    {
        return lsecondNetN;
    }

    int secondNet_m() const
    {
        return lsecondNetM;
    }

private:
    std::string ldyadicCovariateName;
    int lperiod;
    int ldyCovN;
    int ldyCovM;
    int lfirstNetN;
    int lfirstNetM;
    int lsecondNetN;
    int lsecondNetM;
    const ConstantDyadicCovariate* lpConstantCovariate;
    const ChangingDyadicCovariate* lpChangingCovariate;
};

} // namespace korva

#endif
