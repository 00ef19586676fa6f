/*
 * Calculates the evaluation, endowment, creation and GMM statistics of a behaviour variable and,
 * on request, what single steps of each actor would contribute. The current values are first
 * turned into centred values and differences from the start, with 0 for actors missing at either
 * end. Each effect is then created, initialised on the start state and evaluated on these arrays,
 * and its result goes to storeStatistic(). GMM effects differ in being initialised with the
 * current state as well. Change contributions come last for an effect, because they initialise it
 * anew for every actor.
 */
#include "statistics/StatisticCalculator.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "effects/BehaviorEffect.h"
#include "effects/EffectFactory.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "statistics/StatisticCalculatorSupport.h"

#include <R_ext/Arith.h>

namespace korva
{

namespace
{

std::unique_ptr<BehaviorEffect> createBehaviorEffect(const EffectFactory& rFactory,
    const EffectInfo* pEffectInfo)
{
    return createEffectOfKind<BehaviorEffect>(rFactory, pEffectInfo, "behavior");
}

// The work arrays of the behaviour statistics: the current values centred
// by the overall mean, and the start values minus the current ones; both 0
// for an actor missing at either end of the period.
struct BehaviorWorkArrays
{
    BehaviorWorkArrays(const BehaviorLongitudinalData* pData, const int* values, int period) :
        lcentered(pData->n(), 0.0),
        ldifferences(pData->n(), 0)
    {
        // With a start value of 2, a current value of 4 and an overall mean of 3, the centred
        // value is 1 and the difference is -2; a positive difference thus means that the actor
        // went down. Skipped actors keep the zeros set by the initialiser list.
        for (int i = 0; i < pData->n(); i++)
        {
            if (!pData->missing(period, i) && !pData->missing(period + 1, i))
            {
                lcentered[i] = values[i] - pData->overallMean();
                ldifferences[i] = pData->value(period, i) - values[i];
            }
        }
    }

