/*
 * Binds a behaviour effect to its variable and turns per-actor scores into sums over a period.
 * Binding must come first, since the statistics refuse an unbound effect. The evaluation and
 * endowment sums share one loop, which sets the ego, skips actors by a missing-data test and adds
 * the per-actor statistic. The creation sum scores nothing itself: it negates the difference array
 * in place, runs the endowment sum on it and flips the sign of the result. The forms returning one
 * number call the pair forms without asking for per-actor values.
 */
#include "effects/BehaviorEffect.h"

#include <memory>
#include <stdexcept>

#include "model/EffectInfo.h"

namespace korva
{

namespace
{

// Negates the first n entries on construction and again on destruction, so
// the caller's array is restored however the scope is left.
class Negation
{
public:
    Negation(int* values, int n) : lvalues(values), ln(n)
    {
        negate();
    }

    ~Negation()
    {
        negate();
    }

    // A copy would negate the array once more on its own destruction and leave the caller with
    // flipped signs.
    Negation(const Negation&) = delete;
    Negation& operator=(const Negation&) = delete;

private:
    void negate()
    {
        for (int i = 0; i < ln; i++)
        {
            lvalues[i] = -lvalues[i];
        }
    }

    int* lvalues;
    int ln;
};

} // namespace

BehaviorEffect::BehaviorEffect(const EffectInfo* pEffectInfo) :
    Effect(pEffectInfo),
    lego(0)
{
}

BehaviorEffect::~BehaviorEffect()
{
}

void BehaviorEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    Effect::initialize(pData, pState, period, pCache);
    bindVariable(pData, pState, pEffectInfo()->variableName(), period);
}

void BehaviorEffect::initialize(const Data* pData, State* pState, State*, int period,
    Cache* pCache)
{
    // A virtual call, so a subclass that overrides just the one-state form has its override run
    // here too.
    initialize(pData, pState, period, pCache);
}

void BehaviorEffect::preprocessEgo(int ego)
{
    lego = ego;
}

double BehaviorEffect::evaluationStatistic(double* currentValues)
{
    // No per-actor array is requested, so the second member is null and there is nothing to free.
    return evaluationStatistic(currentValues, false).first;
}

std::pair<double, double*> BehaviorEffect::evaluationStatistic(double* currentValues,
    bool actorStatistics)
{
    checkStatisticArguments(currentValues, nullptr, false);
    // A period lies between two observations: period 0 is tested for missing values at
    // observations 0 and 1.
    const int start = period();
    return statisticLoop(actorStatistics,
        [this, start](int i) { return missing(start, i) || missing(start + 1, i); },
        [this, currentValues](int i) { return egoStatistic(i, currentValues); });
}

double BehaviorEffect::endowmentStatistic(const int* difference, double* currentValues)
{
    return endowmentStatistic(difference, currentValues, false).first;
}

std::pair<double, double*> BehaviorEffect::endowmentStatistic(const int* difference,
    double* currentValues, bool actorStatistics)
{
    checkStatisticArguments(currentValues, difference, true);
    const int start = period();
    return statisticLoop(actorStatistics,
        [this, start](int i) { return missing(start, i); },
        [this, difference, currentValues](int i) {
            return egoEndowmentStatistic(i, difference, currentValues);
        });
}

double BehaviorEffect::creationStatistic(int* difference, double* currentValues)
{
    return creationStatistic(difference, currentValues, false).first;
}

std::pair<double, double*> BehaviorEffect::creationStatistic(int* difference,
    double* currentValues, bool actorStatistics)
{
    checkStatisticArguments(currentValues, difference, true);
    // The endowment loop calls both hooks as well, so they nest here: initialize twice, then
    // cleanup twice. An override has to tolerate that.
    initializeStatisticCalculation();
    const int count = n();
    double sum = 0;
    std::unique_ptr<double[]> actorValues;
    {
        // An actor going from 2 to 4 has difference -2, which becomes 2 here, the sign of a
        // decrease. The inner block ends before the cleanup hook, so that hook sees the array
        // restored.
        Negation negation(difference, count);
        if (actorStatistics)
        {
            std::pair<double, double*> endowment =
                endowmentStatistic(difference, currentValues, true);
            // Owned here until release() hands the array to the caller.
            actorValues.reset(endowment.second);
            sum = endowment.first;
            for (int i = 0; i < count; i++)
            {
                // The sum is negated once at the return, so the entries are flipped here to agree
                // with it: an endowment score of 3 counts as -3 in both.
                actorValues[i] = -actorValues[i];
            }
        }
        else
        {
            // The two-argument form, so that a class overriding only that
            // form has its sum used here too.
            sum = endowmentStatistic(difference, currentValues);
        }
    }
    cleanupStatisticCalculation();
    return std::make_pair(-sum, actorValues.release());
}

double BehaviorEffect::egoStatistic(int, double*)
{
    throw std::runtime_error("egoStatistic not implemented for " +
        pEffectInfo()->effectName());
}

double BehaviorEffect::egoEndowmentStatistic(int, const int*, double*)
{
    throw std::runtime_error("egoEndowmentStatistic not implemented for " +
        pEffectInfo()->effectName());
}

void BehaviorEffect::initializeStatisticCalculation()
{
}

void BehaviorEffect::cleanupStatisticCalculation()
{
}

void BehaviorEffect::checkStatisticArguments(const double* currentValues,
    const int* difference, bool differenceNeeded) const
{
    // The loops read the data and the values of every actor.
    if (!bound())
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' is not initialized");
    }
    if (!currentValues || (differenceNeeded && !difference))
    {
        throw std::invalid_argument("Values expected for the statistic of '" +
            pEffectInfo()->effectName() + "'");
    }
}

// Skip takes an actor and tells whether to leave it out; Statistic takes an actor and returns its
// score. Both are called after preprocessEgo, so they may rely on ego().
template<class Skip, class Statistic>
std::pair<double, double*> BehaviorEffect::statisticLoop(bool actorStatistics, Skip skip,
    Statistic statistic)
{
    initializeStatisticCalculation();
    const int count = n();
    // Held until the loop is through: a throwing statistic must not leak it.
    std::unique_ptr<double[]> actorValues(actorStatistics ? new double[count]() : nullptr);
    double sum = 0;

    for (int i = 0; i < count; i++)
    {
        // Comes before the skip test, so an override is told of skipped actors too, in index
        // order.
        preprocessEgo(i);
        if (skip(i))
        {
            continue;
        }
        const double value = statistic(i);
        sum += value;
        if (actorValues)
        {
            actorValues[i] = value;
        }
    }

    cleanupStatisticCalculation();
    // The caller now owns the array; it is null when no per-actor values were asked for.
    return std::make_pair(sum, actorValues.release());
}

} // namespace korva
