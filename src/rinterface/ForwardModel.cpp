// forwardModel: simulates every period of every group once with given
// parameters and returns the simulated statistics, scores, seeds, networks,
// chains, likelihoods, change contributions and actor statistics.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>

#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "engine/ContinuousVariable.h"
#include "engine/DependentVariable.h"
#include "engine/EpochSimulation.h"
#include "ml/Chain.h"
#include "model/Model.h"
#include "model/State.h"
#include "rinterface/ChainObjects.h"
#include "rinterface/EffectRoutines.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Periods.h"
#include "rinterface/Protected.h"
#include "rinterface/RObjects.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"
#include "rinterface/SeedCheck.h"
#include "rinterface/SimulatedVariables.h"
#include "rinterface/StatisticResults.h"
#include "statistics/StatisticCalculator.h"
#include "utils/Interrupt.h"
#include "utils/RError.h"
#include "utils/Random.h"

namespace korva
{

namespace
{

const std::string ROUTINE = "forwardModel";

// The flags of a call, read before anything changes.
struct Flags
{
    int lscores;
    int luseStoredSeeds;
    int lreturnVariables;
    int lreturnSeeds;
    int luseStreams;
    int laddChainToStore;
    int lreturnChains;
    int lreturnLogLikelihoods;
    int lreturnActorStatistics;
    int lreturnChangeContributions;
    int lreturnDataFrame;
};

int flag(SEXP x, const char* name, bool nullAllowed)
{
    return flagValue(x, ROUTINE + ": " + name, nullAllowed);
}

// R does not clear the memory of a new numeric matrix, hence the fill. The result is returned
// unprotected, so the caller must protect it before the next allocation.
SEXP zeroMatrix(int rows, int columns)
{
    SEXP matrix = Rf_allocMatrix(REALSXP, rows, columns);
    std::fill(REAL(matrix), REAL(matrix) + static_cast<R_xlen_t>(rows) * columns, 0.0);
    return matrix;
}

SEXP zeroVector(int length)
{
    SEXP vector = Rf_allocVector(REALSXP, length);
    std::fill(REAL(vector), REAL(vector) + length, 0.0);
    return vector;
}

// A list with one entry per group; when filled, each entry a list of the
// group's periods.
SEXP groupList(const GroupList& rGroups, bool filled)
{
    // A new VECSXP holds NULL in every element, so with filled false the result is a list of
    // NULLs, one per group. The outer list is protected while the inner ones are allocated, and
    // each inner list is reachable as soon as it is stored.
    Protected list(Rf_allocVector(VECSXP, static_cast<R_xlen_t>(rGroups.size())));
    if (filled)
    {
        for (std::size_t g = 0; g < rGroups.size(); g++)
        {
            SET_VECTOR_ELT(list.get(), g, Rf_allocVector(VECSXP, periodCount(rGroups[g])));
        }
    }
    return list.get();
}

// This only binds .Random.seed. The generator's state in memory changes when it is next read from
// there, which is why callers follow this with getRandomState.
void defineRandomSeed(SEXP seed)
{
    Rf_defineVar(R_SeedsSymbol, seed, R_GlobalEnv);
}

// Looks in the global environment alone, not in the attached packages, and gives NULL when no seed
// exists yet. The value is the bound object itself and not a copy.
SEXP globalRandomSeed()
{
    SEXP seed = Rf_findVarInFrame(R_GlobalEnv, R_SeedsSymbol);
    return seed == R_UnboundValue ? R_NilValue : seed;
}

// The calls of the random-stream package, each evaluated in the global
// environment in the order the run needs them.
class RandomStreams
{
public:
    RandomStreams() : lcg(Rf_mkString("Cg")), lstreams(getStreams())
    {
    }

    void useSeed(SEXP seed) const
    {
        Protected call(Rf_lang4(Rf_install("[[<-"), Rf_install(".lec.Random.seed.table"),
            lcg.get(), seed));
        evaluateInGlobalEnv(call.get(), ROUTINE + ": setting the stream seed");
        currentStream();
    }

    // Moves to the next substream and returns a copy of its seed.
    SEXP nextSeed() const
    {
        // The order counts: move the stream to its next substream, make it current, and only then
        // read the seed from the table.
        Protected reset(Rf_lang2(Rf_install(".lec.ResetNextSubstream"), lstreams.get()));
        evaluateInGlobalEnv(reset.get(), ROUTINE + ": .lec.ResetNextSubstream");
        currentStream();
        Protected read(Rf_lang3(Rf_install("[["), Rf_install(".lec.Random.seed.table"),
            lcg.get()));
        Protected seed(evaluateInGlobalEnv(read.get(), ROUTINE + ": reading the stream seed"));
        // The copy keeps a seed already stored in the results independent of later changes to the
        // table. It is returned unprotected, so startRandomState stores it at once.
        return Rf_duplicate(seed.get());
    }

private:
    // Static because it runs in the constructor's initializer list, before the object is complete.
    static SEXP getStreams()
    {
        Protected call(Rf_lang1(Rf_install(".lec.GetStreams")));
        return evaluateInGlobalEnv(call.get(), ROUTINE + ": .lec.GetStreams()");
    }