    std::vector<double> lcentered;
    std::vector<int> ldifferences;
};

} // namespace

const int* StatisticCalculator::currentBehaviorValues(const BehaviorLongitudinalData* pData) const
{
    const int* values = lpCurrentState->behaviorValues(pData->name());
    // A variable without actors may have no values, since no loop would read them; otherwise a
    // null pointer is an error here rather than a crash in the loops that index it.
    if (!values && pData->n() > 0)
    {
        throw std::logic_error("Behavior values of '" + pData->name() + "' expected.");
    }
    return values;
}

void StatisticCalculator::calculateBehaviorStatistics(BehaviorLongitudinalData* pBehaviorData)
{
    const std::string name = pBehaviorData->name();
    const int* values = currentBehaviorValues(pBehaviorData);
    BehaviorWorkArrays work(pBehaviorData, values, lperiod);
    double* centered = work.lcentered.data();
    int* differences = work.ldifferences.data();

    // The enumerators index the array of lists below and bound the loop over it, so their order
    // must match the order of the lists.
    enum Kind
    {
        EVALUATION,
        ENDOWMENT,
        CREATION
    };
    const std::vector<EffectInfo*>* lists[] = {&lpModel->rEvaluationEffects(name),
        &lpModel->rEndowmentEffects(name), &lpModel->rCreationEffects(name)};
    // One factory and one cache serve the three lists, while each effect object lives for a single
    // pass of the inner loop.
    EffectFactory factory(lpData);
    Cache cache;
    for (int kind = EVALUATION; kind <= CREATION; kind++)
    {
        for (const EffectInfo* pEffectInfo : *lists[kind])
        {
            std::unique_ptr<BehaviorEffect> pEffect = createBehaviorEffect(factory, pEffectInfo);
            pEffect->initialize(lpData, lpStartState, lperiod, &cache);
            std::pair<double, double*> result(0, nullptr);
            switch (kind)
            {
            case EVALUATION:
                result = behaviorEvaluationStatistic(pEffect.get(), centered);
                break;
            case ENDOWMENT:
                // The form with the extra argument also returns a per-actor array, which
                // storeStatistic() takes over. Without per-actor values the null pointer keeps
                // that map free of an entry; the cast gives both branches the same pair type.
                result = lkeepActorStatistics ?
                    pEffect->endowmentStatistic(differences, centered, true) :
                    std::make_pair(pEffect->endowmentStatistic(differences, centered),
                        static_cast<double*>(nullptr));
                break;
            default:
                result = lkeepActorStatistics ?
                    pEffect->creationStatistic(differences, centered, true) :
                    std::make_pair(pEffect->creationStatistic(differences, centered),
                        static_cast<double*>(nullptr));
                break;
            }
            storeStatistic(pEffectInfo, result.first, result.second);
            // Contributions are collected for evaluation effects but not for endowment and
            // creation effects. The false selects initialisation with the start state alone,
            // matching the call above.
            if (kind == EVALUATION && lkeepChangeContributions)
            {
                calculateBehaviorChangeContributions(pEffect.get(), pBehaviorData, values,
                    false, &cache);
            }
        }
    }
}

void StatisticCalculator::calculateBehaviorGMMStatistics(
    BehaviorLongitudinalData* pBehaviorData)
{
    const std::string name = pBehaviorData->name();
    const std::vector<EffectInfo*>& rEffects = lpModel->rGMMEffects(name);
    if (rEffects.empty())
    {
        return;
    }
    const int* values = currentBehaviorValues(pBehaviorData);
    BehaviorWorkArrays work(pBehaviorData, values, lperiod);

    EffectFactory factory(lpData);
    Cache cache;
    for (const EffectInfo* pEffectInfo : rEffects)
    {
        std::unique_ptr<BehaviorEffect> pEffect = createBehaviorEffect(factory, pEffectInfo);
        // Passes both the start and the current state, unlike the other behaviour effects. The
        // true handed on below makes the contributions repeat this form for each actor.
        pEffect->initialize(lpData, lpStartState, lpCurrentState, lperiod, &cache);
        std::pair<double, double*> result =
            behaviorEvaluationStatistic(pEffect.get(), work.lcentered.data());
        storeStatistic(pEffectInfo, result.first, result.second);
        if (lkeepChangeContributions)
        {
            calculateBehaviorChangeContributions(pEffect.get(), pBehaviorData, values, true,
                &cache);
        }
    }
}

// The second member is a per-actor array that the caller must store or free, or null when
// per-actor values are not kept.
std::pair<double, double*> StatisticCalculator::behaviorEvaluationStatistic(
    BehaviorEffect* pEffect, double* centered) const
{
    if (lkeepActorStatistics)
    {
        return pEffect->evaluationStatistic(centered, true);
    }
    return std::make_pair(pEffect->evaluationStatistic(centered), static_cast<double*>(nullptr));
}

// What each actor's step down, no step and step up would add to the
// statistic, NaN for a step the range or the period does not permit; the
// bounds are tested on the current values.
void StatisticCalculator::calculateBehaviorChangeContributions(BehaviorEffect* pEffect,
    const BehaviorLongitudinalData* pBehaviorData, const int* values, bool twoStates,
    Cache* pCache)
{
    const int n = pBehaviorData->n();
    // A reference into the map, so each array stored through it belongs to the calculator at once.
    // Arrays from an earlier call for the same effect are freed before the vector is refilled.
    std::vector<double*>& rArrays = leffectChangeContributions[pEffect->pEffectInfo()];
    for (double* pArray : rArrays)
    {
        delete[] pArray;
    }
    // Null slots let release() run delete[] over the whole vector even if an effect throws before
    // the last actor is reached.
    rArrays.assign(n, nullptr);

    const bool upOnly = pBehaviorData->upOnly(lperiod);
    const bool downOnly = pBehaviorData->downOnly(lperiod);
    for (int i = 0; i < n; i++)
    {
        // The cache is set to actor i before the effect is initialised with it, and
        // preprocessEgo() follows before any contribution is asked for.
        pCache->initialize(i);
        if (twoStates)
        {
            pEffect->initialize(lpData, lpStartState, lpCurrentState, lperiod, pCache);
        }
        else
        {
            pEffect->initialize(lpData, lpStartState, lperiod, pCache);
        }
        double* contributions = new double[3];
        // Stored before the effect is called, so the array is not lost if one of those calls
        // throws.
        rArrays[i] = contributions;
        pEffect->preprocessEgo(i);
        contributions[1] = 0;
        // The slot is the change plus 1. The condition covers both tests joined by ||, and the
        // effect is not asked about a forbidden step. In a range from 1 to 5, an actor at 1 gets
        // NaN in slot 0 and an actor at 5 gets NaN in slot 2; an actor at 3 gets both values
        // unless the period goes one way only.
        contributions[0] = values[i] <= pBehaviorData->min() || upOnly ? R_NaN :
            pEffect->calculateChangeContribution(i, -1);
        contributions[2] = values[i] >= pBehaviorData->max() || downOnly ? R_NaN :
            pEffect->calculateChangeContribution(i, 1);
    }
}

} // namespace korva
