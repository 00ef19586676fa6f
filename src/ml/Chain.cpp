/*
 * Keeps the ministeps of one period as a doubly linked list between two sentinels, and owns them.
 * Ordering keys that grow along the list let two steps be compared without walking it, and each
 * option has its own sublist in the same order. Side lists of all, diagonal, missing and
 * cancelling steps support random draws; every step stores its positions in them. insertBefore and
 * remove keep links, keys, sublists, side lists and rate sums in agreement, so steps should enter
 * and leave only through them. connect builds a chain from observed differences, and copyChain
 * duplicates one.
 */
#include "ml/Chain.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "ml/BehaviorChange.h"
#include "ml/MLSimulation.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "ml/StateDifferences.h"
#include "engine/DependentVariable.h"
#include "model/State.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/RError.h"
#include "utils/Random.h"

namespace korva
{

namespace
{

// A midpoint must keep this distance from both neighbours; below it the
// whole list is renumbered.
const double MINIMUM_KEY_GAP = 1e-10;

// Versions are unique over all chains: a chain made where another one was
// deleted never takes its versions.
unsigned long lastVersion = 0;

MiniStep* drawFrom(const std::vector<MiniStep*>& rIndex)
{
    // The list must not be empty, since an element is read without a test.
    return rIndex[nextInt(static_cast<int>(rIndex.size()))];
}

// Whether two network variables join the same senders to the same receivers,
// so that a tie (ego, alter) means the same pair of actors in both.
bool sameActorSets(const NetworkLongitudinalData* pFirst, const NetworkLongitudinalData* pSecond)
{
    return pFirst->pSenders() == pSecond->pSenders() &&
        pFirst->pReceivers() == pSecond->pReceivers();
}

} // namespace

Chain::Chain(Data* pData) :
    lpFirst(new MiniStep(nullptr, 0)),
    lpLast(new MiniStep(nullptr, 0)),
    lpData(pData),
    ldataSerial(pData ? pData->serial() : 0),
    lperiod(-1),
    lpInitialState(nullptr),
    linitialStateOwned(false),
    lmu(0),
    lsigma2(0),
    lfinalReciprocalRate(0),
    lversion(++lastVersion)
{
    lpFirst->pNext(lpLast);
    lpLast->pPrevious(lpFirst);
    lpFirst->orderingKey(0);
    lpLast->orderingKey(1);
    // The last sentinel is drawable but the first is not. A drawn step serves as the place to
    // insert before, so drawing the last sentinel means appending, and an empty chain still offers
    // one place.
    appendToIndex(lministeps, lpLast, &MiniStep::index);
}

void Chain::newVersion()
{
    // Inserting, removing, clearing and changing the initial state all take a new version, whereas
    // onReciprocalRateChange leaves it as it is.
    lversion = ++lastVersion;
}

Chain::Chain() : Chain(nullptr)
{
}

Chain::~Chain()
{
    clear();
    delete lpFirst;
    delete lpLast;
    delete lpInitialState;
    // The difference lists are not touched by clear(), so they are freed separately.
    deleteInitialStateDifferences();
    clearEndStateDifferences();
}

void Chain::clear()
{
    newVersion();
    MiniStep* pStep = lpFirst->pNext();
    while (pStep != lpLast)
    {
        // The successor is read before the step is deleted, as its link goes with it.
        MiniStep* pNext = pStep->pNext();
        delete pStep;
        pStep = pNext;
    }
    lpFirst->pNext(lpLast);
    lpLast->pPrevious(lpFirst);
    // Only the last key needs a reset: the first sentinel has key 0 from the constructor and gets
    // 0 again from every renumbering.
    lpLast->orderingKey(1);
    lministeps.clear();
    appendToIndex(lministeps, lpLast, &MiniStep::index);
    ldiagonalMinisteps.clear();
    lconsecutiveCancelingPairs.clear();
    lmissingNetworkMiniSteps.clear();
    lmissingBehaviorMiniSteps.clear();
    lfirstMiniStepPerOption.clear();
    lmu = 0;
    lsigma2 = 0;
    lfinalReciprocalRate = 0;
}

void Chain::setupInitialState(bool ownedValues)
{
    newVersion();
    checkData("Chain::setupInitialState");
    delete lpInitialState;
    // If building the new state throws, the destructor must not find the deleted one here.
    lpInitialState = nullptr;
    lpInitialState = new State(lpData, lperiod, ownedValues);
    linitialStateOwned = ownedValues;
}

void Chain::checkData(const char* operation) const
{
    if (!lpData)
    {
        throw std::logic_error(std::string(operation) + ": a chain without data");
    }
}

// The stored position must equal the step's place in the list, because removeFromIndex relies on
// it to find the step without a search.
void Chain::appendToIndex(std::vector<MiniStep*>& rIndex, MiniStep* pStep,
    PositionSetter setPosition)
{
    (pStep->*setPosition)(static_cast<int>(rIndex.size()));
    rIndex.push_back(pStep);
}

void Chain::removeFromIndex(std::vector<MiniStep*>& rIndex, MiniStep* pStep,
    PositionGetter position, PositionSetter setPosition)
{
    // The last element fills the hole.
    const int hole = (pStep->*position)();
    // Removing B from A, B, C, D moves D to position 1 and gives A, D, C, so the lists have no
    // meaningful order. If the step is itself the last element it is first given its own position
    // again; the -1 must therefore be written last.
    MiniStep* pMoved = rIndex.back();
    rIndex[hole] = pMoved;
    (pMoved->*setPosition)(hole);
    rIndex.pop_back();
    (pStep->*setPosition)(-1);
}

// Brings a step's membership in the pair list in line with its present links, and does nothing
// when they already agree. Null is accepted because a step may have no predecessor of the same
// option.
void Chain::updateCancelingPairIndex(MiniStep* pStep)
{
    if (!pStep)
    {
        return;
    }
    const bool first = pStep->firstOfConsecutiveCancelingPair();
    const bool inIndex = pStep->consecutiveCancelingPairIndex() >= 0;
    if (first && !inIndex)
    {
        appendToIndex(lconsecutiveCancelingPairs, pStep, &MiniStep::consecutiveCancelingPairIndex);
    }
    else if (!first && inIndex)
    {
        removeFromIndex(lconsecutiveCancelingPairs, pStep,
            &MiniStep::consecutiveCancelingPairIndex, &MiniStep::consecutiveCancelingPairIndex);
    }
}

void Chain::renumber()
{
    double key = 0;
    // Both sentinels are included, so an empty chain gets the keys 0 and 1. The relative order
    // stays the same, which leaves the option sublists valid.
    for (MiniStep* pStep = lpFirst; pStep; pStep = pStep->pNext())
    {
        pStep->orderingKey(key);
        key += 1;
    }
}

// Finds the last step of an option whose key is strictly below the given one, or null when there
// is none. With keys 1, 4 and 9 and the key 5, both ends are 4 away, so the walk starts at the
// first and stops at 4, because 9 is not below 5.
MiniStep* Chain::lastBefore(const OptionSteps& rSteps, double key)
{
    MiniStep* pFirst = rSteps.pFirst;
    if (!pFirst || pFirst->orderingKey() >= key)
    {
        return nullptr;
    }
    MiniStep* pLast = rSteps.pLast;
    if (pLast->orderingKey() < key)
    {
        return pLast;
    }
    // The key lies between the two ends: walk from the nearer one.
    if (key - pFirst->orderingKey() <= pLast->orderingKey() - key)
    {
        MiniStep* pStep = pFirst;
        // The last step's key is at least the given key, so the walk stops before it runs out of
        // successors.
        while (pStep->pNextWithSameOption()->orderingKey() < key)
        {
            pStep = pStep->pNextWithSameOption();
        }
        return pStep;
    }
    // The last step is already known not to lie before the key. A predecessor exists because the
    // first step does, and that first step also ends the walk.
    MiniStep* pStep = pLast->pPreviousWithSameOption();
    while (pStep->orderingKey() >= key)
    {
        pStep = pStep->pPreviousWithSameOption();
    }
    return pStep;
}

// Places the step in its option's sublist by key, so the key must be final before this runs.
void Chain::linkWithSameOption(MiniStep* pStep)
{
    OptionSteps& rSteps = lfirstMiniStepPerOption[*pStep->pOption()];
    MiniStep* pPrevious = lastBefore(rSteps, pStep->orderingKey());
    MiniStep* pNext = pPrevious ? pPrevious->pNextWithSameOption() : rSteps.pFirst;
    pStep->pPreviousWithSameOption(pPrevious);
    pStep->pNextWithSameOption(pNext);
    if (pPrevious)
    {
        pPrevious->pNextWithSameOption(pStep);
    }
    else
    {
        rSteps.pFirst = pStep;
    }
    if (pNext)
    {
        pNext->pPreviousWithSameOption(pStep);
    }
    else
    {
        rSteps.pLast = pStep;
    }
}

void Chain::unlinkFromSameOption(MiniStep* pStep)
{
    MiniStep* pPrevious = pStep->pPreviousWithSameOption();
    MiniStep* pNext = pStep->pNextWithSameOption();
    if (pPrevious)
    {
        pPrevious->pNextWithSameOption(pNext);
    }
    if (pNext)
    {
        pNext->pPreviousWithSameOption(pPrevious);
    }
    // Only an end of the option's list needs its entry.
    if (!pPrevious || !pNext)
    {
        // When the only step of an option leaves, the entry stays with two null ends. Readers of
        // the map must therefore accept an entry without steps.
        OptionSteps& rSteps = lfirstMiniStepPerOption[*pStep->pOption()];
        if (!pPrevious)
        {
            rSteps.pFirst = pNext;
        }
        if (!pNext)
        {
            rSteps.pLast = pPrevious;
        }
    }
    pStep->pPreviousWithSameOption(nullptr);
    pStep->pNextWithSameOption(nullptr);
}

// Takes over the step, which must not be in a chain, and places it directly before pBefore; the
// last sentinel appends. The links come first since a renumbering walks them, then the key, then
// the sublist that is sorted by key, and finally the pair list that depends on both kinds of
// links.
void Chain::insertBefore(MiniStep* pStep, MiniStep* pBefore)
{
    newVersion();
    MiniStep* pPrevious = pBefore->pPrevious();
    pStep->pPrevious(pPrevious);
    pStep->pNext(pBefore);
    pPrevious->pNext(pStep);
    pBefore->pPrevious(pStep);
    pStep->pChain(this);

    const double a = pPrevious->orderingKey();
    const double b = pBefore->orderingKey();
    // Between neighbours with keys 2 and 3 the step gets 2.5, and no other key changes.
    const double c = (a + b) * 0.5;
    if (c - a > MINIMUM_KEY_GAP && b - c > MINIMUM_KEY_GAP)
    {
        pStep->orderingKey(c);
    }
    else if (pBefore == lpLast)
    {
        // Appending, as the forward simulation and every copy do step after
        // step, halves the gap to the last sentinel each time; renumbering
        // the whole list every 34 appends would make filling a chain
        // quadratic. The last sentinel has no neighbour to its right and
        // simply moves on.
        pStep->orderingKey(a + 1);
        lpLast->orderingKey(a + 2);
    }
    else
    {
        // The step is already linked in, so it receives its key along with the others.
        renumber();
    }

    if (pStep->diagonal())
    {
        appendToIndex(ldiagonalMinisteps, pStep, &MiniStep::diagonalIndex);
    }
    // Depends on the chain's period, which must therefore be set before steps are inserted, as
    // connect and copyChain do.
    if (pStep->missingEnd(lperiod))
    {
        appendToIndex(pStep->networkMiniStep() ? lmissingNetworkMiniSteps :
            lmissingBehaviorMiniSteps, pStep, &MiniStep::missingIndex);
    }
    appendToIndex(lministeps, pStep, &MiniStep::index);

    linkWithSameOption(pStep);

    // These are the steps whose successor in the chain or in the option's sublist has just
    // changed, so only their pair status can differ.
    updateCancelingPairIndex(pStep->pPrevious());
    updateCancelingPairIndex(pStep->pPreviousWithSameOption());
    updateCancelingPairIndex(pStep);

    const double rate = pStep->reciprocalRate();
    // The sums run over the reciprocal rates and their squares: rates 0.5 and 0.25 give 0.75 and
    // 0.3125.
    lmu += rate;
    lsigma2 += rate * rate;
}

// Takes the step out without deleting it, so the caller owns it afterwards. It must be a ministep
// of this chain and not a sentinel.
void Chain::remove(MiniStep* pStep)
{
    newVersion();
    MiniStep* pPrevious = pStep->pPrevious();
    MiniStep* pNext = pStep->pNext();
    pPrevious->pNext(pNext);
    pNext->pPrevious(pPrevious);
    pStep->pPrevious(nullptr);
    pStep->pNext(nullptr);

    // Kept now because unlinking clears the pointer, and this neighbour's pair status has to be
    // judged again below.
    MiniStep* pPreviousWithSameOption = pStep->pPreviousWithSameOption();
    unlinkFromSameOption(pStep);

    updateCancelingPairIndex(pPrevious);
    updateCancelingPairIndex(pPreviousWithSameOption);
    updateCancelingPairIndex(pStep);

    // The stored positions tell the memberships that insertion found.
    if (pStep->diagonalIndex() >= 0)
    {
        removeFromIndex(ldiagonalMinisteps, pStep, &MiniStep::diagonalIndex,
            &MiniStep::diagonalIndex);
    }
    if (pStep->missingIndex() >= 0)
    {
        removeFromIndex(pStep->networkMiniStep() ? lmissingNetworkMiniSteps :
            lmissingBehaviorMiniSteps, pStep, &MiniStep::missingIndex, &MiniStep::missingIndex);
    }
    removeFromIndex(lministeps, pStep, &MiniStep::index, &MiniStep::index);

    const double rate = pStep->reciprocalRate();
    lmu -= rate;
    lsigma2 -= rate * rate;
    pStep->pChain(nullptr);
}

// Must be called while the step still has its old rate, which is read from it here. A change from
// 0.5 to 0.25 lowers the sum by 0.25 and the sum of squares by 0.1875.
void Chain::onReciprocalRateChange(const MiniStep* pStep, double value)
{
    const double current = pStep->reciprocalRate();
    lmu += value - current;
    lsigma2 += value * value - current * current;
}

MiniStep* Chain::randomMiniStep() const
{
    return drawFrom(lministeps);
}

MiniStep* Chain::randomDiagonalMiniStep() const
{
    return drawFrom(ldiagonalMinisteps);
}

MiniStep* Chain::randomConsecutiveCancelingPair() const
{
    // The list holds the first step of each pair, so that is the one returned.
    return drawFrom(lconsecutiveCancelingPairs);
}

MiniStep* Chain::randomMissingNetworkMiniStep() const
{
    return drawFrom(lmissingNetworkMiniSteps);
}

MiniStep* Chain::randomMissingBehaviorMiniStep() const
{
    return drawFrom(lmissingBehaviorMiniSteps);
}

MiniStep* Chain::randomMiniStep(MiniStep* pFirst, MiniStep* pLast) const
{
    // Both ends can be drawn: an interval of three steps gives zero to two moves from the first.
    int steps = nextInt(intervalLength(pFirst, pLast));
    MiniStep* pStep = pFirst;
    while (steps-- > 0)
    {
        pStep = pStep->pNext();
    }
    return pStep;
}

int Chain::intervalLength(const MiniStep* pFirst, const MiniStep* pLast) const
{
    // Counts both ends, so an interval from a step to itself has length 1.
    int length = 1;
    for (const MiniStep* pStep = pFirst; pStep != pLast; pStep = pStep->pNext())
    {
        if (!pStep->pNext())
        {
            // Walking off the list would read through a null link.
            throw std::invalid_argument("Chain::intervalLength: last ministep not after first");
        }
        length++;
    }
    return length;
}

MiniStep* Chain::firstMiniStepForOption(const Option& rOption) const
{
    OptionMap::const_iterator iter = lfirstMiniStepPerOption.find(rOption);
    return iter == lfirstMiniStepPerOption.end() ? nullptr : iter->second.pFirst;
}

MiniStep* Chain::nextMiniStepForOption(const Option& rOption, const MiniStep* pStep) const
{
    OptionMap::const_iterator iter = lfirstMiniStepPerOption.find(rOption);
    if (iter == lfirstMiniStepPerOption.end())
    {
        return nullptr;
    }
    // The search is strict, so if pStep itself has this option the result is pStep and not its
    // successor. pStep may also belong to another option, since keys are comparable across the
    // whole chain.
    MiniStep* pBefore = lastBefore(iter->second, pStep->orderingKey());
    return pBefore ? pBefore->pNextWithSameOption() : iter->second.pFirst;
}

// Rather than walking the chain, both link lookups visit the option lists of
// the tie in every network variable on the same actor sets.
MiniStep* Chain::extremeMiniStepForLink(const MiniStep* pStep, bool latest) const
{
    MiniStep* pFound = nullptr;
    const NetworkLongitudinalData* pStepData =
        lpData ? lpData->pNetworkData(pStep->variableName()) : nullptr;
    if (pStepData && pStep->networkMiniStep())
    {
        const NetworkChange* pChange = static_cast<const NetworkChange*>(pStep);
        for (LongitudinalData* pVariable : lpData->rDependentVariableData())
        {
            const NetworkLongitudinalData* pNetworkData =
                dynamic_cast<const NetworkLongitudinalData*>(pVariable);
            if (!pNetworkData || !sameActorSets(pNetworkData, pStepData))
            {
                continue;
            }
            OptionMap::const_iterator iter = lfirstMiniStepPerOption.find(
                Option(pNetworkData->id(), pChange->ego(), pChange->alter()));
            if (iter == lfirstMiniStepPerOption.end())
            {
                continue;
            }
            // The sublists are in chain order, so one end of each is enough and the keys decide
            // between variables.
            MiniStep* pCandidate = latest ? iter->second.pLast : iter->second.pFirst;
            if (pCandidate &&
                (!pFound ||
                    (latest ? pCandidate->orderingKey() > pFound->orderingKey()
                            : pCandidate->orderingKey() < pFound->orderingKey())))
            {
                pFound = pCandidate;
            }
        }
    }
    return pFound;
}

MiniStep* Chain::pLastMiniStepForLink(const MiniStep* pStep) const
{
    MiniStep* pFound = extremeMiniStepForLink(pStep, true);
    // The first sentinel stands for no such step, so the step after the result is still the
    // earliest place to insert before.
    return pFound ? pFound : lpFirst;
}

MiniStep* Chain::pFirstMiniStepForLink(const MiniStep* pStep) const
{
    MiniStep* pFound = extremeMiniStepForLink(pStep, false);
    // The last sentinel stands for no such step, which leaves the whole chain as the range before
    // it.
    return pFound ? pFound : lpLast;
}

void Chain::addInitialStateDifference(MiniStep* pStep)
{
    // The chain owns the step from here on and deletes it with the list.
    linitialStateDifferences.push_back(pStep);
}

void Chain::addEndStateDifference(MiniStep* pStep)
{
    lendStateDifferences.push_back(pStep);
}

void Chain::deleteInitialStateDifferences()
{
    for (MiniStep* pStep : linitialStateDifferences)
    {
        delete pStep;
    }
    linitialStateDifferences.clear();
}

void Chain::clearEndStateDifferences()
{
    for (MiniStep* pStep : lendStateDifferences)
    {
        delete pStep;
    }
    lendStateDifferences.clear();
}

// Rebuilds the list of steps that lead from the observed values at the start of the period to the
// current initial state.
void Chain::createInitialStateDifferences()
{
    checkData("Chain::createInitialStateDifferences");
    deleteInitialStateDifferences();
    if (!lpInitialState)
    {
        throw std::logic_error("Chain::createInitialStateDifferences: no initial state");
    }
    for (LongitudinalData* pVariable : lpData->rDependentVariableData())
    {
        if (NetworkLongitudinalData* pNetworkData =
                dynamic_cast<NetworkLongitudinalData*>(pVariable))
        {
            const Network* pInitial = lpInitialState->pNetwork(pNetworkData->name());
            if (!pInitial)
            {
                throw std::logic_error("Chain::createInitialStateDifferences: no network " +
                    pNetworkData->name() + " in the initial state");
            }
            // The observation is the starting point and the initial state the target, in the same
            // order as connect passes two observations.
            appendNetworkDifferences(pNetworkData, *pNetworkData->pNetwork(lperiod), *pInitial,
                lperiod, linitialStateDifferences);
        }
        else if (BehaviorLongitudinalData* pBehaviorData =
                     dynamic_cast<BehaviorLongitudinalData*>(pVariable))
        {
            const int* initial = lpInitialState->behaviorValues(pBehaviorData->name());
            if (!initial)
            {
                throw std::logic_error("Chain::createInitialStateDifferences: no values of " +
                    pBehaviorData->name() + " in the initial state");
            }
            appendBehaviorDifferences(pBehaviorData, pBehaviorData->values(lperiod), initial,
                lperiod, linitialStateDifferences);
        }
    }
}

void Chain::changeInitialState(const MiniStep* pStep)
{
    newVersion();
    if (!lpInitialState)
    {
        throw std::logic_error("Chain::changeInitialState: no initial state");
    }
    // A borrowing initial state holds the observed values themselves.
    if (!linitialStateOwned)
    {
        throw std::logic_error("Chain::changeInitialState: the initial state holds the "
                               "observed values");
    }
    if (pStep->diagonal())
    {
        return;
    }
    const std::string name = pStep->variableName();
    if (pStep->networkMiniStep())
    {
        const NetworkChange* pChange = static_cast<const NetworkChange*>(pStep);
        // An owning state made these networks itself: they may change.
        Network* pNetwork = const_cast<Network*>(lpInitialState->pNetwork(name));
        if (!pNetwork)
        {
            throw std::logic_error("Chain::changeInitialState: no network " + name +
                " in the initial state");
        }
        const int ego = pChange->ego();
        const int alter = pChange->alter();
        // Ties are 0 or 1 here, so this toggles: 0 becomes 1 and 1 becomes 0.
        pNetwork->setTieValue(ego, alter, 1 - pNetwork->tieValue(ego, alter));
    }
    else if (pStep->behaviorMiniStep())
    {
        const BehaviorChange* pChange = static_cast<const BehaviorChange*>(pStep);
        int* values = const_cast<int*>(lpInitialState->behaviorValues(name));
        if (!values)
        {
            throw std::logic_error("Chain::changeInitialState: no values of " + name +
                " in the initial state");
        }
        const int ego = pChange->ego();
        // The values are a plain array, so a bad actor would write outside it.
        if (ego < 0 || ego >= pChange->pData()->n())
        {
            throw std::out_of_range("Chain::changeInitialState: actor out of range");
        }
        values[ego] += pChange->difference();
    }
}

// The differences start from the observed values, so the initial state must hold those when this
// is called. A second run would toggle the ties back and add the behaviour differences twice.
void Chain::recreateInitialState()
{
    for (const MiniStep* pStep : linitialStateDifferences)
    {
        changeInitialState(pStep);
    }
}

namespace
{

// Owns the ministeps not yet placed in a chain.
struct PendingSteps
{
    std::vector<MiniStep*> steps;

