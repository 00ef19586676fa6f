#ifndef KORVA_EFFECTS_GENERIC_DOUBLECOVARIATEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DOUBLECOVARIATEFUNCTION_H

#include <string>

#include "effects/ActorAttribute.h"
#include "effects/generic/AlterFunction.h"

namespace korva
{

// An alter function of two actor attributes, each a constant or changing
// covariate or the current values of a behaviour variable, found by name:
// typically the first read at the ego and the second at the alter. Values
// are read as stored, behaviour values not centred.
class DoubleCovariateFunction : public AlterFunction
{
public:
    DoubleCovariateFunction(std::string firstName, std::string secondName);

    // std::logic_error "Covariate or dependent behavior variable '" + name +
    // "' expected for first variable." (or "... for second variable.") for
    // a name that is neither, the first name first.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using AlterFunction::initialize;

    double firstCovariateValue(int i) const
    {
        return lfirst.rawValue(i);
    }

    double secondCovariateValue(int i) const
    {
        return lsecond.rawValue(i);
    }

    int firstCovariateIntValue(int i) const
    {
        return roundToInt(lfirst.rawValue(i));
    }

    int secondCovariateIntValue(int i) const
    {
        return roundToInt(lsecond.rawValue(i));
    }

    bool firstMissing(int i) const
    {
        return lfirst.missing(i);
    }

    bool secondMissing(int i) const
    {
        return lsecond.missing(i);
    }

    int firstCovariateN() const
    {
        return lfirst.n();
    }

    int secondCovariateN() const
    {
        return lsecond.n();
    }

    double firstCovariateMinimum() const
    {
        return lfirst.minimum();
    }

    double firstCovariateMaximum() const
    {
        return lfirst.maximum();
    }

    double secondCovariateMinimum() const
    {
        return lsecond.minimum();
    }

    double secondCovariateMaximum() const
    {
        return lsecond.maximum();
    }

protected:
    int period() const
    {
        return lperiod;
    }

private:
    ActorAttribute lfirst;
    ActorAttribute lsecond;
    int lperiod;
};

} // namespace korva

#endif
