/*
 * Multiplies two figures about the ego's out-neighbours: how far their variance lies from the
 * variable's own, and how similar the ego is to them. The variance factor is the same before and
 * after a change of the ego, so a change contribution needs only the change in closeness. Both
 * paths finish in scaled, which applies the averaging and the ego's in-degree.
 */
#include "effects/behavior/VarianceAlterSimilarityEffect.h"

#include <stdexcept>

namespace korva
{

VarianceAlterSimilarityEffect::VarianceAlterSimilarityEffect(const EffectInfo* pEffectInfo,
    bool average, bool alterPopularity, bool egoPopularity) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average),
    lalterPopularity(alterPopularity),
    legoPopularity(egoPopularity)
{
}

double VarianceAlterSimilarityEffect::scaled(int ego, double sum) const
{
    // The out-degree must not be zero here; both callers return before this when it is. With both
    // flags, a sum of 1.5 over 3 neighbours and an in-degree of 4 gives 0.5 * 4 = 2.
    if (laverage)
    {
        sum /= pNetwork()->outDegree(ego);
    }
    return legoPopularity ? sum * pNetwork()->inDegree(ego) : sum;
}

double VarianceAlterSimilarityEffect::calculateChangeContribution(int actor, int difference)
{
    const int degree = pNetwork()->outDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    // These squares and the mean below must use the same centring, or their difference is no
    // longer a variance.
    const double squares = sumOverOutNeighbors(actor, [this](int j) {
        return centeredValue(j) * centeredValue(j);
    });
    const double mean = totalAlterValue(actor) / degree;
    const double closeness =
        closenessChange(actor, pNetwork()->outTies(actor), difference, lalterPopularity);
    return (squares / degree - mean * mean - variance()) * scaled(actor, closeness / range());
}

double VarianceAlterSimilarityEffect::egoStatistic(int ego, double* currentValues)
{
    const int degree = pNetwork()->outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    const double squares = sumOverOutNeighbors(ego,
        [currentValues](int j) { return currentValues[j] * currentValues[j]; });
    const double mean =
        sumOverOutNeighbors(ego, [currentValues](int j) { return currentValues[j]; }) / degree;
    int present = 0;
    const double similaritySum = sumOverPresent(pNetwork()->outTies(ego),
        [this, ego, currentValues](int j) {
            // The in-degree weight belongs to the single neighbour, so it goes inside the sum,
            // unlike the ego's, which scaled applies once.
            const double s = similarity(currentValues[ego], currentValues[j]);
            return lalterPopularity ? s * pNetwork()->inDegree(j) : s;
        },
        present);
    return (squares / degree - mean * mean - variance()) * scaled(ego, similaritySum);
}

double VarianceAlterSimilarityEffect::egoEndowmentStatistic(int, const int*, double*)
{
    throw std::runtime_error(
        "endowmentStatistic not implemented for variance alter x average similarity.");
}

} // namespace korva
