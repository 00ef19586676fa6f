/*
 * Resolves a variable's name to its observed data and to the state's current values, for behavior
 * and continuous variables alike. One shared binding routine does the checks, and a small lookup
 * type per kind of data supplies the calls that differ. The pointers are kept, not copied
 * contents, so the data and state must outlive the binding.
 */
#include "effects/VariableBinding.h"

#include <stdexcept>

#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "model/State.h"

namespace korva
{

namespace
{

// Where each kind of variable is found.
template<class VariableData>
struct Lookup;

// Behavior values are integers and continuous ones doubles, so each lookup's value type must match
// the Value argument it is paired with.
template<>
struct Lookup<BehaviorLongitudinalData>
{
    static constexpr const char* kind = "behavior";

    static const BehaviorLongitudinalData* data(const Data* pData, const std::string& name)
    {
        return pData->pBehaviorData(name);
    }

    static const int* values(const State* pState, const std::string& name)
    {
        return pState->behaviorValues(name);
    }
};

template<>
struct Lookup<ContinuousLongitudinalData>
{
    static constexpr const char* kind = "continuous";

    static const ContinuousLongitudinalData* data(const Data* pData, const std::string& name)
    {
        return pData->pContinuousData(name);
    }

    static const double* values(const State* pState, const std::string& name)
    {
        return pState->continuousValues(name);
    }
};

} // namespace

template<class VariableData, class Value>
void VariableBinding<VariableData, Value>::bindVariable(const Data* pData,
    const State* pState, const std::string& name)
{
    lpData = Lookup<VariableData>::data(pData, name);
    if (!lpData)
    {
        throw std::logic_error("Data for behavior variable '" + name + "' expected.");
    }
    const Value* values = Lookup<VariableData>::values(pState, name);
    // Null values are accepted for a variable without actors, since there is no index to read.
    if (!values && lpData->n() > 0)
    {
        throw std::logic_error(std::string("Values of ") + Lookup<VariableData>::kind +
            " variable '" + name + "' expected.");
    }
    // Stored only after the check, so a first binding that fails leaves bound() false.
    lvalues = values;
}

// The member template is defined in this source file, so other files can link only to the pairs
// instantiated here. A new kind of variable needs its own lookup and a line here.
template void VariableBinding<BehaviorLongitudinalData, int>::bindVariable(const Data*,
    const State*, const std::string&);
template void VariableBinding<ContinuousLongitudinalData, double>::bindVariable(const Data*,
    const State*, const std::string&);

} // namespace korva
