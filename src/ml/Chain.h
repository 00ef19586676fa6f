#ifndef KORVA_ML_CHAIN_H
#define KORVA_ML_CHAIN_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ml/Option.h"

namespace korva
{

class Data;
class MiniStep;
class MLSimulation;
class State;

// The ordered ministeps of one simulated or sampled history of one period,
// between two sentinels. Besides the list the chain keeps what the
// likelihood sampler needs fast: ordering keys that compare positions, index
// vectors for uniform draws from several subsets (each member stores its
// position, so membership changes are constant time), per option the list
// of its ministeps in chain order, and the sums of the reciprocal rates.
// It also holds the start state when values missing at the start are
// imputed, and the ministeps that lead from the observations to the chain's
// start and end states.
//
// The chain owns the ministeps in it and in its two difference lists; a
// removed ministep belongs to the caller again. Preconditions are not
// checked: draws from an empty index, removing a ministep that is not in the
// chain and inserting one that is in a chain are the caller's errors.
class Chain
{
public:
    explicit Chain(Data* pData);
    virtual ~Chain();

    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    // Deletes the real ministeps and empties the indexes, the option lists
    // and the sums; the period, the initial state and both difference lists
    // stay.
    void clear();

    Data* pData() const
    {
        return lpData;
    }

    // The serial of the group the chain was made for (0 without one): it
    // tells whose chain this is without reading the group, which may have
    // been deleted since.
    unsigned long long dataSerial() const
    {
        return ldataSerial;
    }

    int period() const
    {
        return lperiod;
    }

    void period(int period)
    {
        lperiod = period;
    }

    MiniStep* pFirst() const
    {
        return lpFirst;
    }

    MiniStep* pLast() const
    {
        return lpLast;
    }

    // Null until set up.
    State* pInitialState() const
    {
        return lpInitialState;
    }

    // Replaces the initial state by the observed state at the chain's
    // period, holding copies of its values when ownedValues is true.
    void setupInitialState(bool ownedValues);

    // Empties the chain and fills it with a minimal history from the
    // observation at the period to the next one: one toggle per changed tie
    // and unit steps per changed behaviour value, structural values
    // excepted, in random order. Under constraints between networks the
    // simulation tests where a toggle may stand; an R error when no place
    // is found.
    void connect(int period, MLSimulation* pSimulation);

    // The chain owns the step from here on; inserting before the last
    // sentinel appends.
    void insertBefore(MiniStep* pStep, MiniStep* pBefore);
    // Hands the step back to the caller, unlinked and in no index.
    void remove(MiniStep* pStep);

    // Called by a ministep of this chain before it takes a new reciprocal
    // rate, so that the sums follow.
    void onReciprocalRateChange(const MiniStep* pStep, double value);

    double mu() const
    {
        return lmu;
    }

    double sigma2() const
    {
        return lsigma2;
    }

    double finalReciprocalRate() const
    {
        return lfinalReciprocalRate;
    }

    void finalReciprocalRate(double value)
    {
        lfinalReciprocalRate = value;
    }

    // Raised by every change of the list or of the initial state, so that
    // states derived from the chain can tell that they are out of date.
    unsigned long version() const
    {
        return lversion;
    }

    // The real ministeps and the last sentinel.
    int ministepCount() const
    {
        return static_cast<int>(lministeps.size());
    }

    int diagonalMinistepCount() const
    {
        return static_cast<int>(ldiagonalMinisteps.size());
    }

    int consecutiveCancelingPairCount() const
    {
        return static_cast<int>(lconsecutiveCancelingPairs.size());
    }

    int missingNetworkMiniStepCount() const
    {
        return static_cast<int>(lmissingNetworkMiniSteps.size());
    }

    int missingBehaviorMiniStepCount() const
    {
        return static_cast<int>(lmissingBehaviorMiniSteps.size());
    }

    // Uniform draws, one nextInt each; the index must not be empty. The
    // first may return the last sentinel.
    MiniStep* randomMiniStep() const;
    MiniStep* randomDiagonalMiniStep() const;
    MiniStep* randomConsecutiveCancelingPair() const;
    MiniStep* randomMissingNetworkMiniStep() const;
    MiniStep* randomMissingBehaviorMiniStep() const;
    // A uniform ministep from pFirst to pLast inclusive along the list; walks
    // the stretch twice.
    MiniStep* randomMiniStep(MiniStep* pFirst, MiniStep* pLast) const;
    // The number of ministeps from pFirst to pLast inclusive (1 when equal).
    int intervalLength(const MiniStep* pFirst, const MiniStep* pLast) const;

    // The earliest ministep of the option, or null.
    MiniStep* firstMiniStepForOption(const Option& rOption) const;
    // The first ministep of the option at or after pStep, or null.
    MiniStep* nextMiniStepForOption(const Option& rOption, const MiniStep* pStep) const;
    // Over the real network ministeps of the same tie (ego, alter) of any
    // network variable with the same senders and receivers as the variable
    // of pStep: the last one, or the first sentinel when there is none, and
    // the first one, or the last sentinel.
    MiniStep* pLastMiniStepForLink(const MiniStep* pStep) const;
    MiniStep* pFirstMiniStepForLink(const MiniStep* pStep) const;

