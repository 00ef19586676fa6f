// setupModelOptions: the options of a run, the conditional targets and the
// per-variable options, which apply by variable name to every group.
#include <string>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/Model.h"
#include "rinterface/DataDump.h"
#include "rinterface/ExternalPointers.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

namespace korva
{

namespace
{

// Starts the messages built here; each helper appends its own part, so a bad value reads like
// "setupModelOptions: maxDegree: the value for "x"" followed by the reason.
const std::string ROUTINE = "setupModelOptions: ";

// Passed to applyByName as its lookup; the return type decides which pointer type the apply step
// receives.
NetworkLongitudinalData* networkData(const Data* pData, const std::string& name)
{
    return pData->pNetworkData(name);
}

BehaviorLongitudinalData* behaviorData(const Data* pData, const std::string& name)
{
    return pData->pBehaviorData(name);
}

// Gives, in every group, the variable named by the i-th name of the named
// vector values the option of the i-th value. lookup finds the variable of
// the right kind (null when the group lacks it); apply sets the option from
// the vector and the index.
template<class Lookup, class Apply>
void applyByName(SEXP values, const GroupList& groups, const std::string& what,
    const char* kind, Lookup lookup, Apply apply)
{
    const std::string where = ROUTINE + what;
    SEXP names = Rf_getAttrib(values, R_NamesSymbol);
    // The order of the tests matters: an unnamed vector has NULL as its names, which fails the
    // string test before the lengths are compared. After this check, index i is valid for both the
    // names and the values.
    if ((TYPEOF(values) != INTSXP && TYPEOF(values) != REALSXP &&
            TYPEOF(values) != LGLSXP) ||
        TYPEOF(names) != STRSXP || XLENGTH(names) != XLENGTH(values))
    {
        throw RError(where + ": expected a named vector of numbers");
    }
    // Every name must exist in every group, so one missing variable stops the routine. The options
    // of earlier names and groups are already set by then. Without groups, neither names nor
    // values are looked at.
    for (std::size_t g = 0; g < groups.size(); g++)
    {
        for (R_xlen_t i = 0; i < XLENGTH(values); i++)
        {
            const std::string name = stringElement(names, i, where + ": the names");
            auto pVariable = lookup(groups[g], name);
            if (!pVariable)
            {
                // Groups count from 0 here and from 1 in R, hence the + 1.
                throw RError(where + ": group " + std::to_string(g + 1) + " has no " +
                    kind + " variable named \"" + name + "\"");
            }
            apply(pVariable, i, where + ": the value for \"" + name + "\"");
        }
    }
}

// Makes the run conditional on one variable. The name, the type of targets and their number are
// checked before the model is touched; the single values are converted only while they are being
// stored.
void setTargets(Model* pModel, const GroupList& groups, SEXP conditionalVariable, SEXP targets)
{
    const std::string name =
        firstString(conditionalVariable, ROUTINE + "the conditional variable");
    int periods = 0;
    for (std::size_t g = 0; g < groups.size(); g++)
    {
        // Only network and behaviour variables can condition a simulation.
        if (!groups[g]->pNetworkData(name) && !groups[g]->pBehaviorData(name))
        {
            throw RError(ROUTINE + "the conditional variable: group " +
                std::to_string(g + 1) + " has no network or behavior variable named \"" +
                name + "\"");
        }
        // A group with n observations has n - 1 periods: groups of 3 and 4 observations need 2 + 3
        // = 5 targets.
        periods += groups[g]->observationCount() - 1;
    }
    const std::string what = ROUTINE + "targets";
    if (TYPEOF(targets) != INTSXP && TYPEOF(targets) != REALSXP)
    {
        throw RError(what + ": expected an integer vector, found " +
            Rf_type2char(TYPEOF(targets)));
    }
    // Only a vector that is too short is refused; values beyond the last period are never read.
    if (XLENGTH(targets) < periods)
    {
        throw RError(what + ": expected one value for each of the " +
            std::to_string(periods) + " periods, found " + std::to_string(XLENGTH(targets)));
    }

    pModel->conditional(true);
    pModel->conditionalDependentVariable(name);
    // Runs on across the groups while p restarts at 0 in each, because targets is one flat vector,
    // group after group. With groups of 3 and 4 observations, period 0 of the second group takes
    // the value at index 2.
    R_xlen_t k = 0;
    for (const Data* pData : groups)
    {
        for (int p = 0; p < pData->observationCount() - 1; p++)
        {
            pModel->targetChange(pData, p, integerElement(targets, k, what));
            k++;
        }
    }
}

} // namespace

} // namespace korva

