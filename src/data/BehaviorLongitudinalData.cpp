/*
 * Keeps the observed integers of a behaviour variable and derives summary figures from them. The
 * setters check their indices before they write to lobserved, which calculateProperties then reads
 * to fill the extremes, range, mean and distributions. Values or flags changed afterwards do not
 * reach these figures until it runs again.
 */
#include "data/BehaviorLongitudinalData.h"

#include <utility>

namespace korva
{

// A negative count is turned into 0 for the distributions, since as a vector size it would become
// enormous.
BehaviorLongitudinalData::BehaviorLongitudinalData(int id, std::string name,
    const ActorSet* pActorSet, int observationCount) :
    LongitudinalData(id, std::move(name), pActorSet, observationCount),
    lobserved(observationCount, n()),
    lbehModelType(1),
    lmin(0),
    lmax(0),
    loverallMean(0),
    lrange(0),
    lsimilarityMean(0),
    lvariance(0),
    ldistributions(observationCount > 0 ? observationCount : 0)
{
}

BehaviorLongitudinalData::~BehaviorLongitudinalData() = default;

void BehaviorLongitudinalData::value(int observation, int actor, int value)
{
    checkEntry(observation, actor);
    lobserved.value(observation, actor, value);
}

void BehaviorLongitudinalData::missing(int observation, int actor, bool flag)
{
    checkEntry(observation, actor);
    lobserved.missing(observation, actor, flag);
}

void BehaviorLongitudinalData::structural(int observation, int actor, bool flag)
{
    checkEntry(observation, actor);
    lobserved.structural(observation, actor, flag);
}

void BehaviorLongitudinalData::similarityMeans(double similarityMean, std::string networkName)
{
    lsimilarityMeans[std::move(networkName)] = similarityMean;
}

double BehaviorLongitudinalData::similarityNetwork(double a, double b,
    const std::string& networkName) const
{
    return similarityOnRange(a, b, lrange, similarityMeanOf(lsimilarityMeans, networkName));
}

double BehaviorLongitudinalData::observedDistribution(int value, int observation) const
{
    checkRow(observation);
    if (value < lmin || value > lmax)
    {
        return 0.0;
    }
    const std::map<int, double>& distribution = ldistributions[observation];
    // Uses find because operator[] would insert an entry and cannot be called on a const map.
    const auto found = distribution.find(value);
    return found == distribution.end() ? 0.0 : found->second;
}

void BehaviorLongitudinalData::calculateProperties()
{
    // Only the values that occur get an entry: a value between min and max
    // without one has frequency 0 all the same, and a wide range of values
    // costs no memory.
    for (std::map<int, double>& distribution : ldistributions)
    {
        // Without clearing, a second run would add its counts to the old frequencies.
        distribution.clear();
    }

    // The first callback tallies values, the second turns the tallies into shares: 2, 2, 3 and 5
    // with a count of 4 give 0.5, 0.25 and 0.25.
    lobserved.calculateProperties(name(),
        "All observed values are equal for the behavior variable " + name(),
        lmin, lmax, lrange, loverallMean,
        [this](int observation, int value) { ldistributions[observation][value] += 1.0; },
        [this](int observation, int count)
        {
            for (auto& entry : ldistributions[observation])
            {
                entry.second /= count;
            }
        });
}

} // namespace korva
