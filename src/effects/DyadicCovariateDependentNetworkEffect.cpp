/*
 * Base for network effects that read a dyadic covariate, constant or changing, under the first
 * interaction name. initialize binds the covariate and must succeed before any other read. After
 * that, value and missing answer for single pairs, and rowValues and columnValues walk the stored
 * entries. The pair of statistic-calculation methods switches a flag that makes the walks over a
 * changing covariate leave out missing pairs.
 */
#include "effects/DyadicCovariateDependentNetworkEffect.h"

#include <stdexcept>
#include <string>

#include "data/ActorSet.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "model/EffectInfo.h"

namespace korva
{

DyadicCovariateDependentNetworkEffect::DyadicCovariateDependentNetworkEffect(
    const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr),
    lexcludeMissing(false)
{
}

void DyadicCovariateDependentNetworkEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    // The base records the period first, which later reads of a changing covariate take from
    // period().
    NetworkEffect::initialize(pData, pState, period, pCache);
    std::string name = pEffectInfo()->interactionName1();
    lpConstantCovariate = pData->pConstantDyadicCovariate(name);
    lpChangingCovariate = pData->pChangingDyadicCovariate(name);
    // Binding anew also leaves statistic mode, so a calculation that ended without its cleanup
    // does not affect the next period.
    lexcludeMissing = false;
    if (!lpConstantCovariate && !lpChangingCovariate)
    {
        throw std::logic_error("Dyadic covariate variable '" + name + "' expected.");
    }
}

void DyadicCovariateDependentNetworkEffect::initializeStatisticCalculation()
{
    // This affects only the walks over a changing covariate; value still returns a number for a
    // missing pair, so a caller that looks up single pairs has to ask missing itself.
    lexcludeMissing = true;
}

void DyadicCovariateDependentNetworkEffect::cleanupStatisticCalculation()
{
    lexcludeMissing = false;
}

double DyadicCovariateDependentNetworkEffect::value(int i, int j) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->value(i, j) - lpConstantCovariate->mean();
    }
    return lpChangingCovariate->value(i, j, period()) - lpChangingCovariate->mean();
}

bool DyadicCovariateDependentNetworkEffect::missing(int i, int j) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->missing(i, j);
    }
    return lpChangingCovariate->missing(i, j, period());
}

bool DyadicCovariateDependentNetworkEffect::constantCovariate() const
{
    return lpConstantCovariate != nullptr;
}

DyadicCovariateValueIterator DyadicCovariateDependentNetworkEffect::rowValues(int i) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->rowValues(i);
    }
    return lpChangingCovariate->rowValues(i, period(), lexcludeMissing);
}

DyadicCovariateValueIterator DyadicCovariateDependentNetworkEffect::columnValues(int j) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->columnValues(j);
    }
    return lpChangingCovariate->columnValues(j, period(), lexcludeMissing);
}

// Lets a derived effect refuse a covariate whose actor sets do not fit its network, before indices
// run past either set. With 30 x 30 expected, a 30 x 10 covariate throws, and the message gives
// both shapes. It reads the bound covariate, so it can be called only after initialize.
void DyadicCovariateDependentNetworkEffect::requireCovariateShape(int rows, int columns) const
{
    // The cast gives both arms of the conditional a common pointer type, since the two covariate
    // classes are unrelated to each other except through their base.
    const DyadicCovariate* pCovariate = lpConstantCovariate ?
        static_cast<const DyadicCovariate*>(lpConstantCovariate) : lpChangingCovariate;
    int actualRows = pCovariate->pFirstActorSet()->n();
    int actualColumns = pCovariate->pSecondActorSet()->n();
    if (actualRows != rows || actualColumns != columns)
    {
        throw std::logic_error("Dyadic covariate '" + pCovariate->name() + "' of effect '" +
            pEffectInfo()->effectName() + "' relates " + std::to_string(actualRows) + " x " +
            std::to_string(actualColumns) + " actors; " + std::to_string(rows) + " x " +
            std::to_string(columns) + " expected");
    }
}

} // namespace korva
