#ifndef KORVA_ML_MINISTEP_H
#define KORVA_ML_MINISTEP_H

#include <map>
#include <string>
#include <vector>

namespace korva
{

class Chain;
class DependentVariable;
class EffectInfo;
class LongitudinalData;
class Option;

// Per effect of the three objective functions, one change contribution per
// option of the choice that a ministep records.
typedef std::map<const EffectInfo*, std::vector<double>> ChangeContributionMap;

// One elementary change of one dependent variable by one actor. The plain
// class changes nothing and serves as the two sentinels of a chain; the kinds
// toggle a tie or move a behaviour value. While a ministep is in a chain, the
// chain owns it and keeps its links, index positions and ordering key.
class MiniStep
{
public:
    // Option, chain and change contributions null, probabilities 0, not
    // diagonal, unlinked, in no index, ordering key 0.
    MiniStep(LongitudinalData* pData, int ego);
    // Deletes the option and the change contributions.
    virtual ~MiniStep();

    MiniStep(const MiniStep&) = delete;
    MiniStep& operator=(const MiniStep&) = delete;

    virtual bool networkMiniStep() const;
    virtual bool behaviorMiniStep() const;
    // Applies the change to the variable's current values; nothing here.
    virtual void makeChange(DependentVariable* pVariable);
    // Whether the option is missing at the start or at the end of the period.
    virtual bool missing(int period) const;
    virtual bool missingStart(int period) const;
    virtual bool missingEnd(int period) const;
    // Fresh ministeps owned by the caller, without probabilities, links or
    // contributions; null here.
    virtual MiniStep* createReverseMiniStep() const;
    virtual MiniStep* createCopyMiniStep() const;
    // Whether this step and the next one of its option cancel each other
    // with at least one other step between them.
    virtual bool firstOfConsecutiveCancelingPair() const;

    int ego() const
    {
        return lego;
    }

    // Null only for the sentinels of a chain.
    LongitudinalData* pData() const
    {
        return lpData;
    }

    // The id of the data (-1 for a sentinel).
    int variableId() const;
    // The name of the data (empty for a sentinel).
    std::string variableName() const;

    const Option* pOption() const
    {
        return lpOption;
    }

    // Takes ownership; a different option held before is deleted. Only
    // while the step is in no chain, which keys its lists by the option.
    void pOption(const Option* pOption);

    Chain* pChain() const
    {
        return lpChain;
    }

    void pChain(Chain* pChain)
    {
        lpChain = pChain;
    }

    double logOptionSetProbability() const
    {
        return llogOptionSetProbability;
    }

    void logOptionSetProbability(double value)
    {
        llogOptionSetProbability = value;
    }

    double logChoiceProbability() const
    {
        return llogChoiceProbability;
    }

    void logChoiceProbability(double value)
    {
        llogChoiceProbability = value;
    }

    double reciprocalRate() const
    {
        return lreciprocalRate;
    }

    // The chain holding the step is told first, so that its sums follow.
    void reciprocalRate(double value);

    bool diagonal() const
    {
        return ldiagonal;
    }

    void diagonal(bool flag)
    {
        ldiagonal = flag;
    }

    MiniStep* pPrevious() const
    {
        return lpPrevious;
    }

    void pPrevious(MiniStep* pStep)
    {
        lpPrevious = pStep;
    }

    MiniStep* pNext() const
    {
        return lpNext;
    }

    void pNext(MiniStep* pStep)
    {
        lpNext = pStep;
    }

    MiniStep* pPreviousWithSameOption() const
    {
        return lpPreviousWithSameOption;
    }

    void pPreviousWithSameOption(MiniStep* pStep)
    {
        lpPreviousWithSameOption = pStep;
    }

    MiniStep* pNextWithSameOption() const
    {
        return lpNextWithSameOption;
    }

    void pNextWithSameOption(MiniStep* pStep)
    {
        lpNextWithSameOption = pStep;
    }

    // Positions in the chain's indexes, -1 outside them; the missing
    // position serves the network and the behaviour index alike.
    int index() const
    {
        return lindex;
    }

    void index(int position)
    {
        lindex = position;
    }

    int diagonalIndex() const
    {
        return ldiagonalIndex;
    }

    void diagonalIndex(int position)
    {
        ldiagonalIndex = position;
    }

    int consecutiveCancelingPairIndex() const
    {
        return lconsecutiveCancelingPairIndex;
    }

    void consecutiveCancelingPairIndex(int position)
    {
        lconsecutiveCancelingPairIndex = position;
    }

    int missingIndex() const
    {
        return lmissingIndex;
    }

    void missingIndex(int position)
    {
        lmissingIndex = position;
    }

    // Strictly increasing along a chain: comparing keys compares positions.
    double orderingKey() const
    {
        return lorderingKey;
    }

    void orderingKey(double key)
    {
        lorderingKey = key;
    }

    // Takes ownership of the map; one held before is deleted.
    void changeContributions(ChangeContributionMap* pContributions);

    // Null when none were recorded.
    ChangeContributionMap* changeContributions() const
    {
        return lpChangeContributions;
    }

private:
    int lego;
    LongitudinalData* lpData;
    const Option* lpOption;
    Chain* lpChain;
    double llogOptionSetProbability;
    double llogChoiceProbability;
    double lreciprocalRate;
    bool ldiagonal;
    MiniStep* lpPrevious;
    MiniStep* lpNext;
    MiniStep* lpPreviousWithSameOption;
    MiniStep* lpNextWithSameOption;
    int lindex;
    int ldiagonalIndex;
    int lconsecutiveCancelingPairIndex;
    int lmissingIndex;
    double lorderingKey;
    ChangeContributionMap* lpChangeContributions;
};

} // namespace korva

#endif
