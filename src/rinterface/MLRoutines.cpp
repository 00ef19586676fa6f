// The maximum-likelihood routines: mlMakeChains builds and burns in the first
// chain of every period, mlInitializeSubProcesses files chains handed back
// from R (in a worker process, say), mlPeriod improves the newest chain of a
// period by Metropolis-Hastings steps and returns its scores, derivatives,
// counts and log-likelihood, getChainProbabilities evaluates a stored chain
// and clearStoredChains trims the store.
#include "rinterface/MLRoutines.h"

#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "engine/DependentVariable.h"
#include "engine/EpochSimulation.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MLSimulation.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "model/Model.h"
#include "network/Network.h"
#include "rinterface/ChainObjects.h"
#include "rinterface/EffectRoutines.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/MLChecks.h"
#include "rinterface/Periods.h"
#include "rinterface/Protected.h"
#include "rinterface/RObjects.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"
#include "rinterface/SeedCheck.h"
#include "rinterface/SimulatedVariables.h"
#include "utils/Interrupt.h"
#include "utils/RError.h"
#include "utils/Utils.h"

namespace korva
{

namespace
{

// The steps that burn in a new chain.
const int BURNIN_STEPS = 500;

// The order is part of the interface: the argument vector holds its values in this order, and
// applySettings hands p[0] to p[6] to the matching setters by position. A change of order here
// must be made there and in the R caller too.
const char* const PROBABILITY_NAMES[] = {"insertDiagonal", "cancelDiagonal", "permute",
    "insertPermute", "deletePermute", "insertRandomMissing", "deleteRandomMissing"};
// Must equal the number of names above, since readSettings uses it as the bound when it indexes
// PROBABILITY_NAMES and as the length it demands of the argument.
const int PROBABILITIES = 7;

// A format for snprintf: getScores fills the %s with NOT_FOR_ML. The joined text has 73 characters
// and fits the 128-byte buffer there, which a longer wording must respect.
const char* const NON_CONSTANT_RATES = "Non constant rate effects are not yet %s";
const char* const NOT_FOR_ML = "implemented for maximum likelihood.";

// A probability: a finite number from 0 to 1.
double probability(SEXP x, R_xlen_t i, const std::string& what)
{
    // The range test below is negated as a whole so that NaN is refused too: every comparison with
    // NaN is false, and a test such as value < 0 || value > 1 would let it pass.
    const double value = doubleElement(x, i, what);
    if (!(value >= 0 && value <= 1))
    {
        throw RError(what + ": " + numberText(value) + " is not a probability");
    }
    return value;
}

// The likelihood settings of mlMakeChains and mlInitializeSubProcesses.
struct Settings
{
    // In the order of PROBABILITY_NAMES.
    double lprobabilities[PROBABILITIES];
    // This vector and the next hold one value per global period, counted through all groups, so
    // index j here is the index of the chain store as well.
    std::vector<double> lmissingNetwork;
    std::vector<double> lmissingBehavior;
    double lminimum;
    double lmaximum;
    double linitial;
    bool llocal;
};

// Reads a permutation length, kept as a double. Only the range is checked, so 2.5 passes; NaN
// fails the negated test and is refused. The upper bound keeps the value within what an int can
// hold.
double permutationLength(SEXP x, const std::string& what)
{
    const double value = firstDouble(x, what);
    if (!(value >= 1 && value <= INT_MAX))
    {
        throw RError(what + ": " + numberText(value) + " is not a length from 1 to " +
            std::to_string(INT_MAX));
    }
    return value;
}

// The R arguments of the settings.
struct SettingArguments
{
    // The entry points fill this struct by position and every field is a SEXP, so the compiler
    // would not notice two swapped fields. Keep the order here and in both initializers the same.
    SEXP probabilities;
    SEXP missingNetwork;
    SEXP missingBehavior;
    SEXP minimumLength;
    SEXP maximumLength;
    SEXP initialLength;
    SEXP localML;
};

// Turns the R arguments into checked settings without touching the model, so that a refused
// argument leaves the model's earlier settings and chains in place. The two missing-value vectors
// are read up to element periods - 1; further elements are ignored.
Settings readSettings(const std::string& routine, int periods, const SettingArguments& rArguments)
{
    SEXP probabilities = rArguments.probabilities;
    SEXP missingNetwork = rArguments.missingNetwork;
    SEXP missingBehavior = rArguments.missingBehavior;
    Settings settings;
    const std::string what = routine + ": proposal probabilities";
    if ((TYPEOF(probabilities) != REALSXP && TYPEOF(probabilities) != INTSXP) ||
        XLENGTH(probabilities) != PROBABILITIES)
    {
        // Reached for a wrong type as well as a wrong length. The message reports the number of
        // values only for numeric input and the R type name otherwise.
        std::string names;
        for (const char* name : PROBABILITY_NAMES)
        {
            names += std::string(names.empty() ? "" : ", ") + name;
        }
        throw RError(what + ": expected a numeric vector of " +
            std::to_string(PROBABILITIES) + " (" + names + "), found " +
            (TYPEOF(probabilities) == REALSXP || TYPEOF(probabilities) == INTSXP
                    ? std::to_string(XLENGTH(probabilities)) + " values"
                    : std::string(Rf_type2char(TYPEOF(probabilities)))));
    }
    double sum = 0;
    for (int i = 0; i < PROBABILITIES; i++)
    {
        // Each value is checked by itself before it enters the sum, so a negative one cannot hide
        // an excess of another: -0.5 and 1.5 would add up to 1.
        settings.lprobabilities[i] =
            probability(probabilities, i, what + ": " + PROBABILITY_NAMES[i]);
        sum += settings.lprobabilities[i];
    }
    // The moves of single ministeps take the rest.
    if (sum > 1 + 1e-12)
    {
        throw RError(what + ": their sum " + numberText(sum) + " exceeds 1");
    }

    const std::string networkWhat = routine + ": missing network probabilities";
    const std::string behaviorWhat = routine + ": missing behavior probabilities";
    checkMinimumLength(missingNetwork, periods, networkWhat);
    checkMinimumLength(missingBehavior, periods, behaviorWhat);
    for (int j = 0; j < periods; j++)
    {
        const std::string period = ", period " + std::to_string(j + 1);
        const double network = probability(missingNetwork, j, networkWhat + period);
        const double behavior = probability(missingBehavior, j, behaviorWhat + period);
        // The tolerance of 1e-12 absorbs rounding: decimal fractions that add up to 1 on paper can
        // end a few 1e-16 above it in binary. A real excess such as 0.6 + 0.5 is refused.
        if (network + behavior > 1 + 1e-12)
        {
            throw RError(routine + ": missing network and behavior probabilities" + period +
                ": their sum " + numberText(network + behavior) + " exceeds 1");
        }
        settings.lmissingNetwork.push_back(network);
        settings.lmissingBehavior.push_back(behavior);
    }

    settings.lminimum =
        permutationLength(rArguments.minimumLength, routine + ": minimum permutation length");
    settings.lmaximum =
        permutationLength(rArguments.maximumLength, routine + ": maximum permutation length");
    settings.linitial =
        permutationLength(rArguments.initialLength, routine + ": initial permutation length");
    // Equal bounds are accepted, which leaves a single possible length. The initial length is not
    // compared with the bounds.
    if (settings.lminimum > settings.lmaximum)
    {
        throw RError(routine + ": minimum permutation length " + numberText(settings.lminimum) +
            " exceeds the maximum " + numberText(settings.lmaximum));
    }
    settings.llocal = flagValue(rArguments.localML, routine + ": local updates", true) != 0;
    return settings;
}

// Writes checked settings into the model and leaves the chain store empty, with room for the given
// number of global periods. The missing probabilities are only cleared here: the caller must
// append them afterwards, period by period, through appendMissingProbabilities.
void applySettings(Model* pModel, const Settings& rSettings, int periods)
{
    // A set-up gives every period its first chain: no chain of an earlier
    // one stays.
    for (int j = 0; j < pModel->chainStorePeriods(); j++)
    {
        // The loop runs over the periods of the earlier set-up, whose number may differ from the
        // new one, so it has to come before setupChainStore. The 0 is the number of chains to
        // keep.
        pModel->clearChainStore(0, j);
    }
    pModel->setupChainStore(periods);
    pModel->maximumPermutationLength(rSettings.lmaximum);
    pModel->minimumPermutationLength(rSettings.lminimum);
    pModel->initialPermutationLength(rSettings.linitial);
    pModel->initializeCurrentPermutationLength();
    const double* p = rSettings.lprobabilities;
    pModel->insertDiagonalProbability(p[0]);
    pModel->cancelDiagonalProbability(p[1]);
    pModel->permuteProbability(p[2]);
    pModel->insertPermuteProbability(p[3]);
    pModel->deletePermuteProbability(p[4]);
    pModel->insertRandomMissingProbability(p[5]);
    pModel->deleteRandomMissingProbability(p[6]);
    // A second set-up with other probabilities must not read the first's.
    pModel->clearMissingProbabilities();
    pModel->localML(rSettings.llocal);
}

// Appends the missing probabilities of global period j.
void appendMissingProbabilities(Model* pModel, const Settings& rSettings, int j)
{
    // Both setters append rather than assign by index. The calls must therefore come once per
    // period in the order j = 0, 1, 2 and so on, or the values read back at index j would belong
    // to another period.
    pModel->missingNetworkProbability(rSettings.lmissingNetwork[j]);
    pModel->missingBehaviorProbability(rSettings.lmissingBehavior[j]);
}

// The variables' acceptance or rejection counts: an integer matrix of
// variables x 10 whose data hold the ten counts of one variable after the
// other.
SEXP countMatrix(const MLSimulation& rSimulation, bool acceptances)
{
    // The counts live in the simulation's variables, so they cover whatever that simulation has
    // run so far, not just the latest period.
    const std::vector<DependentVariable*>& rVariables = rSimulation.rVariables();
    const int variables = static_cast<int>(rVariables.size());
    SEXP matrix = Rf_allocMatrix(INTSXP, variables, MLSimulation::OUTCOMES);
    int* values = INTEGER(matrix);
    for (int v = 0; v < variables; v++)
    {
        for (int i = 0; i < MLSimulation::OUTCOMES; i++)
        {
            // The count index runs fastest: count 3 of the second variable (v = 1) lands at
            // position 13. R fills matrices by column, so the rows of the result are not the
            // variables, and a reader has to take the data ten at a time.
            values[i + MLSimulation::OUTCOMES * v] =
                acceptances ? rVariables[v]->acceptances(i) : rVariables[v]->rejections(i);
        }
    }
    return matrix;
}

// Aborted steps are counted for the simulation as a whole, so this is one vector of ten rather
// than a matrix by variable.
SEXP abortVector(const MLSimulation& rSimulation)
{
    SEXP vector = Rf_allocVector(INTSXP, MLSimulation::OUTCOMES);
    for (int i = 0; i < MLSimulation::OUTCOMES; i++)
    {
        INTEGER(vector)[i] = rSimulation.aborts(i);
    }
    return vector;
}

// Loads R's generator state, runs the body and saves the state again, also
// when the body is interrupted: the draws it made stay made.
template<class Body>
void withRandomState(const std::string& routine, Body body)
{
    // The state is read before the first draw and written back after the last. An exception other
    // than Interrupted passes through without PutRNGstate, so the draws of a failed body are not
    // recorded in R's seed.
    getRandomState(routine);
    try
    {
        body();
    }
    catch (const Interrupted&)
    {
        PutRNGstate();
        throw;
    }
    PutRNGstate();
}

// A group and a period of it, both from 1 as R gives them, checked.
struct Period
{
    // Both are kept 0-based, although R counts from 1; readPeriod subtracts and periodName adds
    // the one again.
    int group;
    int period;
    // The position among the periods of all groups. It indexes the chain store and the missing
    // probabilities, while the current permutation lengths are indexed by the period within the
    // group.
    int global;
};

// The group is checked first because the number of periods allowed depends on it and rGroups[g -
// 1] would otherwise be read out of range. With 2 groups, 0 and 3 are refused; group 2 becomes
// index 1.
Period readPeriod(const GroupList& rGroups, SEXP group, SEXP period, const std::string& routine)
{
    Period result;
    const int groups = static_cast<int>(rGroups.size());
    const int g = flagValue(group, routine + ": group", false);
    if (g < 1 || g > groups)
    {
        throw RError(routine + ": group: " + std::to_string(g) + " is not a group (from 1 to " +
            std::to_string(groups) + ")");
    }
    const int periods = periodCount(rGroups[g - 1]);
    const int k = flagValue(period, routine + ": period", false);
    if (k < 1 || k > periods)
    {
        throw RError(routine + ": period: " + std::to_string(k) + " is not a period of group " +
            std::to_string(g) + " (from 1 to " + std::to_string(periods) + ")");
    }
    result.group = g - 1;
    result.period = k - 1;
    result.global = periodFromStart(rGroups, result.group, result.period);
    return result;
}

// For messages only: it counts from 1, as the caller in R does.
std::string periodName(const Period& rPeriod)
{
    return "group " + std::to_string(rPeriod.group + 1) + ", period " +
        std::to_string(rPeriod.period + 1);
}

// The chains stored for the period; the store must have been set up.
std::vector<Chain*>& storedChains(Model* pModel, const Period& rPeriod,
    const std::string& routine)
{
    // The returned reference points into the model's store, and the list may be empty even though
    // the period exists. The caller has to test for that before it takes the last chain.
    if (rPeriod.global >= pModel->chainStorePeriods())
    {
        throw RError(routine + ": no chains are stored for " + periodName(rPeriod) +
            ": call mlMakeChains or mlInitializeSubProcesses first");
    }
    return pModel->rChainStore(rPeriod.global);
}

// A stored chain serves the group and period it was made for alone: one of
// another group list is refused before anything reads its ministeps, which
// point into that list's groups.
const Chain& ownChain(const Chain* pChain, const Data* pData, const Period& rPeriod,
    const std::string& routine)
{
    if (pChain->dataSerial() != pData->serial() || pChain->period() != rPeriod.period)
    {
        throw RError(routine + ": group list: the chain stored for " + periodName(rPeriod) +
            " belongs to another group list: call mlMakeChains or mlInitializeSubProcesses "
            "with this one first");
    }
    return *pChain;
}

// The number of rows of all effects data frames together.
int effectRows(SEXP effects, const std::string& routine)
{
    // Adds up the rows of the frames, which sizes the vectors collectScores hands to getScores. An
    // empty list returns 0 early, since there is no first frame to find the columns in.
    checkedList(effects, routine + ": effects");
    const R_xlen_t frames = XLENGTH(effects);
    if (frames == 0)
    {
        return 0;
    }
    const EffectColumns columns = getColNosOfFirstFrame(effects, routine + ": effects");
    // Summed in 64 bits so that the total cannot wrap before the limit below is tested.
    long long rows = 0;
    for (R_xlen_t f = 0; f < frames; f++)
    {
        rows += EffectsFrame(VECTOR_ELT(effects, f), columns,
            routine + ": effects: frame " + std::to_string(f + 1)).rows();
    }
    // The derivatives take rows squared entries.
    if (rows > 46340)
    {
        throw RError(routine + ": effects: " + std::to_string(rows) + " rows are too many");
    }
    return static_cast<int>(rows);
}

// A chain read from R must belong to the group and period: it starts from
// the observation at the period, changed only where values are missing
// there, keeps behaviour values in their range and ends in the next
// observation wherever that is observed and the value may change.
void checkChainFitsData(Data* pData, const Chain& rChain, int period, const std::string& what)
{
    // Working copies of the state at the start of the period, keyed by variable id. They are
    // cloned and copied because the replay below changes them in place, and the observed data must
    // stay as they are.
    std::map<int, std::unique_ptr<Network>> networks;
    std::map<int, std::vector<int>> values;
    for (LongitudinalData* pVariable : pData->rDependentVariableData())
    {
        if (NetworkLongitudinalData* pNetworkData =
                dynamic_cast<NetworkLongitudinalData*>(pVariable))
        {
            networks[pNetworkData->id()].reset(pNetworkData->pNetwork(period)->clone());
        }
        else if (BehaviorLongitudinalData* pBehaviorData =
                     dynamic_cast<BehaviorLongitudinalData*>(pVariable))
        {
            const int* start = pBehaviorData->values(period);
            values[pBehaviorData->id()].assign(start, start + pBehaviorData->n());
        }
    }
    // Carries out one step on the working copies. The same code serves initial state differences
    // and ministeps; the start flag adds the rule that only a value missing at the start of the
    // period may differ from the data.
    auto apply = [&](const MiniStep* pStep, const std::string& where, bool start)
    {
        // A diagonal step changes nothing, so it has no effect to replay and no rule to break.
        if (pStep->diagonal())
        {
            return;
        }
        if (pStep->networkMiniStep())
        {
            // The static cast rests on the test of networkMiniStep just made; the step is taken to
            // be a behavior change when that test fails.
            const NetworkChange* pChange = static_cast<const NetworkChange*>(pStep);
            const int ego = pChange->ego();
            const int alter = pChange->alter();
            if (start && !pChange->pNetworkData()->missing(ego, alter, period))
            {
                throw RError(where + ": the tie from " + std::to_string(ego) + " to " +
                    std::to_string(alter) + " is observed at the start of the period");
            }
            Network* pNetwork = networks.at(pChange->variableId()).get();
            // A network step is a toggle: an existing tie is removed and an absent one is created.
            // Two steps on the same pair cancel out, so the order of the steps does not matter for
            // the final network.
            pNetwork->setTieValue(ego, alter, pNetwork->tieValue(ego, alter) ? 0 : 1);
            return;
        }
        const BehaviorChange* pChange = static_cast<const BehaviorChange*>(pStep);
        const BehaviorLongitudinalData* pBehaviorData = pChange->pBehaviorData();
        const int ego = pChange->ego();
        if (start && !pBehaviorData->missing(period, ego))
        {
            throw RError(where + ": the value of actor " + std::to_string(ego) +
                " is observed at the start of the period");
        }
        // Held by reference so that the next step of this actor starts from the new value.
        int& rValue = values.at(pChange->variableId())[ego];
        // Every intermediate value is checked, not just the last. In a range from 1 to 5, an actor
        // at 5 with steps +1 and -1 is refused at 6, although the chain would return to 5.
        const int next = rValue + pChange->difference();
        if (next < pBehaviorData->min() || next > pBehaviorData->max())
        {
            throw RError(where + ": actor " + std::to_string(ego) + " reaches the value " +
                std::to_string(next) + " outside the range " +
                std::to_string(pBehaviorData->min()) + " to " +
                std::to_string(pBehaviorData->max()) + " of " + pBehaviorData->name());
        }
        rValue = next;
    };
    // The differences go first because they turn the observed start into the state in which the
    // chain's first ministep happens. Replayed after the ministeps, they could report range errors
    // for valid chains.
    const std::vector<MiniStep*>& rDifferences = rChain.rInitialStateDifferences();
    for (std::size_t i = 0; i < rDifferences.size(); i++)
    {
        apply(rDifferences[i], what + ": initial state difference " + std::to_string(i + 1),
            true);
    }
    // The walk begins after pFirst and stops before pLast, so the two ends of the chain are not
    // replayed. The counter starts at 1 and serves the messages alone.
    int i = 1;
    for (const MiniStep* pStep = rChain.pFirst()->pNext(); pStep != rChain.pLast();
         pStep = pStep->pNext())
    {
        apply(pStep, what + ": ministep " + std::to_string(i++), false);
    }

    const std::string end = what + ": the chain does not end in the observation after period " +
        std::to_string(period + 1);
    for (LongitudinalData* pVariable : pData->rDependentVariableData())
    {
        if (NetworkLongitudinalData* pNetworkData =
                dynamic_cast<NetworkLongitudinalData*>(pVariable))
        {
            const Network* pEnd = pNetworkData->pNetwork(period + 1);
            const Network* pReached = networks.at(pNetworkData->id()).get();
            for (int ego = 0; ego < pNetworkData->n(); ego++)
            {
                for (int alter = 0; alter < pNetworkData->m(); alter++)
                {
                    // Three kinds of pair are not compared: the diagonal of a one-mode network,
                    // pairs missing in the next observation, and pairs structural at the start of
                    // the period. In a two-mode network ego and alter with equal numbers are an
                    // ordinary pair and are compared.
                    if ((pNetworkData->oneModeNetwork() && ego == alter) ||
                        pNetworkData->missing(ego, alter, period + 1) ||
                        pNetworkData->structural(ego, alter, period))
                    {
                        continue;
                    }
                    // Compares whether a tie exists, not the stored values, since the replay
                    // writes only 0 and 1.
                    if ((pEnd->tieValue(ego, alter) != 0) !=
                        (pReached->tieValue(ego, alter) != 0))
                    {
                        throw RError(end + ": " + pNetworkData->name() + ", the tie from " +
                            std::to_string(ego) + " to " + std::to_string(alter));
                    }
                }
            }
        }
        else if (BehaviorLongitudinalData* pBehaviorData =
                     dynamic_cast<BehaviorLongitudinalData*>(pVariable))
        {
            const std::vector<int>& rReached = values.at(pBehaviorData->id());
            for (int actor = 0; actor < pBehaviorData->n(); actor++)
            {
                // The same exemptions as for ties: a value missing at the end or structural at the
                // start is not compared.
                if (!pBehaviorData->missing(period + 1, actor) &&
                    !pBehaviorData->structural(period, actor) &&
                    pBehaviorData->value(period + 1, actor) != rReached[actor])
                {
                    throw RError(end + ": " + pBehaviorData->name() + ", actor " +
                        std::to_string(actor));
                }
            }
        }
    }
}

// The cast to int cannot overflow for the derivatives because effectRows limits the rows to 46340:
// 46340 squared is 2147395600, below the largest 32-bit int 2147483647, while 46341 squared is
// above it.
SEXP vectorOf(const std::vector<double>& rValues)
{
    return newDoubleVector(rValues.data(), static_cast<int>(rValues.size()));
}

// The scores (and derivatives, when pDerivatives is not null) of the
// simulation; a dry run on a new simulation checks the frames.
void collectScores(SEXP effects, const Period& rPeriod, const MLSimulation& rSimulation,
    int rows, std::vector<double>& rScores, std::vector<double>& rDerivatives)
{
    // Refilled with zeros on each call, so values from the dry run cannot remain. Entries that
    // getScores does not write, such as the basic rates of other periods, are returned as 0.
    rScores.assign(rows, 0.0);
    rDerivatives.assign(static_cast<std::size_t>(rows) * rows, 0.0);
    getScores(effects, rPeriod.period, rPeriod.group, &rSimulation, &rDerivatives, &rScores);
}

// Arguments and basic rates are checked before applySettings clears the store. After that point an
// error or an interrupt leaves the model with the new settings and with chains for just the
// periods already finished.
SEXP mlMakeChainsBody(SEXP dataPointer, SEXP modelPointer, const SettingArguments& arguments)
{
    const std::string routine = "mlMakeChains";
    const GroupList& groups = *pGroupList(dataPointer);
    Model* pModel = korva::pModel(modelPointer);
    const int periods = totalPeriods(groups);
    const Settings settings = readSettings(routine, periods, arguments);
    refuseSettings(groups, routine);
    checkBasicRates(groups, pModel, routine);
    applySettings(pModel, settings, periods);
    // The set-up returns chains and counts alone: whatever an earlier call
    // asked to collect, its chains and burn-in collect nothing.
    pModel->needScores(false);
    pModel->needDerivatives(false);
    pModel->needChangeContributions(false);

    // The result lists are filled inside the loop and held by Protected until the end; an object
    // placed in one of them is reachable for R's garbage collector and needs no protection of its
    // own.
    Protected minimalChains(Rf_allocVector(VECSXP, periods));
    Protected chains(Rf_allocVector(VECSXP, periods));
    Protected acceptances(Rf_allocVector(VECSXP, periods));
    Protected rejections(Rf_allocVector(VECSXP, periods));
    Protected aborts(Rf_allocVector(VECSXP, periods));
    withRandomState(routine, [&]
    {
        for (std::size_t g = 0; g < groups.size(); g++)
        {
            // One simulation serves the group: its counts grow over the
            // periods.
            MLSimulation simulation(groups[g], pModel);
            simulation.simpleRates(pModel->simpleRates());
            for (int k = 0; k < periodCount(groups[g]); k++)
            {
                checkInterrupt();
                const int j = periodFromStart(groups, static_cast<int>(g), k);
                // Appended immediately before being read back at index j. This works because the
                // loops over groups and periods visit j in ascending order, starting at 0.
                appendMissingProbabilities(pModel, settings, j);
                simulation.missingNetworkProbability(pModel->missingNetworkProbability(j));
                simulation.missingBehaviorProbability(pModel->missingBehaviorProbability(j));
                simulation.currentPermutationLength(pModel->currentPermutationLength(k));
                // The simulation is reused for the next period of the group, so the chain of the
                // previous one has to go before connect builds a new one.
                simulation.clearChain();
                try
                {
                    simulation.connect(k);
                    simulation.refuseImpossibleMiniSteps();
                    // Taken between connect and preburnin, so the list holds the chain as connect
                    // made it, before any step has changed it.
                    SET_VECTOR_ELT(minimalChains.get(), j,
                        getChainDFPlus(*simulation.pChain(), true));
                    simulation.preburnin();
                }
                catch (const RError& error)
                {
                    // The period is added to the message here because the calls in this block know
                    // nothing of the group. An interrupt is not an RError and passes to
                    // withRandomState.
                    throw RError(routine + ": " +
                        periodName(Period{static_cast<int>(g), k, j}) + ": " + error.what());
                }
                Chain* pChain = simulation.pChain();
                simulation.setUpProbabilityArray();
                for (int i = 0; i < BURNIN_STEPS; i++)
                {
                    pollInterrupt();
                    simulation.MLStep();
                }
                simulation.updateProbabilities();
                // Both sets of differences are brought up to date before the chain is stored and
                // converted, so the stored chain and the list returned to R describe the same
                // state.
                pChain->createInitialStateDifferences();
                simulation.createEndStateDifferences();
                pModel->chainStore(*pChain, j);

                SET_VECTOR_ELT(chains.get(), j, getChainList(*pChain));
                SET_VECTOR_ELT(acceptances.get(), j, countMatrix(simulation, true));
                SET_VECTOR_ELT(rejections.get(), j, countMatrix(simulation, false));
                SET_VECTOR_ELT(aborts.get(), j, abortVector(simulation));
                // Indexed by the period within the group: period k of the next group reads at the
                // top of its loop the length left here.
                pModel->currentPermutationLength(k, simulation.currentPermutationLength());
            }
        }
    });

    // Left unprotected on purpose: no R allocation follows, only assignments of objects that are
    // already protected, so the garbage collector has no occasion to run.
    SEXP result = Rf_allocVector(VECSXP, 5);
    SET_VECTOR_ELT(result, 0, minimalChains.get());
    SET_VECTOR_ELT(result, 1, chains.get());
    SET_VECTOR_ELT(result, 2, acceptances.get());
    SET_VECTOR_ELT(result, 3, rejections.get());
    SET_VECTOR_ELT(result, 4, aborts.get());
    return result;
}

// Takes chains made elsewhere instead of simulating them, so it draws no random numbers. It works
// in two passes: the first reads and checks every chain, the second changes the model.
SEXP mlInitializeSubProcessesBody(SEXP dataPointer, SEXP modelPointer,
    const SettingArguments& arguments, SEXP chainLists)
{
    const std::string routine = "mlInitializeSubProcesses";
    const GroupList& groups = *pGroupList(dataPointer);
    Model* pModel = korva::pModel(modelPointer);
    const int periods = totalPeriods(groups);
    const Settings settings = readSettings(routine, periods, arguments);
    refuseSettings(groups, routine);
    const std::string what = routine + ": chains";
    checkedList(chainLists, what);
    if (XLENGTH(chainLists) != periods)
    {
        throw RError(what + ": expected one chain list per period (" + std::to_string(periods) +
            "), found " + std::to_string(XLENGTH(chainLists)));
    }

    // Every chain is read and checked before the model changes.
    std::vector<std::unique_ptr<Chain>> read(periods);
    for (std::size_t g = 0; g < groups.size(); g++)
    {
        for (int k = 0; k < periodCount(groups[g]); k++)
        {
            const int j = periodFromStart(groups, static_cast<int>(g), k);
            const std::string where = what + ": group " + std::to_string(g + 1) + ", period " +
                std::to_string(k + 1);
            try
            {
                // The unique_ptr owns the chain at once, so when a later period is refused the
                // chains already read are freed as the exception leaves the function.
                read[j].reset(makeChainFromList(groups[g], VECTOR_ELT(chainLists, j), k));
            }
            catch (const RError& error)
            {
                throw RError(where + ": " + error.what());
            }
            checkChainFitsData(groups[g], *read[j], k, where);
        }
    }

    // Nothing before this line writes to the model. The passes cannot be merged, because
    // applySettings empties the store and a bad chain in the last period would then cost the
    // earlier chains.
    applySettings(pModel, settings, periods);
    for (int j = 0; j < periods; j++)
    {
        appendMissingProbabilities(pModel, settings, j);
        pModel->chainStore(*read[j], j);
    }
    return R_NilValue;
}

// Runs on a copy of the newest stored chain and evaluates the result. All checks and the dry run
// of the frames come before the first step, and the store is changed only after the run has ended.
SEXP mlPeriodBody(SEXP derivatives, SEXP dataPointer, SEXP modelPointer, SEXP effects,
    SEXP theta, SEXP group, SEXP period, SEXP steps, SEXP keepChain, SEXP returnDataFrame,
    SEXP returnVariables, SEXP returnChain, SEXP computeLikelihood, SEXP onlyLikelihood)
{
    const std::string routine = "mlPeriod";
    const bool wantDerivatives = flagValue(derivatives, routine + ": derivatives", false) != 0;
    const int stepCount = flagValue(steps, routine + ": number of steps", false);
    // Zero is allowed: the call then evaluates the stored chain under the given theta without
    // changing any ministep.
    if (stepCount < 0)
    {
        throw RError(routine + ": number of steps: " + std::to_string(stepCount) +
            " is negative");
    }
    const bool keep = flagValue(keepChain, routine + ": keep the chain", true) != 0;
    const bool dataFrame = flagValue(returnDataFrame, routine + ": returnDataFrame", true) != 0;
    const bool wantVariables = flagValue(returnVariables, routine + ": returnDeps", true) != 0;
    const bool wantChain = flagValue(returnChain, routine + ": returnChains", true) != 0;
    const bool wantLikelihood = flagValue(computeLikelihood, routine + ": returnLoglik", true) != 0;
    const bool onlyLoglik = flagValue(onlyLikelihood, routine + ": onlyLoglik", true) != 0;

    const GroupList* pGroups = pGroupList(dataPointer);
    Model* pModel = korva::pModel(modelPointer);
    refuseSettings(*pGroups, routine);
    const Period where = readPeriod(*pGroups, group, period, routine);
    std::vector<Chain*>& rStore = storedChains(pModel, where, routine);
    if (rStore.empty())
    {
        throw RError(routine + ": no chain is stored for " + periodName(where));
    }
    const int rows = effectRows(effects, routine);
    // Puts theta into the model. The check of the basic rates has to follow it, since the rates it
    // tests are the ones this call has just set.
    updateParameters(effects, theta, pGroups, pModel);
    checkPeriodBasicRates(*pGroups, pModel, where.group, where.period, effects, routine);

    MLSimulation simulation((*pGroups)[where.group], pModel);
    simulation.simpleRates(pModel->simpleRates());
    try
    {
        // The permutation length is looked up by the period within the group, the missing
        // probabilities by the global period. Mixing them up goes unnoticed with one group, where
        // both indices are the same.
        simulation.currentPermutationLength(pModel->currentPermutationLength(where.period));
        simulation.missingNetworkProbability(pModel->missingNetworkProbability(where.global));
        simulation.missingBehaviorProbability(pModel->missingBehaviorProbability(where.global));
    }
    catch (const std::out_of_range&)
    {
        throw RError(routine + ": the likelihood settings of " + periodName(where) +
            " are not set up: call mlMakeChains or mlInitializeSubProcesses first");
    }
    std::vector<double> scores;
    std::vector<double> derivativeValues;
    if (!onlyLoglik)
    {
        // The frames are read before the run, which changes the store.
        collectScores(effects, where, simulation, rows, scores, derivativeValues);
    }
    // The simulation gets a copy, so its steps leave the stored chain untouched. The ownership
    // check comes first, before any ministep of that chain is used.
    simulation.pChain(
        ownChain(rStore.back(), (*pGroups)[where.group], where, routine).copyChain());
    Chain* pChain = simulation.pChain();

    double logLikelihood = 0;
    Protected counts(Rf_allocVector(VECSXP, 3));
    Protected variables(Rf_allocVector(VECSXP,
        static_cast<R_xlen_t>(simulation.rVariables().size())));
    Protected chain(Rf_allocVector(VECSXP, 1));
    withRandomState(routine, [&]
    {
        // Collection is off during the steps, since scores are wanted of the final chain alone. It
        // is switched on again before updateProbabilities, which evaluates that chain.
        pModel->needScores(false);
        pModel->needDerivatives(false);
        pModel->needChangeContributions(false);
        pModel->numberMLSteps(stepCount);
        // Without steps the evaluation below is the only one needed.
        if (stepCount > 0)
        {
            simulation.runEpoch(where.period);
        }
        else
        {
            simulation.prepareEpoch(where.period);
        }

        pModel->needScores(!onlyLoglik);
        pModel->needDerivatives(wantDerivatives);
        simulation.updateProbabilities();
        if (wantLikelihood)
        {
            logLikelihood = simulation.calculateLikelihood();
        }
        pChain->createInitialStateDifferences();
        simulation.createEndStateDifferences();
        // Only a finished run replaces the chain it started from: an
        // interrupted or failed one leaves the store as it was.
        if (!keep)
        {
            pModel->deleteLastChainStore(where.global);
        }
        // The new chain becomes the last one, which the next call starts from. With two chains
        // stored, keeping gives three; otherwise the second is removed first and the number stays
        // two.
        pModel->chainStore(*pChain, where.global);
        pModel->currentPermutationLength(where.period, simulation.currentPermutationLength());

        SET_VECTOR_ELT(counts.get(), 0, countMatrix(simulation, true));
        SET_VECTOR_ELT(counts.get(), 1, countMatrix(simulation, false));
        SET_VECTOR_ELT(counts.get(), 2, abortVector(simulation));
        if (wantVariables)
        {
            // The variables must be brought to the state at the end of the chain before they are
            // converted, as var_to_sexp returns the values they hold at that moment.
            simulation.gotoLastState();
            for (std::size_t v = 0; v < simulation.rVariables().size(); v++)
            {
                SET_VECTOR_ELT(variables.get(), v, var_to_sexp(simulation.rVariables()[v]));
            }
        }
        if (wantChain)
        {
            // In chain order: the order is what the chain's probability is of.
            SET_VECTOR_ELT(chain.get(), 0,
                dataFrame ? getChainDFPlus(*pChain, false) : getChainList(*pChain));
        }
        if (!onlyLoglik)
        {
            collectScores(effects, where, simulation, rows, scores, derivativeValues);
        }
    });

    if (onlyLoglik)
    {
        // The short form has the log-likelihood first and then acceptances, rejections and aborts.
        // A chain or variables asked for together with onlyLoglik are not returned. The list is
        // protected because Rf_ScalarReal allocates.
        SEXP result = Rf_allocVector(VECSXP, 5);
        Protected protectedResult(result);
        SET_VECTOR_ELT(result, 0, Rf_ScalarReal(logLikelihood));
        for (int i = 0; i < 3; i++)
        {
            SET_VECTOR_ELT(result, i + 1, VECTOR_ELT(counts.get(), i));
        }
        return result;
    }
    // The positions are fixed, so R can read them by number. Elements 1 to 4 (counted from 0) are
    // not filled and stay NULL, as do 5 and 6 when the chain or the derivatives were not asked
    // for.
    SEXP result = Rf_allocVector(VECSXP, 12);
    Protected protectedResult(result);
    SET_VECTOR_ELT(result, 0, vectorOf(scores));
    if (wantChain)
    {
        SET_VECTOR_ELT(result, 5, chain.get());
    }
    if (wantDerivatives)
    {
        // The derivatives are collected along with the scores in either case; the flag decides
        // whether the model computes them and whether they are returned.
        SET_VECTOR_ELT(result, 6, vectorOf(derivativeValues));
    }
    for (int i = 0; i < 3; i++)
    {
        SET_VECTOR_ELT(result, i + 7, VECTOR_ELT(counts.get(), i));
    }
    // Stays at its initial 0 when the likelihood was not asked for, so a 0 here is no evaluation
    // by itself.
    SET_VECTOR_ELT(result, 10, Rf_ScalarReal(logLikelihood));
    SET_VECTOR_ELT(result, 11, variables.get());
    return result;
}

// Evaluates one stored chain without changing it or the store. It does change the model, which
// keeps the given theta and the collection flags set here.
SEXP getChainProbabilitiesBody(SEXP dataPointer, SEXP modelPointer, SEXP group, SEXP period,
    SEXP position, SEXP effects, SEXP theta, SEXP computeScores)
{
    const std::string routine = "getChainProbabilities";
    const GroupList* pGroups = pGroupList(dataPointer);
    Model* pModel = korva::pModel(modelPointer);
    refuseSettings(*pGroups, routine);
    const Period where = readPeriod(*pGroups, group, period, routine);
    const int index = flagValue(position, routine + ": position", false);
    const bool wantScores = flagValue(computeScores, routine + ": scores", false) != 0;
    const int rows = effectRows(effects, routine);
    updateParameters(effects, theta, pGroups, pModel);
    checkPeriodBasicRates(*pGroups, pModel, where.group, where.period, effects, routine);

    MLSimulation simulation((*pGroups)[where.group], pModel);
    simulation.simpleRates(pModel->simpleRates());
    // The number of periods is tested first so that a store that was never set up counts as 0
    // chains. Any position is then refused by the check below, and the list is not read out of
    // range.
    const int stored = where.global < pModel->chainStorePeriods()
        ? static_cast<int>(pModel->rChainStore(where.global).size())
        : 0;
    if (index < 1 || index > stored)
    {
        throw RError(routine + ": position " + std::to_string(index) + ": index invalid (" +
            std::to_string(stored) + " chains are stored for " + periodName(where) + ")");
    }
    std::vector<double> scores;
    std::vector<double> derivatives;
    if (wantScores)
    {
        collectScores(effects, where, simulation, rows, scores, derivatives);
    }
    // Position 1 is the newest chain. With 3 chains stored, position 1 reads index 2 and position
    // 3 reads index 0, the oldest.
    simulation.pChain(ownChain(pModel->rChainStore(where.global)[stored - index],
        (*pGroups)[where.group], where, routine).copyChain());
    pModel->needScores(wantScores);
    pModel->needDerivatives(false);
    pModel->needChangeContributions(false);
    // With no steps to make, the run evaluates the copied chain as it is.
    pModel->numberMLSteps(0);
    simulation.runEpoch(where.period);

    Protected result(Rf_allocVector(VECSXP, 3));
    SET_VECTOR_ELT(result.get(), 0, Rf_ScalarReal(simulation.calculateLikelihood()));
    if (wantScores)
    {
        // The second call fills the vectors with the values of the evaluated chain; the first,
        // before the run, only made sure that the frames can be read.
        collectScores(effects, where, simulation, rows, scores, derivatives);
        SET_VECTOR_ELT(result.get(), 1, vectorOf(scores));
    }
    return result.get();
}

// Here the period is the global one, counted through all groups from 1, unlike in mlPeriod, which
// takes a group and a period within it.
SEXP clearStoredChainsBody(SEXP modelPointer, SEXP keep, SEXP period)
{
    const std::string routine = "clearStoredChains";
    Model* pModel = korva::pModel(modelPointer);
    const int kept = flagValue(keep, routine + ": keep", false);
    const int j = flagValue(period, routine + ": period", false);
    const int periods = pModel->chainStorePeriods();
    if (j < 1 || j > periods)
    {
        throw RError(routine + ": period: " + std::to_string(j) +
            " is not a period of the chain store (" +
            (periods > 0 ? "from 1 to " + std::to_string(periods) : std::string("none")) + ")");
    }
    // The first argument is the number of chains to keep; applySettings passes 0 to empty a
    // period.
    pModel->clearChainStore(kept, j - 1);
    return R_NilValue;
}

} // namespace

// Writes one score per row of the frames, in frame order, and the derivatives one after the other:
// a single entry for a rate row and, for any other row, one for each non-rate row of its frame. A
// frame with 2 rate rows and 3 others fills 2 + 3 * 3 = 11 entries, fewer than the 25 that
// collectScores reserves. Derivatives between frames have no place.
void getScores(SEXP effects, int period, int group, const MLSimulation* pSimulation,
    std::vector<double>* pDerivatives, std::vector<double>* pScores)
{
    const std::string what = "effects";
    checkedList(effects, what);
    const R_xlen_t frames = XLENGTH(effects);
    if (frames == 0)
    {
        return;
    }
    const Model* pModel = pSimulation->pModel();
    const EffectColumns columns = getColNosOfFirstFrame(effects, what);
    std::size_t r = 0;
    std::size_t d = 0;
    // Guards every write, so vectors sized from other frames end in an exception rather than in a
    // write past their end.
    auto place = [](std::vector<double>* pValues, std::size_t i) -> double&
    {
        if (i >= pValues->size())
        {
            throw std::out_of_range("getScores: the vectors are shorter than the frames");
        }
        return (*pValues)[i];
    };
    for (R_xlen_t f = 0; f < frames; f++)
    {
        const EffectsFrame frame(VECTOR_ELT(effects, f), columns,
            what + ": frame " + std::to_string(f + 1));
        if (frame.rows() == 0)
        {
            continue;
        }
        // The name is read from the first row and used for the whole frame, which is therefore
        // expected to hold the effects of one dependent variable.
        const std::string variableName = frame.stringValue(EffectColumns::NAME, 0);
        std::vector<const EffectInfo*> effectInfos;
        for (int row = 0; row < frame.rows(); row++)
        {
            if (frame.stringValue(EffectColumns::TYPE, row) != "rate")
            {
                // Gathered before the main loop because the derivative row of an effect runs over
                // all non-rate effects of the frame, including those further down.
                effectInfos.push_back(
                    frame.pEffectInfo(EffectColumns::EFFECT_PTR, row, pModel, false));
            }
        }
        // Counts the non-rate rows met so far. For the rows rate, other, other it is 0 at the
        // second row and 1 at the third, which matches the positions in effectInfos.
        int next = 0;
        for (int row = 0; row < frame.rows(); row++, r++)
        {
            if (frame.stringValue(EffectColumns::TYPE, row) != "rate")
            {
                const EffectInfo* pEffectInfo = effectInfos[next++];
                place(pScores, r) = pSimulation->score(pEffectInfo);
                for (const EffectInfo* pColumn : effectInfos)
                {
                    place(pDerivatives, d++) = pSimulation->derivative(pEffectInfo, pColumn);
                }
                continue;
            }
            if (frame.stringValue(EffectColumns::SHORT_NAME, row) != "Rate")
            {
                char message[128];
                std::snprintf(message, sizeof(message), NON_CONSTANT_RATES, NOT_FOR_ML);
                throw RError(frame.where(row) + ": " + message);
            }
            // The frames number groups and periods from 1. A rate row of another group or period
            // writes nothing, yet both r and d move on, so each row keeps the same place whichever
            // period is evaluated.
            if (frame.integerValue(EffectColumns::PERIOD, row) == period + 1 &&
                frame.integerValue(EffectColumns::GROUP, row) == group + 1)
            {
                const DependentVariable* pVariable = pSimulation->pVariable(variableName);
                if (!pVariable)
                {
                    throw RError(frame.where(row) + ": group " + std::to_string(group + 1) +
                        " has no dependent variable named '" + variableName + "'");
                }
                place(pScores, r) = pVariable->basicRateScore();
                place(pDerivatives, d) = pVariable->basicRateDerivative();
            }
            d++;
        }
    }
}

} // namespace korva

