/*
 * Measures how far an ego's ties gather in the same categories, by a power of the number of ties
 * into each. The constructor turns the internal parameter into two flags and initialize prepares
 * the divisors; preprocessEgo must then refill the ego's counts before calculateContribution or
 * tieStatistic reads them.
 */
#include "effects/covariate/CatCovariateActivityEffect.h"

#include <cmath>
#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

CatCovariateActivityEffect::CatCovariateActivityEffect(const EffectInfo* pEffectInfo) :
    CatCovariateDependentNetworkEffect(pEffectInfo),
    lcategories(0),
    lroot(false),
    ldivide(false),
    lpSqrtTable(SqrtTable::instance())
{
    const double p = pEffectInfo->internalEffectParameter();
    const double rounded = std::round(p);
    lroot = rounded == 2 || p == 4.0;
    ldivide = rounded > 2;
}

void CatCovariateActivityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    // Calls the grandparent's form, since the parent's would count the categories before the check
    // below can refuse the variable.
    CovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    if (pBehaviorData() || pContinuousData())
    {
        throw std::logic_error("homXOutAct2: not implemented for behavioral variables");
    }
    countCategories(covarN());
    lcategories = categoryCount();
    legoCounts.assign(lcategories, 0);
    ldivisors.assign(lcategories, 0);
    for (int c = 0; c < lcategories; c++)
    {
        ldivisors[c] = lroot ? lpSqrtTable->sqrt(numberCovariateTies(c)) :
            numberCovariateTies(c);
    }
}

void CatCovariateActivityEffect::preprocessEgo(int ego)
{
    CatCovariateDependentNetworkEffect::preprocessEgo(ego);
    legoCounts.assign(lcategories, 0);
    for (IncidentTieIterator iter = pNetwork()->outTies(ego); iter.valid(); iter.next())
    {
        legoCounts[covariateIntValue(iter.actor())]++;
    }
}

// The gain from b to b + 1 ties in a category: without the root (b + 1)^2 - b^2, so b = 3 gives 16
// - 9 = 7.
double CatCovariateActivityEffect::changeStat(int b, bool root) const
{
    if (root)
    {
        return (b + 1) * lpSqrtTable->sqrt(b + 1) - b * lpSqrtTable->sqrt(b);
    }
    return 2 * b + 1;
}

double CatCovariateActivityEffect::calculateContribution(int alter) const
{
    const int v = covariateIntValue(alter);
    if (v <= 0)
    {
        return 0;
    }
    int b = legoCounts[v];
    if (outTieExists(alter))
    {
        // An existing tie is already counted; b must be the count without it.
        b--;
    }
    const double c = changeStat(b, lroot);
    return ldivide ? c / ldivisors[v] : c;
}

double CatCovariateActivityEffect::tieStatistic(int alter)
{
    const int v = covariateIntValue(alter);
    if (missing(alter) || v <= 0)
    {
        return 0;
    }
    // With no alter missing, n ties into a category sum to n * n, or n * sqrt(n) with the root: 4
    // ties give 16 or 8.
    const double x = lroot ? lpSqrtTable->sqrt(legoCounts[v]) : legoCounts[v];
    return ldivide ? x / ldivisors[v] : x;
}

} // namespace korva
