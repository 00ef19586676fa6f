/*
 * Connects network effects to one dyadic covariate: the binding does the lookups, and this class
 * adds the current period and the choice whether walks skip missing pairs. initialize must run
 * first, as the lookups read through the binding. The skipping flag is turned on by
 * initializeStatisticCalculation and off by cleanupStatisticCalculation; it affects rowValues and
 * columnValues but not value, whose callers test missing themselves.
 */
#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

#include <stdexcept>
#include <string>

#include "data/ActorSet.h"
#include "data/DyadicCovariate.h"
#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

DyadicCovariateDependentNetworkEffect::DyadicCovariateDependentNetworkEffect(
    const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lexcludeMissing(false)
{
}

void DyadicCovariateDependentNetworkEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    // Starts with skipping off, even if an earlier statistic calculation was left without its
    // cleanup.
    lexcludeMissing = false;
    lcovariate.bind(pData, pEffectInfo()->interactionName1());
}

void DyadicCovariateDependentNetworkEffect::initializeStatisticCalculation()
{
    lexcludeMissing = true;
}

void DyadicCovariateDependentNetworkEffect::cleanupStatisticCalculation()
{
    lexcludeMissing = false;
}

double DyadicCovariateDependentNetworkEffect::value(int i, int j) const
{
    return lcovariate.value(i, j, period());
}

bool DyadicCovariateDependentNetworkEffect::missing(int i, int j) const
{
    return lcovariate.missing(i, j, period());
}

bool DyadicCovariateDependentNetworkEffect::constantCovariate() const
{
    return lcovariate.constantCovariate();
}

bool DyadicCovariateDependentNetworkEffect::coversAlters() const
{
    const DyadicCovariate* pCovariate = lcovariate.pCovariate();
    // Rows are matched with n() and columns with m(), which can differ in a two-mode network. A
    // false answer lets the caller fall back on lookups per pair, as the main effect does.
    return pCovariate->pFirstActorSet()->n() == pNetwork()->n() &&
        pCovariate->pSecondActorSet()->n() == pNetwork()->m();
}

void DyadicCovariateDependentNetworkEffect::contributionRow(int i, std::vector<double>& rRow) const
{
    lcovariate.contributionRow(i, period(), rRow);
}

DyadicCovariateValueIterator DyadicCovariateDependentNetworkEffect::rowValues(int i) const
{
    return lcovariate.rowValues(i, period(), lexcludeMissing);
}

DyadicCovariateValueIterator DyadicCovariateDependentNetworkEffect::columnValues(int j) const
{
    return lcovariate.columnValues(j, period(), lexcludeMissing);
}

void DyadicCovariateDependentNetworkEffect::requireCovariateShape(int rows, int columns) const
{
    const DyadicCovariate* pCovariate = lcovariate.pCovariate();
    int actualRows = pCovariate->pFirstActorSet()->n();
    int actualColumns = pCovariate->pSecondActorSet()->n();
    // A covariate that is too large is refused as well as one too small: where 50 x 20 is
    // expected, both 50 x 30 and 50 x 10 throw.
    if (actualRows != rows || actualColumns != columns)
    {
        throw std::logic_error("Dyadic covariate '" + pCovariate->name() + "' of effect '" +
            pEffectInfo()->effectName() + "' relates " + std::to_string(actualRows) + " x " +
            std::to_string(actualColumns) + " actors; " + std::to_string(rows) + " x " +
            std::to_string(columns) + " expected");
    }
}

} // namespace korva
