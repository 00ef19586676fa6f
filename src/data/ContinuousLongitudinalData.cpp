/*
 * Keeps the observed real values of a continuous variable and derives their summary figures.
 * Writes go through an index check into lobserved, and calculateProperties later fills the
 * extremes, range and mean from there. The similarity methods use that range, so they depend on it
 * having run.
 */
#include "data/ContinuousLongitudinalData.h"

#include <utility>

namespace korva
{

ContinuousLongitudinalData::ContinuousLongitudinalData(int id, std::string name,
    const ActorSet* pActorSet, int observationCount) :
    LongitudinalData(id, std::move(name), pActorSet, observationCount),
    lobserved(observationCount, n()),
    lmin(0),
    lmax(0),
    loverallMean(0),
    lrange(0),
    lsimilarityMean(0)
{
}

ContinuousLongitudinalData::~ContinuousLongitudinalData() = default;

void ContinuousLongitudinalData::value(int observation, int actor, double value)
{
    checkEntry(observation, actor);
    lobserved.value(observation, actor, value);
}

void ContinuousLongitudinalData::missing(int observation, int actor, bool flag)
{
    checkEntry(observation, actor);
    lobserved.missing(observation, actor, flag);
}

void ContinuousLongitudinalData::structural(int observation, int actor, bool flag)
{
    checkEntry(observation, actor);
    lobserved.structural(observation, actor, flag);
}

void ContinuousLongitudinalData::similarityMeans(double similarityMean, std::string networkName)
{
    // The name is taken by value so that it can be moved into the map as a key.
    lsimilarityMeans[std::move(networkName)] = similarityMean;
}

double ContinuousLongitudinalData::similarityNetwork(double a, double b,
    const std::string& networkName) const
{
    return similarityOnRange(a, b, lrange, similarityMeanOf(lsimilarityMeans, networkName));
}

double ContinuousLongitudinalData::observedDistribution(int, int observation) const
{
    // The observation is still checked, so a bad index throws instead of returning -1.
    checkRow(observation);
    return -1.0;
}

void ContinuousLongitudinalData::calculateProperties()
{
    // Both callbacks are empty because no tally of single values is kept here.
    lobserved.calculateProperties(name(),
        "All observed values are equal for continuous behavior variable " + name(),
        lmin, lmax, lrange, loverallMean,
        [](int, double) {},
        [](int, int) {});
}

} // namespace korva
