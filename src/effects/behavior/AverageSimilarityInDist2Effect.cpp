/*
 * Scores an ego by how close its value lies to the mean value of the other in-neighbours of each
 * actor it sends a tie to. The change contribution takes that mean from the inherited in-neighbour
 * totals, while the statistic sums the values it is handed. Both remove the ego from the mean and
 * let out-neighbours without other senders add 0, though these still count in the degree that
 * divides the average.
 */
#include "effects/behavior/AverageSimilarityInDist2Effect.h"

namespace korva
{

AverageSimilarityInDist2Effect::AverageSimilarityInDist2Effect(const EffectInfo* pEffectInfo,
    bool average) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average)
{
}

double AverageSimilarityInDist2Effect::changesim(double a, double b) const
{
    // With a = 2.4 and b = 2 the step passes over a: the distance goes from 0.4 to 0.6, and 2 *
    // 0.4 - 1 gives -0.2.
    if (a < b)
    {
        return -1;
    }
    if (b < a - 1)
    {
        return 1;
    }
    return 2 * (a - b) - 1;
}

double AverageSimilarityInDist2Effect::calculateChangeContribution(int actor, int difference)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(actor);
    if (difference == 0 || degree == 0)
    {
        return 0;
    }
    const double v = centeredValue(actor);
    // The ego is an in-neighbour of each of its out-neighbours; a neighbour
    // with no other in-neighbour has no mean to compare with.
    double sum = sumOverOutNeighbors(actor, [&](int j) {
        const int others = rNetwork.inDegree(j) - 1;
        if (others == 0)
        {
            return 0.0;
        }
        const double mean = (totalInAlterValue(j) - v) / others;
        // Only the sign of the difference counts, as a step of one. A step down is the step up
        // from v - 1 to v, negated.
        return difference > 0 ? changesim(mean, v) : -changesim(mean, v - 1);
    });
    sum /= range();
    return laverage ? sum / degree : sum;
}

double AverageSimilarityInDist2Effect::egoStatistic(int ego, double* currentValues)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    double sum = sumOverOutNeighbors(ego, [&](int j) {
        const int others = rNetwork.inDegree(j) - 1;
        if (others == 0)
        {
            return 0.0;
        }
        const double total = sumOverInNeighbors(j,
            [&](int h) { return h == ego ? 0.0 : currentValues[h]; });
        return similarity(currentValues[ego], total / others);
    });
    return laverage ? sum / degree : sum;
}

} // namespace korva
