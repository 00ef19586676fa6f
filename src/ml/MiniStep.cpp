/*
 * Base behaviour of an elementary change: it holds the links, probabilities and index positions
 * that a chain works with, and answers false or null to whatever depends on the kind of change,
 * which the kinds override. Two setters take over heap objects that the destructor frees, and the
 * rate setter reports to the chain.
 */
#include "ml/MiniStep.h"

#include "data/LongitudinalData.h"
#include "ml/Chain.h"
#include "ml/Option.h"

namespace korva
{

MiniStep::MiniStep(LongitudinalData* pData, int ego) :
    lego(ego),
    lpData(pData),
    lpOption(nullptr),
    lpChain(nullptr),
    llogOptionSetProbability(0),
    llogChoiceProbability(0),
    lreciprocalRate(0),
    ldiagonal(false),
    lpPrevious(nullptr),
    lpNext(nullptr),
    lpPreviousWithSameOption(nullptr),
    lpNextWithSameOption(nullptr),
    lindex(-1),
    ldiagonalIndex(-1),
    lconsecutiveCancelingPairIndex(-1),
    lmissingIndex(-1),
    lorderingKey(0),
    lpChangeContributions(nullptr)
{
}

MiniStep::~MiniStep()
{
    delete lpOption;
    delete lpChangeContributions;
}

bool MiniStep::networkMiniStep() const
{
    return false;
}

bool MiniStep::behaviorMiniStep() const
{
    return false;
}

void MiniStep::makeChange(DependentVariable*)
{
}

bool MiniStep::missing(int) const
{
    return false;
}

bool MiniStep::missingStart(int) const
{
    return false;
}

bool MiniStep::missingEnd(int) const
{
    return false;
}

MiniStep* MiniStep::createReverseMiniStep() const
{
    return nullptr;
}

MiniStep* MiniStep::createCopyMiniStep() const
{
    return nullptr;
}

// missing() is virtual, so the test below runs the kind's own version; the period comes from the
// chain, and a step in no chain skips that test.
bool MiniStep::firstOfConsecutiveCancelingPair() const
{
    // Two steps of one option that stand next to each other are left to the
    // other proposals; so are options whose value is missing, which need no
    // partner to reach the end observation.
    return !ldiagonal && lpNextWithSameOption && lpNextWithSameOption != lpNext &&
        !(lpChain && missing(lpChain->period()));
}

int MiniStep::variableId() const
{
    return lpData ? lpData->id() : -1;
}

std::string MiniStep::variableName() const
{
    return lpData ? lpData->name() : std::string();
}

void MiniStep::pOption(const Option* pOption)
{
    // Handing in the option already held must do nothing, or the step would keep a pointer to a
    // deleted object.
    if (pOption != lpOption)
    {
        delete lpOption;
        lpOption = pOption;
    }
}

void MiniStep::reciprocalRate(double value)
{
    if (lpChain)
    {
        // At this point reciprocalRate() still returns the old value, so the chain can see both
        // the old and the new one.
        lpChain->onReciprocalRateChange(this, value);
    }
    lreciprocalRate = value;
}

void MiniStep::changeContributions(ChangeContributionMap* pContributions)
{
    if (pContributions != lpChangeContributions)
    {
        delete lpChangeContributions;
        lpChangeContributions = pContributions;
    }
}

} // namespace korva