using namespace korva;

extern "C" {

// NULL for an optional argument skips its step and leaves that setting as it was. printData and
// simpleRates have no such test and are read on every call.
SEXP setupModelOptions(SEXP dataPtr, SEXP modelPtr, SEXP maxDegree, SEXP universalOffset,
    SEXP conditionalVariable, SEXP targets, SEXP printData, SEXP parallelRun, SEXP modelTypes,
    SEXP behModelTypes, SEXP simpleRates, SEXP normalizeSettingRates)
{
    return runRoutine([&]() {
        const GroupList& groups = *pGroupList(dataPtr);
        Model* pTheModel = pModel(modelPtr);

        if (normalizeSettingRates != R_NilValue)
        {
            pTheModel->normalizeSettingRates(
                firstLogical(normalizeSettingRates, ROUTINE + "normalizeSettingRates"));
        }
        // Counted over all groups and set whether or not the run is conditional; setTargets makes
        // the same sum for its own length check.
        int periods = 0;
        for (const Data* pData : groups)
        {
            periods += pData->observationCount() - 1;
        }
        pTheModel->numberOfPeriods(periods);

        // targets is read only when a conditional variable is given, so its content does not
        // matter otherwise.
        if (conditionalVariable != R_NilValue)
        {
            setTargets(pTheModel, groups, conditionalVariable, targets);
        }
        if (maxDegree != R_NilValue)
        {
            applyByName(maxDegree, groups, "maxDegree", "network", networkData,
                [&](NetworkLongitudinalData* pNetwork, R_xlen_t i, const std::string& what) {
                    pNetwork->maxDegree(integerElement(maxDegree, i, what));
                });
        }
        if (universalOffset != R_NilValue)
        {
            applyByName(universalOffset, groups, "universalOffset", "network", networkData,
                [&](NetworkLongitudinalData* pNetwork, R_xlen_t i, const std::string& what) {
                    pNetwork->universalOffset(doubleElement(universalOffset, i, what));
                });
        }
        if (parallelRun != R_NilValue)
        {
            pTheModel->parallelRun(true);
        }
        if (modelTypes != R_NilValue)
        {
            applyByName(modelTypes, groups, "modelType", "network", networkData,
                [&](NetworkLongitudinalData* pNetwork, R_xlen_t i, const std::string& what) {
                    pNetwork->modelType(integerElement(modelTypes, i, what));
                });
        }
        if (behModelTypes != R_NilValue)
        {
            // The lookup here finds behavior variables only, so the name of a network is reported
            // as missing.
            applyByName(behModelTypes, groups, "behModelType", "behavior", behaviorData,
                [&](BehaviorLongitudinalData* pBehavior, R_xlen_t i, const std::string& what) {
                    pBehavior->behModelType(integerElement(behModelTypes, i, what));
                });
        }
        // The test for groups must precede front(), which is undefined on an empty vector. Only
        // the first group is printed, after the per-variable options above have been applied to
        // it.
        if (firstInteger(printData, ROUTINE + "printData") != 0 && !groups.empty())
        {
            printOutData(groups.front());
        }
        pTheModel->simpleRates(firstInteger(simpleRates, ROUTINE + "simpleRates") != 0);
        return R_NilValue;
    });
}

}
