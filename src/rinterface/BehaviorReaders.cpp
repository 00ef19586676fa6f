// The routines Behavior and Continuous and their readers.
#include "rinterface/BehaviorReaders.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "rinterface/GroupRoutines.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"
#include "rinterface/ReaderSupport.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

namespace korva
{

namespace
{

// What differs between the two kinds of behaviour variables.
struct DiscreteKind
{
    // The members from here to create() are what setupVariable() and setupVariableGroup() expect
    // of a Kind, so another kind has to offer the same names.
    typedef BehaviorLongitudinalData VariableData;
    static constexpr SEXPTYPE valueType = INTSXP;
    static constexpr const char* routine = "Behavior";
    static constexpr const char* wrongObservations = "wrong number of observations in Behavior";

    static bool isNumber(SEXP values, R_xlen_t i)
    {
        // NA_INTEGER is the smallest int, so an NA that got through would pass for a very low
        // value.
        return INTEGER(values)[i] != NA_INTEGER;
    }

    static int value(SEXP values, R_xlen_t i)
    {
        return INTEGER(values)[i];
    }

    // The range and the distances between observations are counted in int:
    // n actors that each move across the whole range must stay within it.
    static void checkValues(SEXP values, int n, const std::string& what)
    {
        const R_xlen_t size = XLENGTH(values);
        if (size == 0)
        {
            // Without values minmax_element returns the end pointers, which must not be
            // dereferenced.
            return;
        }
        const int* pValues = INTEGER(values);
        const auto bounds = std::minmax_element(pValues, pValues + size);
        // Widened before the subtraction, since the difference of two ints may not fit in int:
        // from -2000000000 to 2000000000 it is 4000000000. The product with n still fits in long
        // long.
        const long long range = static_cast<long long>(*bounds.second) - *bounds.first;
        const long long limit = std::numeric_limits<int>::max();
        // With 3000 actors, values from 0 to 1000000 give 3000000000, above the limit of
        // 2147483647, and are refused; values from 1 to 5 give 12000 and pass.
        if (range * n > limit)
        {
            inputError(what, "they run from " + std::to_string(*bounds.first) + " to " +
                std::to_string(*bounds.second) + ", so the " + std::to_string(n) +
                " actors could change by " + std::to_string(range * n) +
                " in a period, more than " + std::to_string(limit));
        }
    }

    static VariableData* create(Data* pData, const std::string& name, const ActorSet* pSet)
    {
        return pData->createBehaviorData(name, pSet);
    }
};

// The same interface over double values. Only finiteness is checked here; there is no limit on the
// range times the number of actors.
struct ContinuousKind
{
    typedef ContinuousLongitudinalData VariableData;
    static constexpr SEXPTYPE valueType = REALSXP;
    static constexpr const char* routine = "Continuous";
    static constexpr const char* wrongObservations =
        "wrong number of observations in Continuous";

    // A NaN value is as unusable as NA: it would spoil the range.
    static bool isNumber(SEXP values, R_xlen_t i)
    {
        return !ISNAN(REAL(values)[i]);
    }

    // So would an infinite one.
    static void checkValues(SEXP values, int n, const std::string& what)
    {
        const double* pValues = REAL(values);
        for (R_xlen_t i = 0; i < XLENGTH(values); i++)
        {
            checkFinite(pValues[i], what, matrixPosition(i, n, "actor", "observation"));
        }
    }

    static double value(SEXP values, R_xlen_t i)
    {
        return REAL(values)[i];
    }

