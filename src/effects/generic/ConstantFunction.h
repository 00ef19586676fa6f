#ifndef KORVA_EFFECTS_GENERIC_CONSTANTFUNCTION_H
#define KORVA_EFFECTS_GENERIC_CONSTANTFUNCTION_H

#include <string>

#include "effects/generic/AlterFunction.h"

namespace korva
{

// What a constant function's value is.
enum ConstantType
{
    FIXED_VALUE = 0,
    AVERAGE_IN_DEGREE = 1,
    AVERAGE_OUT_DEGREE = 2,
    AVERAGE_RECIPROCAL_DEGREE = 3
};

// The same value for every ego and alter: a given number, or an average
// degree of the observed data of a network variable (over all observations,
// so it does not change between periods), optionally transformed.
class ConstantFunction : public AlterFunction
{
public:
    explicit ConstantFunction(double value);
    ConstantFunction(std::string networkName, ConstantType type);
    ~ConstantFunction() override;

    // Reads the average, when the type is one, and transforms the average
    // read; std::logic_error "Network data for " + name + " expected." when
    // the data lacks the variable.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using AlterFunction::initialize;
    double value(int alter) const override;

    // The transform applied to the average at every initialize.
    void pFunction(double (*transform)(double));

    bool networkConstant() const;

private:
    double lvalue;
    ConstantType ltype;
    std::string lnetworkName;
    double (*lpTransform)(double);
};

} // namespace korva

#endif
