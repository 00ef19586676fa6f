/*
 * Multiplies the ego's value by sums over the actors two out-steps away. The contribution takes
 * the ego back out of totalAlterValue(j), while the statistic skips it when looping over
 * currentValues. An actor reached through several neighbours counts once for each of those paths.
 */
#include "effects/behavior/AverageAlterDist2Effect.h"

namespace korva
{

AverageAlterDist2Effect::AverageAlterDist2Effect(const EffectInfo* pEffectInfo, bool average,
    bool divide) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average),
    ldivide(divide)
{
}

double AverageAlterDist2Effect::calculateChangeContribution(int actor, int difference)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    double sum = sumOverOutNeighbors(actor, [&](int j) {
        // The ego itself is no alter at distance two.
        const int back = rNetwork.hasEdge(j, actor) ? 1 : 0;
        double total = totalAlterValue(j) - back * centeredValue(actor);
        const int others = rNetwork.outDegree(j) - back;
        // If j has ties to the ego at 2 and to others at 1 and 3, 6 - 2 = 4 over two others gives
        // 2. Without others there is no division.
        return ldivide && others > 0 ? total / others : total;
    });
    return laverage ? difference * sum / degree : difference * sum;
}

double AverageAlterDist2Effect::egoStatistic(int ego, double* currentValues)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    double sum = sumOverOutNeighbors(ego, [&](int j) {
        int others = 0;
        double total = sumOverOutNeighbors(j, [&](int h) {
            if (h == ego)
            {
                return 0.0;
            }
            others++;
            return currentValues[h];
        });
        // The inner lambda fills others, so it may be read only after the inner sum is complete.
        return ldivide && others > 0 ? total / others : total;
    });
    return laverage ? currentValues[ego] * sum / degree : currentValues[ego] * sum;
}

} // namespace korva
