#ifndef KORVA_EFFECTS_BEHAVIORVARIABLEBINDING_H
#define KORVA_EFFECTS_BEHAVIORVARIABLEBINDING_H

#include <string>

#include "data/BehaviorLongitudinalData.h"
#include "effects/VariableBinding.h"

namespace korva
{

// The binding of a discrete behaviour variable, which also holds the
// observed values at the start of the period.
class BehaviorVariableBinding : public VariableBinding<BehaviorLongitudinalData, int>
{
public:
    int initialValue(int i) const
    {
        return linitialValues[i];
    }

    // The observed overall mean, by which all values are centred.
    double overallCenterMean() const
    {
        return pVariableData()->overallMean();
    }

    double variance() const
    {
        return pVariableData()->variance();
    }

protected:
    BehaviorVariableBinding() : linitialValues(nullptr)
    {
    }

    ~BehaviorVariableBinding() = default;

    // As the base's bindVariable, with the values observed at the period.
    void bindVariable(const Data* pData, const State* pState, const std::string& name,
        int period);

private:
    const int* linitialValues;
};

} // namespace korva

#endif