    static VariableData* create(Data* pData, const std::string& name, const ActorSet* pSet)
    {
        return pData->createContinuousData(name, pSet);
    }
};

// The list of the value matrix and the missing flags.
SEXP variableList(SEXP variable, const std::string& what)
{
    checkedList(variable, what);
    // Further elements are tolerated, as only the first two are read.
    if (XLENGTH(variable) < 2)
    {
        inputError(what, "expected a list of the values and the missing flags, found " +
            std::to_string(XLENGTH(variable)) + " element(s)");
    }
    return variable;
}

// The checks build on one another: the shapes come before any indexing by n, and attributes are
// read into locals so that a bad one is found before the first store. Kind supplies the R type,
// the access to a value and its own checks.
template<class Kind>
void setupVariable(SEXP variable, typename Kind::VariableData* pVariableData)
{
    const std::string what =
        std::string(Kind::routine) + ": variable '" + pVariableData->name() + "'";
    // Repeats the check made in setupVariableGroup(), because setupBehavior() and
    // setupContinuous() come here directly.
    variableList(variable, what);
    SEXP values = VECTOR_ELT(variable, 0);
    SEXP missing = VECTOR_ELT(variable, 1);
    const int observations = pVariableData->observationCount();
    const int n = pVariableData->n();

    const MatrixShape shape = matrixShape(values, Kind::valueType, what + ": the values");
    if (shape.columns != observations)
    {
        throw RError(Kind::wrongObservations);
    }
    if (shape.rows != n)
    {
        throw RError("wrong number of actors");
    }
    // The storing loop uses one index for both matrices, so their shapes must agree.
    const MatrixShape missingShape =
        matrixShape(missing, LGLSXP, what + ": the missing flags");
    if (missingShape.rows != n || missingShape.columns != observations)
    {
        inputError(what + ": the missing flags", "expected a matrix of " + std::to_string(n) +
            " rows and " + std::to_string(observations) + " columns like the values");
    }
    // The flags are only compared with 0 further down, and NA_LOGICAL is nonzero too, so an NA
    // reaching that point would count as missing.
    checkFlags(missing, n, "actor", "observation", what + ": the missing flags");
    const R_xlen_t size = XLENGTH(values);
    for (R_xlen_t i = 0; i < size; i++)
    {
        // Cells flagged missing are tested as well, since their values are stored like the others.
        if (!Kind::isNumber(values, i))
        {
            inputError(what + ": the values", matrixPosition(i, n, "actor", "observation") +
                " is NA; give an imputed value and mark it missing");
        }
    }
    // Must follow the NA loop: the discrete check would otherwise take NA_INTEGER for the minimum.
    Kind::checkValues(values, n, what + ": the values");
    // The means and the range of the variable need an observed value in
    // every wave.
    const int* missingFlags = LOGICAL(missing);
    for (int t = 0; t < observations; t++)
    {
        // R stores a matrix column by column, so observation t starts at t * n: with 50 actors,
        // observation 2 starts at 100. The product is formed in R_xlen_t because it may exceed
        // int.
        const int* wave = missingFlags + static_cast<R_xlen_t>(t) * n;
        // all_of is true for an empty range, so a variable with observations but no actors is
        // refused here at the latest.
        if (std::all_of(wave, wave + n, [](int flag) { return flag != 0; }))
        {
            inputError(what + ": the missing flags", "every value at observation " +
                std::to_string(t + 1) + " is missing");
        }
    }
    // Periods lie between observations: 4 observations give 3 periods, and the maximum turns the
    // -1 of no observations into 0.
    const int periods = std::max(observations - 1, 0);
    const std::vector<bool> upOnly = periodFlags(values, "uponly", periods, what);
    const std::vector<bool> downOnly = periodFlags(values, "downonly", periods, what);
    const double similarityMean = finiteAttribute(values, "simMean", what);
    const NamedValues similarityMeans = similarityMeansAttribute(values, what);
    double variance = 0;
    if constexpr (std::is_same_v<Kind, DiscreteKind>)
    {
        variance = finiteAttribute(values, "variance", what);
    }

    // Everything is checked: store.
    for (int t = 0; t < observations; t++)
    {
        for (int a = 0; a < n; a++)
        {
            const R_xlen_t i = static_cast<R_xlen_t>(t) * n + a;
            // The setters take the observation before the actor, although the actor runs fastest
            // in the R matrix.
            pVariableData->value(t, a, Kind::value(values, i));
            pVariableData->missing(t, a, missingFlags[i] != 0);
        }
    }
    for (int p = 0; p < periods; p++)
    {
        pVariableData->upOnly(p, upOnly[p]);
        pVariableData->downOnly(p, downOnly[p]);
    }
    pVariableData->similarityMean(similarityMean);
    for (const auto& mean : similarityMeans)
    {
        pVariableData->similarityMeans(mean.second, mean.first);
    }
    // Being if constexpr, the branch is not compiled for ContinuousKind, so
    // ContinuousLongitudinalData needs no variance setter.
    if constexpr (std::is_same_v<Kind, DiscreteKind>)
    {
        pVariableData->variance(variance);
    }
    // Stays last: the range and the means depend on the values and flags stored above.
    pVariableData->calculateProperties();
}

// Each element is taken in a fixed order: the name from the value matrix, then the actor set, then
// the new variable in the group, which setupVariable() fills.
template<class Kind>
void setupVariableGroup(SEXP groupElement, Data* pData)
{
    const std::string routine = Kind::routine;
    forEachGroupElement(groupElement, routine + ": the variables of a group",
        [&](SEXP element, R_xlen_t i) {
            // Until the name is read, messages can only give the position, counted from 1 as in R.
            std::string what = routine + ": variable " + std::to_string(i + 1);
            SEXP variable = variableList(element, what);
            SEXP values = VECTOR_ELT(variable, 0);
            const std::string name = stringAttribute(values, "name", what);
            what = routine + ": variable '" + name + "'";
            const ActorSet* pSet = nodeSetAttribute(pData, values, what);
            setupVariable<Kind>(variable, Kind::create(pData, name, pSet));
        });
}

} // namespace

void setupBehaviorGroup(SEXP groupElement, Data* pData)
{
    setupVariableGroup<DiscreteKind>(groupElement, pData);
}

void setupContinuousGroup(SEXP groupElement, Data* pData)
{
    setupVariableGroup<ContinuousKind>(groupElement, pData);
}

void setupBehavior(SEXP variable, BehaviorLongitudinalData* pBehaviorData)
{
    setupVariable<DiscreteKind>(variable, pBehaviorData);
}

void setupContinuous(SEXP variable, ContinuousLongitudinalData* pContinuousData)
{
    setupVariable<ContinuousKind>(variable, pContinuousData);
}

} // namespace korva

using namespace korva;

extern "C" {

// R's own code cannot handle a C++ exception, and the readers throw RError, so the work is done
// inside the function passed to runRoutine(). Continuous() follows the same pattern.
SEXP Behavior(SEXP dataPointer, SEXP groups)
{
    return runRoutine([&]() { return readGroups(dataPointer, groups, setupBehaviorGroup); });
}

SEXP Continuous(SEXP dataPointer, SEXP groups)
{
    return runRoutine([&]() { return readGroups(dataPointer, groups, setupContinuousGroup); });
}

}
