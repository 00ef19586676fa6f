/*
 * Gives a network effect access to an actor attribute, read at the start of the period or one
 * observation later, as fixed at construction. Initialization binds the attribute and then copies
 * a covariate's values, range and similarity mean into members; dependent variables are not
 * copied. The two-state form binds again, because the later observation calls for the second
 * state. The remaining methods pass the observation offset to the attribute or combine actor
 * values with the network.
 */
#include "effects/CovariateDependentNetworkEffect.h"

#include <cmath>
#include <exception>
#include <limits>

#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "effects/NetworkEffectChecks.h"
#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

CovariateDependentNetworkEffect::CovariateDependentNetworkEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo, false)
{
}

CovariateDependentNetworkEffect::CovariateDependentNetworkEffect(
    const EffectInfo* pEffectInfo, bool secondObservation) :
    NetworkEffect(pEffectInfo),
    lobservationOffset(secondObservation ? 1 : 0),
    loneModeOnly(false)
{
}

void CovariateDependentNetworkEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (loneModeOnly)
    {
        requireOneModeNetwork(pNetworkCache(), pEffectInfo());
    }
    lattribute.bind(pData, pState, pEffectInfo(), true);
    copyFixedValues();
}

void CovariateDependentNetworkEffect::initialize(const Data* pData, State* pState,
    State* pState2, int period, Cache* pCache)
{
    // Runs the most derived one-state form first, then rebinds.
    NetworkEffect::initialize(pData, pState, pState2, period, pCache);
    // The one-state form has bound the attribute to the first state. With an offset of 1, a
    // dependent variable must come from the second state instead, to match the observation used
    // for covariates.
    lattribute.bind(pData, lobservationOffset == 1 ? pState2 : pState, pEffectInfo(), true);
    copyFixedValues();
}

void CovariateDependentNetworkEffect::copyFixedValues()
{
    // Dropped first, so an early return leaves no copy from an earlier initialization.
    lfixedCount = 0;
    lfixed.clear();
    const Covariate* pCovariate = nullptr;
    if (lattribute.kind() == ActorAttribute::CONSTANT)
    {
        pCovariate = lattribute.pConstantCovariate();
    }
    else if (lattribute.kind() == ActorAttribute::CHANGING)
    {
        pCovariate = lattribute.pChangingCovariate();
    }
    // Values of a dependent variable change during a simulation, so a copy of them would go stale.
    if (!pCovariate)
    {
        return;
    }
    const int n = lattribute.n();
    try
    {
        // When the allocation or a read throws, the copy is given up and initialization goes on
        // with a count of 0.
        lfixed.resize(n);
        for (int i = 0; i < n; i++)
        {
            lfixed[i] = attributeValue(i);
        }
    }
    catch (const std::exception&)
    {
        lfixed.clear();
        return;
    }
    lrange = pCovariate->range();
    lsimilarityMean = pCovariate->similarityMean();
    // Set last: a count above 0 means that the values, the range and the similarity mean are all
    // filled in.
    lfixedCount = static_cast<unsigned>(n);
}

double CovariateDependentNetworkEffect::attributeValue(int i) const
{
    // With an offset of 1, period 2 reads a changing covariate at 3. The missing flag and the
    // similarity use the same index, so the three agree.
    return lattribute.value(i, period() + lobservationOffset);
}

bool CovariateDependentNetworkEffect::missing(int i) const
{
    return lattribute.missing(i, period() + lobservationOffset);
}

double CovariateDependentNetworkEffect::attributeSimilarity(int i, int j) const
{
    return lattribute.actorSimilarity(i, j, period() + lobservationOffset);
}

int CovariateDependentNetworkEffect::covarN() const
{
    return lattribute.n();
}

double CovariateDependentNetworkEffect::covariateMinimum() const
{
    return lattribute.minimum();
}

double CovariateDependentNetworkEffect::covariateMaximum() const
{
    return lattribute.maximum();
}

int CovariateDependentNetworkEffect::truncatedDifference(int alter) const
{
    // Truncation is towards zero: values 3.7 and 1.2 give 2, and swapped they give -2. The limits
    // are applied before the cast, because converting a double outside the range of int is
    // undefined.
    const double d = std::trunc(value(alter) - value(ego()));
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(d > limit ? limit : (d < -limit ? -limit : d));
}

// Counts the two-step paths from ego to j whose middle actor has ego's value. If ego has value 2
// and ties to actors with values 2, 2 and 3, of which the first and the last tie to j, the count
// is 1.
int CovariateDependentNetworkEffect::egoGroupTiesTo(int j) const
{
    const double x = value(ego());
    int count = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        const int b = iter.actor();
        // The comparison of values comes first, so the tie lookup is made just for actors in ego's
        // group.
        if (equalValues(value(b), x) && pNetwork()->hasEdge(b, j))
        {
            count++;
        }
    }
    return count;
}

} // namespace korva