    void currentStream() const
    {
        Protected call(Rf_lang2(Rf_install(".lec.CurrentStream"), lstreams.get()));
        evaluateInGlobalEnv(call.get(), ROUTINE + ": .lec.CurrentStream");
    }

    // Members are initialized in this order, so lcg is already protected when getStreams evaluates
    // R code that may allocate. Swapping the two would also change the order on the protection
    // stack.
    Protected lcg;
    Protected lstreams;
};

// The run's R objects, allocated in the order R's protection stack needs
// and filled period by period.
struct Results
{
    // The braced initializer in forwardModelBody fills these members by position, so a change of
    // order here must be made there too.
    Protected lstatistics;
    Protected lconditionalTimes;
    Protected lvariables;
    Protected lchains;
    Protected lchangeContributions;
    Protected lactorStatistics;
    Protected llogLikelihoods;
    Protected lseeds;
    Protected lscores;
};

// What stays the same for all periods of one run. Nothing here is owned: the R objects are
// arguments of the routine, and the pointers refer to objects that outlive the loop over the
// periods. lpStreams is null when the stream package is not used.
struct Call
{
    const GroupList* lpGroups;
    Model* lpModel;
    SEXP leffects;
    SEXP lrandomSeed;
    Flags lflags;
    int lrows;
    int lvariableSlots;
    int lactorStatisticSlots;
    const RandomStreams* lpStreams;
};

// Sets R's generator for one period, the first case that applies.
void startRandomState(const Call& rCall, SEXP groupSeeds, int group, int period,
    SEXP seeds)
{
    const Flags& flags = rCall.lflags;
    // A given randomSeed wins over stored seeds, and stored seeds win over recording new ones.
    // When none of the three applies, the period simply continues from the draws of the period
    // before.
    if (rCall.lrandomSeed != R_NilValue)
    {
        // Every period starts again from the given value.
        defineRandomSeed(rCall.lrandomSeed);
        getRandomState(ROUTINE);
        // One draw is made and thrown away, so the period starts one step after the given seed.
        // PutRNGstate then writes the advanced state back to .Random.seed.
        nextDouble();
        PutRNGstate();
    }
    else if (flags.luseStoredSeeds)
    {
        const std::string what = ROUTINE + ": stored seeds, group " + std::to_string(group + 1) +
            ", period " + std::to_string(period + 1);
        SEXP seed = listElement(groupSeeds, period, what);
        if (rCall.lpStreams)
        {
            rCall.lpStreams->useSeed(seed);
        }
        else
        {
            // The seed is checked before it is bound, so a bad one is reported with its group and
            // period and does not replace .Random.seed.
            checkRandomSeed(seed, what);
            defineRandomSeed(seed);
            getRandomState(ROUTINE);
        }
    }
    else if (flags.lreturnSeeds)
    {
        SEXP periodSeeds = VECTOR_ELT(seeds, group);
        if (rCall.lpStreams)
        {
            SET_VECTOR_ELT(periodSeeds, period, rCall.lpStreams->nextSeed());
        }
        else
        {
            // The state in memory may be ahead of .Random.seed, so it is written out first; the
            // copy then records where this period starts. Passing the recorded seeds back as
            // stored seeds starts each period from the same state. The copy is needed because the
            // bound object can change with later draws.
            PutRNGstate();
            SET_VECTOR_ELT(periodSeeds, period, Rf_duplicate(globalRandomSeed()));
        }
    }
}

// Simulates one period and copies everything asked for into the results. The random state must be
// set before runEpoch, and the results must be taken before the next call, because the same
// simulation object is used for all periods of a group.
void runPeriod(const Call& rCall, Results& rResults, const EffectRows& rRows,
    EpochSimulation& rSimulation, SEXP groupSeeds, int group, int period)
{
    const Flags& flags = rCall.lflags;
    Model* pModel = rCall.lpModel;
    Data* pData = rSimulation.pData();
    // Counts periods through all groups. With groups of 2 and 3 periods, the first period of the
    // second group has index 2 of 0 to 4.
    const int global = periodFromStart(*rCall.lpGroups, group, period);

    startRandomState(rCall, groupSeeds, group, period, rResults.lseeds.get());
    // Removes the chain of the group's previous period, which would otherwise still be in the
    // simulation when this one starts.
    if (pModel->needChain())
    {
        rSimulation.clearChain();
    }
    rSimulation.runEpoch(period);

    {
        // The state is taken after runEpoch, so the statistics describe the end of the simulated
        // period. The calculators point to it and so must not outlive this block.
        State state(&rSimulation);
        const StatisticCalculator calculator(pData, pModel, &state, period);
        std::vector<double> statistics(rCall.lrows, 0.0);
        std::vector<double> scores(rCall.lrows, 0.0);
        getStatistics(rRows, calculator, period, group, pData, &rSimulation, &statistics,
            &scores);
        // Each period fills one column of lrows values. With 12 rows, period 3 starts at offset
        // 36. The two vectors have exactly lrows elements, so a copy cannot run into the next
        // column.
        const R_xlen_t column = static_cast<R_xlen_t>(global) * rCall.lrows;
        std::copy(statistics.begin(), statistics.end(), REAL(rResults.lstatistics.get()) + column);
        std::copy(scores.begin(), scores.end(), REAL(rResults.lscores.get()) + column);

        if (flags.lreturnActorStatistics)
        {
            const StatisticCalculator actorCalculator(pData, pModel, &state, period, true);
            std::vector<ActorValues> values;
            getActorStatistics(rRows, actorCalculator, pData, &values);
            SEXP slots = Rf_allocVector(VECSXP, rCall.lactorStatisticSlots);
            // The new list is stored in the protected results before setActorStatistics fills it,
            // since a later allocation could otherwise collect it.
            SET_VECTOR_ELT(VECTOR_ELT(rResults.lactorStatistics.get(), group), period, slots);
            setActorStatistics(values, slots);
        }
    }

    // For an unconditional model the vector keeps its zeros.
    if (pModel->conditional())
    {
        REAL(rResults.lconditionalTimes.get())[global] = rSimulation.time();
    }
    if (flags.lreturnVariables)
    {
        SEXP variables = VECTOR_ELT(rResults.lvariables.get(), group);
        const std::vector<DependentVariable*>& rVariables = rSimulation.rVariables();
        const std::vector<ContinuousVariable*>& rContinuous = rSimulation.rContinuousVariables();
        // The number of slots comes from the first group. With 3 slots, a group with 2 discrete
        // and 2 continuous variables would need a fourth, and SET_VECTOR_ELT would go past the end
        // of the list. A group with fewer variables leaves NULLs in the unused slots.
        if (static_cast<int>(rVariables.size() + rContinuous.size()) > rCall.lvariableSlots)
        {
            throw RError(ROUTINE + ": group " + std::to_string(group + 1) +
                " has more dependent variables than the first group");
        }
        for (std::size_t k = 0; k < rVariables.size(); k++)
        {
            SET_VECTOR_ELT(VECTOR_ELT(variables, k), period, var_to_sexp(rVariables[k]));
        }
        // The continuous variables take the slots after the others.
        for (std::size_t k = 0; k < rContinuous.size(); k++)
        {
            SET_VECTOR_ELT(VECTOR_ELT(variables, rVariables.size() + k), period,
                getContinuousValues(*rContinuous[k]));
        }
    }
    // The chain belongs to the simulation, so the outputs below must be built from it before the
    // next period clears it.
    const Chain& rChain = *rSimulation.pChain();
    if (flags.lreturnChains)
    {
        SET_VECTOR_ELT(VECTOR_ELT(rResults.lchains.get(), group), period,
            flags.lreturnDataFrame ? getChainDFPlus(rChain, true) : getChainList(rChain));
    }
    if (flags.lreturnChangeContributions)
    {
        SET_VECTOR_ELT(VECTOR_ELT(rResults.lchangeContributions.get(), group), period,
            getChangeContributionsList(rChain, rCall.leffects, pModel));
    }
    if (flags.lreturnLogLikelihoods)
    {
        rSimulation.simpleRates(pModel->simpleRates());
        REAL(rResults.llogLikelihoods.get())[global] = rSimulation.calculateLikelihood();
    }
    if (flags.laddChainToStore == 1)
    {
        pModel->chainStore(rChain, global);
    }
}

// Per group, a list of variable slots each holding a list of the group's
// periods.
SEXP variableLists(const GroupList& rGroups, int slots)
{
    Protected list(Rf_allocVector(VECSXP, static_cast<R_xlen_t>(rGroups.size())));
    for (std::size_t g = 0; g < rGroups.size(); g++)
    {
        // Stored in the protected list before its own elements are allocated, so the garbage
        // collector can reach it throughout.
        SEXP variables = Rf_allocVector(VECSXP, slots);
        SET_VECTOR_ELT(list.get(), g, variables);
        for (int k = 0; k < slots; k++)
        {
            SET_VECTOR_ELT(variables, k, Rf_allocVector(VECSXP, periodCount(rGroups[g])));
        }
    }
    return list.get();
}

// Reads and checks the flags and seeds first, then sets up the model, allocates the results and
// runs the groups in order. The checks come before needScores because the model lives on between
// calls and should not be half changed by a refused call.
SEXP forwardModelBody(SEXP scores, SEXP dataPointer, SEXP storedSeeds, SEXP useStoredSeeds,
    SEXP modelPointer, SEXP effects, SEXP theta, SEXP randomSeed, SEXP returnVariables,
    SEXP returnSeeds, SEXP useStreams, SEXP addChainToStore, SEXP returnChains,
    SEXP returnLogLikelihoods, SEXP returnActorStatistics, SEXP returnChangeContributions,
    SEXP returnDataFrame)
{
    Call call;
    call.lpGroups = pGroupList(dataPointer);
    call.lpModel = pModel(modelPointer);
    call.leffects = effects;
    call.lrandomSeed = randomSeed;
    call.lpStreams = nullptr;
    Flags& flags = call.lflags;
    flags.lscores = flag(scores, "scores", false);
    flags.luseStoredSeeds = flag(useStoredSeeds, "useStoredSeeds", false);
    flags.lreturnVariables = flag(returnVariables, "returnDeps", false);
    flags.lreturnSeeds = flag(returnSeeds, "returnSeeds", false);
    flags.luseStreams = flag(useStreams, "useStreams", false);
    flags.laddChainToStore = flag(addChainToStore, "addChainToStore", true);
    flags.lreturnChains = flag(returnChains, "returnChains", true);
    flags.lreturnLogLikelihoods = flag(returnLogLikelihoods, "returnLoglik", true);
    flags.lreturnActorStatistics = flag(returnActorStatistics, "returnActorStatistics", true);
    flags.lreturnChangeContributions =
        flag(returnChangeContributions, "returnChangeContributions", true);
    flags.lreturnDataFrame = flag(returnDataFrame, "returnDataFrame", true);
    if (randomSeed != R_NilValue && TYPEOF(randomSeed) != INTSXP)
    {
        throw RError(ROUTINE + ": randomSeed: expected NULL or an integer vector, found " +
            Rf_type2char(TYPEOF(randomSeed)));
    }
    if (randomSeed != R_NilValue)
    {
        checkRandomSeed(randomSeed, ROUTINE + ": randomSeed");
    }
    const GroupList& groups = *call.lpGroups;
    // Both outer levels are checked here, so the loop over the groups can take its element
    // directly. The single seeds are looked up only when their period starts.
    if (flags.luseStoredSeeds)
    {
        checkedList(storedSeeds, ROUTINE + ": stored seeds");
        for (std::size_t g = 0; g < groups.size(); g++)
        {
            checkedList(listElement(storedSeeds, static_cast<R_xlen_t>(g),
                            ROUTINE + ": stored seeds"),
                ROUTINE + ": stored seeds, group " + std::to_string(g + 1));
        }
    }

    Model* pModel = call.lpModel;
    // The model keeps these settings from call to call, so each is set every time, also when it is
    // false.
    pModel->needScores(flags.lscores != 0);
    pModel->needDerivatives(false);
    // Storing chains, returning them, likelihoods and change contributions all read the chain, so
    // one of them is enough to ask for it.
    pModel->needChain(flags.laddChainToStore == 1 || flags.lreturnChains == 1 ||
        flags.lreturnLogLikelihoods == 1 || flags.lreturnChangeContributions == 1);
    pModel->needChangeContributions(flags.lreturnChangeContributions != 0);
    updateParameters(effects, theta, call.lpGroups, pModel);

    const EffectRows rows(effects, pModel, ROUTINE);
    call.lrows = rows.size();
    const int periods = totalPeriods(groups);
    call.lvariableSlots = groups.empty() ? 0 :
        static_cast<int>(groups[0]->rDependentVariableData().size());
    call.lactorStatisticSlots = 0;

    Protected result(Rf_allocVector(VECSXP, 10));
    getRandomState(ROUTINE);
    // The elements of a braced initializer are evaluated from left to right, so each object is
    // protected before the next one is allocated. Outputs that were not asked for still get a list
    // of NULLs or a vector of zeros, which lets the code below use every member without a null
    // test.
    Results results = {
        Protected(zeroMatrix(call.lrows, periods)),
        Protected(zeroVector(periods)),
        Protected(flags.lreturnVariables ? variableLists(groups, call.lvariableSlots)
                                         : groupList(groups, false)),
        Protected(groupList(groups, flags.lreturnChains != 0)),
        Protected(groupList(groups, flags.lreturnChangeContributions != 0)),
        Protected(groupList(groups, flags.lreturnActorStatistics != 0)),
        Protected(zeroVector(periods)),
        Protected(groupList(groups, true)),
        Protected(zeroMatrix(call.lrows, periods)),
    };
    if (flags.lreturnActorStatistics)
    {
        // The number of names fixes how many slots runPeriod allocates per period, so this must
        // come before the loop.
        SEXP names = createRObjectAttributes(rows, results.lactorStatistics.get());
        call.lactorStatisticSlots = static_cast<int>(XLENGTH(names));
    }

    // Declared after result and results, so it is destroyed before them. Its two protected objects
    // are on top of R's protection stack, which is released last in, first out.
    std::unique_ptr<RandomStreams> pStreams;
    if (flags.luseStreams)
    {
        pStreams.reset(new RandomStreams());
        call.lpStreams = pStreams.get();
    }

    // An interrupted run keeps the draws it made, as a finished run does.
    bool interrupted = false;
    try
    {
        for (std::size_t g = 0; g < groups.size(); g++)
        {
            checkInterrupt();
            const int group = static_cast<int>(g);
            SEXP groupSeeds =
                flags.luseStoredSeeds ? VECTOR_ELT(storedSeeds, group) : R_NilValue;
            // One simulation serves all periods of the group, and it is destroyed before the next
            // group's is made.
            EpochSimulation simulation(groups[g], pModel);
            for (int period = 0; period < periodCount(groups[g]); period++)
            {
                checkInterrupt();
                runPeriod(call, results, rows, simulation, groupSeeds, group, period);
            }
        }
    }
    catch (const Interrupted&)
    {
        interrupted = true;
    }

    // Writes the generator's state back on both paths, after a full run and after an interrupt. It
    // must come before globalRandomSeed, which reads .Random.seed and not the state in memory.
    PutRNGstate();
    if (interrupted)
    {
        throw Interrupted();
    }
    SEXP finalSeed = globalRandomSeed();

    // Positions are fixed, and elements 1, 2, 4 and 5 stay NULL unless their conditions below
    // hold. The other six are always set.
    SEXP list = result.get();
    // Seeds that the caller supplied are not handed back.
    if (!flags.luseStoredSeeds && flags.lreturnSeeds)
    {
        SET_VECTOR_ELT(list, 2, results.lseeds.get());
    }
    if (flags.lscores)
    {
        SET_VECTOR_ELT(list, 1, results.lscores.get());
    }
    if (flags.lreturnVariables)
    {
        SET_VECTOR_ELT(list, 5, results.lvariables.get());
    }
    SET_VECTOR_ELT(list, 0, results.lstatistics.get());
    SET_VECTOR_ELT(list, 3, results.lconditionalTimes.get());
    if (randomSeed != R_NilValue)
    {
        SET_VECTOR_ELT(list, 4, finalSeed);
    }
    SET_VECTOR_ELT(list, 6, results.lchains.get());
    SET_VECTOR_ELT(list, 7, results.llogLikelihoods.get());
    SET_VECTOR_ELT(list, 8, results.lchangeContributions.get());
    SET_VECTOR_ELT(list, 9, results.lactorStatistics.get());
    return list;
}

} // namespace

} // namespace korva

using namespace korva;

extern "C" {

SEXP forwardModel(SEXP scores, SEXP dataPointer, SEXP storedSeeds, SEXP useStoredSeeds,
    SEXP modelPointer, SEXP effects, SEXP theta, SEXP randomSeed, SEXP returnVariables,
    SEXP returnSeeds, SEXP useStreams, SEXP addChainToStore, SEXP returnChains,
    SEXP returnLogLikelihoods, SEXP returnActorStatistics, SEXP returnChangeContributions,
    SEXP returnDataFrame)
{
    return runRoutine([&]() {
        return forwardModelBody(scores, dataPointer, storedSeeds, useStoredSeeds, modelPointer,
            effects, theta, randomSeed, returnVariables, returnSeeds, useStreams,
            addChainToStore, returnChains, returnLogLikelihoods, returnActorStatistics,
            returnChangeContributions, returnDataFrame);
    });
}

}