    ~PendingSteps()
    {
        // Placed steps have been replaced by null, which delete ignores, so only the unplaced ones
        // are freed.
        for (MiniStep* pStep : steps)
        {
            delete pStep;
        }
    }
};

} // namespace

// Makes a single random try between pFirst and pLast, both included. The simulation is reset and
// replays the chain up to the drawn place, so that the step is judged in the state it would meet
// there. Null means that this one place failed, not that the range has no valid place.
MiniStep* Chain::validPlace(MiniStep* pStep, MiniStep* pFirst, MiniStep* pLast,
    MLSimulation* pSimulation)
{
    MiniStep* pBefore = randomMiniStep(pFirst, pLast);
    pSimulation->initialize(lperiod);
    pSimulation->executeMiniSteps(lpFirst->pNext(), pBefore);
    return pSimulation->variable(pStep)->validMiniStep(pStep, true) ? pBefore : nullptr;
}

// Replaces the chain's ministeps by ones that lead from the observation at the start of the period
// to the next, at random places. The period is set after clearing and before the first insertion,
// which reads it.
void Chain::connect(int period, MLSimulation* pSimulation)
{
    checkData("Chain::connect");
    clear();
    lperiod = period;

    PendingSteps pending;
    for (LongitudinalData* pVariable : lpData->rDependentVariableData())
    {
        if (NetworkLongitudinalData* pNetworkData =
                dynamic_cast<NetworkLongitudinalData*>(pVariable))
        {
            appendNetworkDifferences(pNetworkData, *pNetworkData->pNetwork(period),
                *pNetworkData->pNetwork(period + 1), period, pending.steps);
        }
        else if (BehaviorLongitudinalData* pBehaviorData =
                     dynamic_cast<BehaviorLongitudinalData*>(pVariable))
        {
            appendBehaviorDifferences(pBehaviorData, pBehaviorData->values(period),
                pBehaviorData->values(period + 1), period, pending.steps);
        }
    }

    // Without constraints every order is acceptable, so a shuffle and plain appends replace the
    // costly replay of the chain for each step.
    if (lpData->rNetworkConstraints().empty())
    {
        permuteVector(pending.steps);
        for (std::size_t i = 0; i < pending.steps.size(); i++)
        {
            insertBefore(pending.steps[i], lpLast);
            pending.steps[i] = nullptr;
        }
        pending.steps.clear();
        return;
    }

    // Ministeps without a valid place wait for the next pass, in order.
    const int passes = static_cast<int>(pSimulation->rVariables().size());
    // A step refused in one pass may fit later, once other steps have changed the state around it.
    for (int pass = 0; pass < passes && !pending.steps.empty(); pass++)
    {
        for (MiniStep*& rpStep : pending.steps)
        {
            MiniStep* pStep = rpStep;
            // The range ends with the last sentinel, so appending is among the choices. Steps that
            // are not network steps are inserted at this place without a check.
            MiniStep* pBefore = randomMiniStep(lpFirst->pNext(), lpLast);
            if (pStep->networkMiniStep())
            {
                pSimulation->initialize(period);
                pSimulation->executeMiniSteps(lpFirst->pNext(), pBefore);
                if (!pSimulation->variable(pStep)->validMiniStep(pStep, true))
                {
                    // After the last ministep of the same tie, else before its
                    // first one.
                    MiniStep* pLastForLink = pLastMiniStepForLink(pStep);
                    pBefore = nullptr;
                    // If no step for this tie is in the chain yet, there is no second try in this
                    // pass and the step waits.
                    if (pLastForLink != lpFirst)
                    {
                        pBefore = validPlace(pStep, pLastForLink->pNext(), lpLast, pSimulation);
                        if (!pBefore)
                        {
                            pBefore = validPlace(pStep, lpFirst->pNext(),
                                pFirstMiniStepForLink(pStep), pSimulation);
                        }
                    }
                }
            }
            if (pBefore)
            {
                insertBefore(pStep, pBefore);
                rpStep = nullptr;
            }
        }
        pending.steps.erase(std::remove(pending.steps.begin(), pending.steps.end(), nullptr),
            pending.steps.end());
    }
    if (!pending.steps.empty())
    {
        // The steps still pending are freed as the exception leaves this method.
        throw RError("Cannot create minimal chain due to constraints");
    }
}

// Returns a new chain that the caller owns, with its own copies of the ministeps and of both
// difference lists. The initial state is not copied.
Chain* Chain::copyChain() const
{
    std::unique_ptr<Chain> pCopy(new Chain(lpData));
    pCopy->period(lperiod);
    for (const MiniStep* pStep = lpFirst->pNext(); pStep != lpLast; pStep = pStep->pNext())
    {
        std::unique_ptr<MiniStep> pStepCopy(pStep->createCopyMiniStep());
        if (!pStepCopy)
        {
            throw std::logic_error("Chain::copyChain: a ministep without a copy");
        }
        // The rate is set before insertion because insertBefore adds it to the copy's sums.
        pStepCopy->reciprocalRate(pStep->reciprocalRate());
        pCopy->insertBefore(pStepCopy.get(), pCopy->pLast());
        // Released only after insertion, when the copy has taken over the step.
        pStepCopy.release();
    }
    // Set, not summed anew: the copy has the very sums of this chain.
    pCopy->lmu = lmu;
    pCopy->lsigma2 = lsigma2;
    for (const MiniStep* pStep : linitialStateDifferences)
    {
        pCopy->addInitialStateDifference(pStep->createCopyMiniStep());
    }
    for (const MiniStep* pStep : lendStateDifferences)
    {
        pCopy->addEndStateDifference(pStep->createCopyMiniStep());
    }
    return pCopy.release();
}

} // namespace korva
