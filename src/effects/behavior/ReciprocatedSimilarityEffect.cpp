/*
 * Both methods walk the ego's reciprocated ties, one for a proposed step and one for the observed
 * values. The step uses every such tie and the current state, while the statistic takes the values
 * passed in and skips absent neighbours.
 */
#include "effects/behavior/ReciprocatedSimilarityEffect.h"

#include "network/CommonNeighborIterator.h"
#include "network/OneModeNetwork.h"

namespace korva
{

namespace
{

const char CLASS_NAME[] = "ReciprocatedSimilarityEffect";

} // namespace

ReciprocatedSimilarityEffect::ReciprocatedSimilarityEffect(const EffectInfo* pEffectInfo,
    bool average, bool alterPopularity) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average),
    lalterPopularity(alterPopularity)
{
}

double ReciprocatedSimilarityEffect::calculateChangeContribution(int actor, int difference)
{
    const OneModeNetwork* pNetwork = pOneModeNetwork(CLASS_NAME);
    const int degree = pNetwork->reciprocalDegree(actor);
    // Without this return the average would divide by 0.
    if (degree == 0)
    {
        return 0;
    }
    double contribution =
        closenessChange(actor, pNetwork->reciprocatedTies(actor), difference, lalterPopularity) /
        range();
    return laverage ? contribution / degree : contribution;
}

double ReciprocatedSimilarityEffect::egoStatistic(int ego, double* currentValues)
{
    const OneModeNetwork* pNetwork = pOneModeNetwork(CLASS_NAME);
    int count = 0;
    const double sum = sumOverPresent(pNetwork->reciprocatedTies(ego),
        [&](int j) {
            const double term = similarity(currentValues[ego], currentValues[j]);
            return lalterPopularity ? term * pNetwork->inDegree(j) : term;
        },
        count);
    // The divisor is the number of neighbours summed, not their in-degrees: terms 0.5 and 0.25
    // with in-degrees 2 and 4 sum to 2 and average to 1.
    return laverage && count > 0 ? sum / count : sum;
}

} // namespace korva