    // Appending takes ownership.
    void addInitialStateDifference(MiniStep* pStep);
    void addEndStateDifference(MiniStep* pStep);

    const std::vector<MiniStep*>& rInitialStateDifferences() const
    {
        return linitialStateDifferences;
    }

    const std::vector<MiniStep*>& rEndStateDifferences() const
    {
        return lendStateDifferences;
    }

    void clearEndStateDifferences();
    // Replaces the initial-state differences by the ministeps that lead from
    // the observation at the period to the initial state, structural values
    // excepted.
    void createInitialStateDifferences();
    // Applies the change of a network or behaviour ministep to the initial
    // state, which must own its values.
    void changeInitialState(const MiniStep* pStep);
    // Applies the initial-state differences in order.
    void recreateInitialState();

    // An independent chain for the same data and period with copies of the
    // ministeps (with their reciprocal rates), the sums and copies of both
    // difference lists; no probabilities, contributions, final reciprocal
    // rate or initial state. The caller owns it.
    Chain* copyChain() const;

    // The index vectors, in their (arbitrary) order, for inspection.
    const std::vector<MiniStep*>& rMiniSteps() const
    {
        return lministeps;
    }

    const std::vector<MiniStep*>& rDiagonalMiniSteps() const
    {
        return ldiagonalMinisteps;
    }

    const std::vector<MiniStep*>& rConsecutiveCancelingPairs() const
    {
        return lconsecutiveCancelingPairs;
    }

    const std::vector<MiniStep*>& rMissingNetworkMiniSteps() const
    {
        return lmissingNetworkMiniSteps;
    }

    const std::vector<MiniStep*>& rMissingBehaviorMiniSteps() const
    {
        return lmissingBehaviorMiniSteps;
    }

protected:
    // A chain of no group, for kinds that stand in for a chain where only
    // its lifetime matters; whatever reads the data refuses to run.
    Chain();

private:
    // The ministeps of one option in chain order are linked through their
    // same-option links; the ends let appends and insertions near the end
    // avoid walking the whole list.
    struct OptionSteps
    {
        MiniStep* pFirst = nullptr;
        MiniStep* pLast = nullptr;
    };

    struct OptionHash
    {
        std::size_t operator()(const Option& rOption) const
        {
            std::uint64_t h = static_cast<std::uint32_t>(rOption.variable());
            h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(rOption.ego());
            h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(rOption.alter());
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };

    // Hashed: the lists are only ever looked up by option, never visited in
    // the order of the options, and a lookup is the largest single cost of
    // an insertion.
    typedef std::unordered_map<Option, OptionSteps, OptionHash> OptionMap;

    typedef int (MiniStep::*PositionGetter)() const;
    typedef void (MiniStep::*PositionSetter)(int);

    static void appendToIndex(std::vector<MiniStep*>& rIndex, MiniStep* pStep,
        PositionSetter setPosition);
    static void removeFromIndex(std::vector<MiniStep*>& rIndex, MiniStep* pStep,
        PositionGetter position, PositionSetter setPosition);
    void updateCancelingPairIndex(MiniStep* pStep);
    // A place drawn among the ministeps from pFirst to pLast where the
    // simulation finds the step valid, or null.
    MiniStep* validPlace(MiniStep* pStep, MiniStep* pFirst, MiniStep* pLast,
        MLSimulation* pSimulation);
    // The last ministep of the option whose key is below the given key.
    static MiniStep* lastBefore(const OptionSteps& rSteps, double key);
    // The latest (or earliest) ministep of the tie of pStep over the option
    // lists of the network variables on the same actor sets, or null.
    MiniStep* extremeMiniStepForLink(const MiniStep* pStep, bool latest) const;
    void linkWithSameOption(MiniStep* pStep);
    void unlinkFromSameOption(MiniStep* pStep);
    void renumber();
    void newVersion();
    void deleteInitialStateDifferences();
    void checkData(const char* operation) const;

    MiniStep* lpFirst;
    MiniStep* lpLast;
    Data* lpData;
    unsigned long long ldataSerial;
    int lperiod;
    State* lpInitialState;
    // Whether the initial state holds copies, which alone may be changed.
    bool linitialStateOwned;
    std::vector<MiniStep*> linitialStateDifferences;
    std::vector<MiniStep*> lendStateDifferences;
    std::vector<MiniStep*> lministeps;
    std::vector<MiniStep*> ldiagonalMinisteps;
    std::vector<MiniStep*> lconsecutiveCancelingPairs;
    std::vector<MiniStep*> lmissingNetworkMiniSteps;
    std::vector<MiniStep*> lmissingBehaviorMiniSteps;
    // Entries are made on first use and erased only by clear, so both ends
    // may be null.
    OptionMap lfirstMiniStepPerOption;
    double lmu;
    double lsigma2;
    double lfinalReciprocalRate;
    unsigned long lversion;
};

} // namespace korva

#endif
