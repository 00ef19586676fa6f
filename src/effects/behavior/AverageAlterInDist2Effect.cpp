/*
 * Multiplies the ego's value by sums over the actors that share an out-neighbour with it. The
 * contribution subtracts the ego from the preprocessed in-neighbour totals, while the statistic
 * walks the in-ties and lets the ego add 0.
 */
#include "effects/behavior/AverageAlterInDist2Effect.h"

namespace korva
{

AverageAlterInDist2Effect::AverageAlterInDist2Effect(const EffectInfo* pEffectInfo,
    bool average, bool divide) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average),
    ldivide(divide)
{
}

double AverageAlterInDist2Effect::calculateChangeContribution(int actor, int difference)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    // The ego is an in-neighbour of each of its out-neighbours, and no alter
    // of its own.
    double sum = sumOverOutNeighbors(actor, [&](int j) {
        const double total = totalInAlterValue(j) - centeredValue(actor);
        const int others = rNetwork.inDegree(j) - 1;
        // With the ego at 2 and other in-neighbours at 1 and 4, 7 - 2 = 5 over two others gives
        // 2.5. If the ego is j's only in-neighbour, others is 0 and the division is skipped.
        return ldivide && others > 0 ? total / others : total;
    });
    return laverage ? difference * sum / degree : difference * sum;
}

double AverageAlterInDist2Effect::egoStatistic(int ego, double* currentValues)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    double sum = sumOverOutNeighbors(ego, [&](int j) {
        const double total = sumOverInNeighbors(j,
            [&](int h) { return h == ego ? 0.0 : currentValues[h]; });
        const int others = rNetwork.inDegree(j) - 1;
        return ldivide && others > 0 ? total / others : total;
    });
    return laverage ? currentValues[ego] * sum / degree : currentValues[ego] * sum;
}

} // namespace korva
