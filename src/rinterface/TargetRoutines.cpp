// getTargets: the observed target statistics of a model, and its variants
// that give the observed per-actor statistics or the observed static change
// contributions.
#include "rinterface/TargetRoutines.h"
#include "rinterface/Protected.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "model/State.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Periods.h"
#include "rinterface/RObjects.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"
#include "rinterface/StatisticResults.h"
#include "statistics/StatisticCalculator.h"
#include "utils/Interrupt.h"
#include "utils/RError.h"

namespace korva
{

namespace
{

// Used by all three variants, so their errors name the routine the R user called.
const char* const ROUTINE = "getTargets";

// The group list and the model of a call, with the parallel-run flag set
// when asked for; the flag is never cleared here.
struct CallObjects
{
    const GroupList* lpGroups;
    Model* lpModel;
};

// Any parallelRun other than R NULL sets the flag; its value is not looked at. The flag is set on
// the model itself, so it outlasts this call.
CallObjects readCallObjects(SEXP dataPointer, SEXP modelPointer, SEXP parallelRun)
{
    CallObjects objects = {pGroupList(dataPointer), pModel(modelPointer)};
    if (parallelRun != R_NilValue)
    {
        objects.lpModel->parallelRun(true);
    }
    return objects;
}

// A list of count NULL slots.
SEXP nullSlots(int count)
{
    return Rf_allocVector(VECSXP, count);
}

// Calls visit(group, pData, period) for every period of every group, in
// list order.
template<class Visit>
void forEachGroupPeriod(const GroupList& groups, Visit visit)
{
    // Periods count from 0 within each group, and group and period rise in a fixed order.
    // targetStatistics relies on that order to number its columns.
    for (std::size_t g = 0; g < groups.size(); g++)
    {
        const Data* pData = groups[g];
        for (int period = 0; period < periodCount(pData); period++)
        {
            checkInterrupt();
            visit(g, pData, period);
        }
    }
}

// Sets the rows' attributes on result, a list of one element per group, and
// gives each group a list of listCount(group) lists of NULL slots, one slot
// per row. Returns the slot count.
template<class ListCount>
int allocateSlotLists(SEXP result, const EffectRows& rows, const GroupList& groups,
    ListCount listCount)
{
    // One call does two jobs: it labels result and, through the length of the returned vector,
    // gives the number of slots. That vector is not kept, so it needs no protection.
    const int slots = static_cast<int>(XLENGTH(createRObjectAttributes(rows, result)));
    for (std::size_t g = 0; g < groups.size(); g++)
    {
        const int lists = listCount(groups[g]);
        SEXP groupList = Rf_allocVector(VECSXP, lists);
        // The group's list is stored before its inner lists are allocated, so it is protected
        // through result, which the caller must protect.
        SET_VECTOR_ELT(result, g, groupList);
        for (int i = 0; i < lists; i++)
        {
            SET_VECTOR_ELT(groupList, i, nullSlots(slots));
        }
    }
    return slots;
}

// Builds a matrix with one row per effect row and one column per period, the groups side by side.
// Groups of 2 and 3 periods give 5 columns, and the second group starts at column 2.
SEXP targetStatistics(SEXP dataPointer, SEXP modelPointer, SEXP effects, SEXP parallelRun)
{
    const CallObjects objects = readCallObjects(dataPointer, modelPointer, parallelRun);
    const EffectRows rows(effects, objects.lpModel, ROUTINE);
    const int rowCount = rows.size();
    const int columns = totalPeriods(*objects.lpGroups);

    Protected targets(Rf_allocMatrix(REALSXP, rowCount, columns));
    double* cells = REAL(targets.get());
    // R leaves the cells of a new real matrix unset.
    std::fill(cells, cells + static_cast<R_xlen_t>(rowCount) * columns, 0.0);

    std::vector<double> statistics(rowCount, 0.0);
    // Only fills the parameter: without a simulation getStatistics does not touch the scores.
    std::vector<double> scores(rowCount, 0.0);
    int column = 0;
    forEachGroupPeriod(*objects.lpGroups, [&](std::size_t g, const Data* pData, int period) {
        // The state is taken at period + 1, the observation that ends the period, while the
        // calculator gets the period itself. Period 0 thus uses observation 1, the second one.
        State state(pData, period + 1, false);
        const StatisticCalculator calculator(pData, objects.lpModel, &state, period);
        std::fill(statistics.begin(), statistics.end(), 0.0);
        getStatistics(rows, calculator, period, static_cast<int>(g), pData, nullptr,
            &statistics, &scores);
        // Matrix cells run by column: with 4 rows, column 2 starts at cell 8.
        std::copy(statistics.begin(), statistics.end(),
            cells + static_cast<R_xlen_t>(column) * rowCount);
        // Runs on across groups, unlike period, which starts again from 0 in each group.
        column++;
    });
    return targets.get();
}

} // namespace

// Like getActorStatistics, appends one entry per labelled row and leaves the clearing to the
// caller. Endowment and creation rows get an entry marked as not collected, so that the entries
// stay in line with the slots.
void getChangeContributionStatistics(const EffectRows& rRows,
    const StatisticCalculator& rCalculator, const Data* pData,
    std::vector<ChangeContributionValues>* pOut)
{
    if (!pOut)
    {
        return;
    }
    for (const EffectRow& row : rRows.rRows())
    {
        if (!labelledRow(row))
        {
            continue;
        }
        ChangeContributionValues values = {false, 0, {}};
        if (row.ltype == "eval" &&
            (row.lnetType == "oneMode" || row.lnetType == "bipartite" ||
                row.lnetType == "behavior"))
        {
            values.lcollected = true;
            values.legoValues = rCalculator.staticChangeContributions(row.lpEffectInfo);
            // The calculator's arrays: one value per sender of a network
            // (its own variable's), three for a behaviour variable.
            const std::string variableName = row.lpEffectInfo->variableName();
            const NetworkLongitudinalData* pNetworkData = pData->pNetworkData(variableName);
            // The calculator hands over bare arrays, so their length has to be worked out here. A
            // variable that is not found among the group's networks is taken to be a behavior
            // variable.
            values.lvaluesPerEgo = pNetworkData ? pNetworkData->n() : 3;
        }
        pOut->push_back(std::move(values));
    }
}

// Gives result[[group]][[observation]][[effect]]. The nested lists are laid out in full first, and
// the loop then fills in slots.
SEXP getTargetActorStatistics(SEXP dataPointer, SEXP modelPointer, SEXP effects,
    SEXP parallelRun)
{
    const CallObjects objects = readCallObjects(dataPointer, modelPointer, parallelRun);
    const EffectRows rows(effects, objects.lpModel, ROUTINE);
    const GroupList& groups = *objects.lpGroups;

    Protected result(Rf_allocVector(VECSXP, static_cast<R_xlen_t>(groups.size())));
    // One list per observation; the first keeps its NULL slots.
    allocateSlotLists(result.get(), rows, groups, [](const Data* pData) {
        // A negative count cannot be used as a list length, so it is treated as no observations.
        const int observations = pData->observationCount();
        return observations > 0 ? observations : 0;
    });

    std::vector<ActorValues> values;
    forEachGroupPeriod(groups, [&](std::size_t g, const Data* pData, int period) {
        State state(pData, period + 1, false);
        const StatisticCalculator calculator(pData, objects.lpModel, &state, period, true);
        // Without this, the entries of earlier periods would stay in front, fill the slots first,
        // and point into calculators that no longer exist.
        values.clear();
        getActorStatistics(rows, calculator, pData, &values);
        // The values belong to the observation that ends the period, so period 0 fills list 1.
        // They are copied into R here, while the calculator is still alive.
        setActorStatistics(values, VECTOR_ELT(VECTOR_ELT(result.get(), g), period + 1));
    });
    return result.get();
}

// Gives result[[group]][[period]][[effect]][[ego]], each a real vector. It has one list per
// period, not per observation, so the index is the period itself.
SEXP getTargetsChangeContributions(SEXP dataPointer, SEXP modelPointer, SEXP effects,
    SEXP parallelRun)
{
    const CallObjects objects = readCallObjects(dataPointer, modelPointer, parallelRun);
    const EffectRows rows(effects, objects.lpModel, ROUTINE);
    const GroupList& groups = *objects.lpGroups;

    Protected result(Rf_allocVector(VECSXP, static_cast<R_xlen_t>(groups.size())));
    const int slots = allocateSlotLists(result.get(), rows, groups,
        [](const Data* pData) { return periodCount(pData); });

    std::vector<ChangeContributionValues> contributions;
    forEachGroupPeriod(groups, [&](std::size_t g, const Data* pData, int period) {
        // The choices open at the start of the period.
        State state(pData, period, false);
        const StatisticCalculator calculator(pData, objects.lpModel, &state, period, false,
            true);
        contributions.clear();
        getChangeContributionStatistics(rows, calculator, pData, &contributions);
        SEXP slotList = VECTOR_ELT(VECTOR_ELT(result.get(), g), period);
        for (std::size_t k = 0;
             k < contributions.size() && k < static_cast<std::size_t>(slots); k++)
        {
            const ChangeContributionValues& effect = contributions[k];
            // The slot keeps its NULL, which in R tells an effect without contributions from one
            // with an empty list.
            if (!effect.lcollected)
            {
                continue;
            }
            const R_xlen_t egos = static_cast<R_xlen_t>(effect.legoValues.size());
            SEXP egoList = Rf_allocVector(VECSXP, egos);
            // Stored before it is filled, because each newDoubleVector below allocates and egoList
            // has no other protection.
            SET_VECTOR_ELT(slotList, k, egoList);
            for (R_xlen_t i = 0; i < egos; i++)
            {
                SET_VECTOR_ELT(egoList, i,
                    newDoubleVector(effect.legoValues[i], effect.lvaluesPerEgo));
            }
        }
    });
    return result.get();
}

} // namespace korva