using namespace korva;

extern "C" {

SEXP mlMakeChains(SEXP dataPointer, SEXP modelPointer, SEXP probabilities, SEXP missingNetwork,
    SEXP missingBehavior, SEXP minimumLength, SEXP maximumLength, SEXP initialLength,
    SEXP localML)
{
    return runRoutine([&]() {
        // The fields go in by position and must follow the order in SettingArguments.
        return mlMakeChainsBody(dataPointer, modelPointer,
            SettingArguments{probabilities, missingNetwork, missingBehavior, minimumLength,
                maximumLength, initialLength, localML});
    });
}

SEXP mlInitializeSubProcesses(SEXP dataPointer, SEXP modelPointer, SEXP probabilities,
    SEXP missingNetwork, SEXP missingBehavior, SEXP minimumLength, SEXP maximumLength,
    SEXP initialLength, SEXP chains, SEXP localML)
{
    return runRoutine([&]() {
        // The chains argument stands before localML in this routine's parameters but is passed
        // apart from the settings, so the initializer skips it.
        return mlInitializeSubProcessesBody(dataPointer, modelPointer,
            SettingArguments{probabilities, missingNetwork, missingBehavior, minimumLength,
                maximumLength, initialLength, localML},
            chains);
    });
}

SEXP mlPeriod(SEXP derivatives, SEXP dataPointer, SEXP modelPointer, SEXP effects, SEXP theta,
    SEXP group, SEXP period, SEXP steps, SEXP keepChain, SEXP returnDataFrame,
    SEXP returnVariables, SEXP returnChain, SEXP computeLikelihood, SEXP onlyLikelihood)
{
    return runRoutine([&]() {
        return mlPeriodBody(derivatives, dataPointer, modelPointer, effects, theta, group,
            period, steps, keepChain, returnDataFrame, returnVariables, returnChain,
            computeLikelihood, onlyLikelihood);
    });
}

SEXP getChainProbabilities(SEXP dataPointer, SEXP modelPointer, SEXP group, SEXP period,
    SEXP position, SEXP effects, SEXP theta, SEXP computeScores)
{
    return runRoutine([&]() {
        return getChainProbabilitiesBody(dataPointer, modelPointer, group, period, position,
            effects, theta, computeScores);
    });
}

SEXP clearStoredChains(SEXP modelPointer, SEXP keep, SEXP period)
{
    return runRoutine([&]() { return clearStoredChainsBody(modelPointer, keep, period); });
}

}
