/*
 * Multiplies the ego's behavior by a total or average over its neighbours. One private routine
 * computes that figure, and its callers choose which neighbours are admitted and which values are
 * read. Preprocessing stores the figure for one ego, and the change contribution then reuses it,
 * so preprocessing has to come first and be repeated for each new ego.
 */
#include "effects/behavior/AltersCovariateAvAltEffect.h"

#include "network/OneModeNetwork.h"

namespace korva
{

// The public constructor always selects out-neighbours; only a derived class can ask for
// reciprocated partners.
AltersCovariateAvAltEffect::AltersCovariateAvAltEffect(const EffectInfo* pEffectInfo,
    bool average, bool same) :
    AltersCovariateAvAltEffect(pEffectInfo, average, same, false)
{
}

AltersCovariateAvAltEffect::AltersCovariateAvAltEffect(const EffectInfo* pEffectInfo,
    bool average, bool same, bool reciprocated) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo),
    laverage(average),
    lsame(same),
    lreciprocated(reciprocated),
    legoValue(0)
{
}

template<class Include, class Value>
double AltersCovariateAvAltEffect::figure(int ego, Include include, Value value) const
{
    // The same-value condition is tested before the caller's own, and a neighbour must pass both.
    auto qualifies = [this, ego, include](int j) {
        return (!lsame || sharesValue(ego, j)) && include(j);
    };
    auto term = [this, value](int j) {
        // Behaviors 2 and 4 with covariates 1 and 3 sum to 2 + 12 = 14 when weighted, and to 6
        // when not.
        return lsame || lreciprocated ? value(j) : value(j) * covariateValue(j);
    };
    int count = 0;
    const double sum = lreciprocated
        ? sumOver(pOneModeNetwork()->reciprocatedTies(ego), qualifies, term, count)
        : sumOver(pNetwork()->outTies(ego), qualifies, term, count);
    return totalOrAverage(sum, count, laverage);
}

void AltersCovariateAvAltEffect::preprocessEgo(int ego)
{
    preprocessEgoOnly(ego);
    // Tie choices use centred behavior and admit every neighbour, unlike the statistics, which
    // read raw values from the caller's array.
    legoValue = figure(ego, [](int) { return true; }, [this](int j) { return centeredValue(j); });
}

double AltersCovariateAvAltEffect::calculateChangeContribution(int, int difference)
{
    // The statistic is linear in the ego's behavior, so a step of -1 simply negates the stored
    // figure. The actor argument is not consulted; it must be the ego last preprocessed.
    return difference * legoValue;
}

double AltersCovariateAvAltEffect::presentFigure(int ego, const double* currentValues) const
{
    return figure(ego, [this](int j) { return presentInPeriod(j); },
        [currentValues](int j) { return currentValues[j]; });
}

double AltersCovariateAvAltEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego] * presentFigure(ego, currentValues);
}

double AltersCovariateAvAltEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    if (difference[ego] <= 0 || allOutNeighborsLackCovariate(ego) ||
        pNetwork()->outDegree(ego) == 0)
    {
        return 0;
    }
    // Only a positive difference gets here. A difference of 2 and a figure of 3 give -6.
    // Neighbours are not filtered by presence, in contrast to the evaluation statistic.
    return -difference[ego] * figure(ego, [](int) { return true; },
        [currentValues](int j) { return currentValues[j]; });
}

} // namespace korva