using namespace korva;

extern "C" {

// Entry point for R that picks one of three results: the matrix of targets by default, or the
// nested lists of per-actor statistics or of change contributions. The work runs as a lambda
// inside runRoutine, so the errors thrown below pass through it.
SEXP getTargets(SEXP dataPointer, SEXP modelPointer, SEXP effects, SEXP parallelRun,
    SEXP returnActorStatistics, SEXP returnStaticChangeContributions)
{
    return runRoutine([&]() {
        // The variant is chosen before anything else is read.
        const std::int64_t actorStatistics =
            flagValue(returnActorStatistics, std::string(ROUTINE) + ": returnActorStatistics", true);
        const std::int64_t changeContributions =
            flagValue(returnStaticChangeContributions,
                std::string(ROUTINE) + ": returnStaticChangeContributions", true);
        // Both flags at 1 add up to 2, and the call is refused before the data, model or effects
        // are read.
        if (actorStatistics + changeContributions > 1)
        {
            throw RError(
                "returnActorStatistics and returnStaticChangeContributions are mutually exclusive");
        }
        if (actorStatistics != 0)
        {
            return getTargetActorStatistics(dataPointer, modelPointer, effects, parallelRun);
        }
        if (changeContributions != 0)
        {
            return getTargetsChangeContributions(dataPointer, modelPointer, effects,
                parallelRun);
        }
        return targetStatistics(dataPointer, modelPointer, effects, parallelRun);
    });
}

}
