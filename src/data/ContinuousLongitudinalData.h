#ifndef KORVA_DATA_CONTINUOUSLONGITUDINALDATA_H
#define KORVA_DATA_CONTINUOUSLONGITUDINALDATA_H

#include <map>
#include <string>

#include "data/LongitudinalData.h"
#include "data/ObservedActorValues.h"

namespace korva
{

class ActorSet;

// The observed data of one continuous behaviour variable: a real value of
// every actor at every observation, with missing and structural flags, and
// the properties derived from them by calculateProperties (min, max, range,
// overall mean and the copies without missing values). The similarity means
// are given from outside. Actor and observation indices are checked and
// throw std::out_of_range.
class ContinuousLongitudinalData : public LongitudinalData
{
public:
    ContinuousLongitudinalData(int id, std::string name, const ActorSet* pActorSet,
        int observationCount);
    ~ContinuousLongitudinalData() override;

    double value(int observation, int actor) const
    {
        checkEntry(observation, actor);
        return lobserved.value(observation, actor);
    }

    void value(int observation, int actor, double value);

    // The row of the observation, one value per actor.
    const double* values(int observation) const
    {
        checkRow(observation);
        return lobserved.values(observation);
    }

    bool missing(int observation, int actor) const
    {
        checkEntry(observation, actor);
        return lobserved.missing(observation, actor);
    }

    void missing(int observation, int actor, bool flag);

    bool structural(int observation, int actor) const
    {
        checkEntry(observation, actor);
        return lobserved.structural(observation, actor);
    }

    void structural(int observation, int actor, bool flag);

    // The values with 0 where missing at the observation or at the next one.
    const double* valuesLessMissings(int observation) const
    {
        checkRow(observation);
        return lobserved.valuesLessMissings(observation);
    }

    // The values with 0 where missing at the observation.
    const double* valuesLessMissingStarts(int observation) const
    {
        checkRow(observation);
        return lobserved.valuesLessMissingStarts(observation);
    }

    double min() const
    {
        return lmin;
    }

    double max() const
    {
        return lmax;
    }

    // The unweighted mean of the per-observation means of the non-missing
    // values, by which effects centre the values.
    double overallMean() const
    {
        return loverallMean;
    }

    double range() const
    {
        return lrange;
    }

    double similarityMean() const
    {
        return lsimilarityMean;
    }

    void similarityMean(double similarityMean)
    {
        lsimilarityMean = similarityMean;
    }

    // Stores the similarity mean of the variable over the given network,
    // replacing an earlier one.
    void similarityMeans(double similarityMean, std::string networkName);

    double similarity(double a, double b) const
    {
        return similarityOnRange(a, b, lrange, lsimilarityMean);
    }

    // As similarity, centred by the mean stored for the network (0 if none).
    double similarityNetwork(double a, double b, const std::string& networkName) const;

    // Always -1: continuous values have no distribution of observed values.
    double observedDistribution(int value, int observation) const override;

    // Derives the properties once all values and flags are in. Throws
    // std::logic_error when an observation has no non-missing value or all
    // observed values are equal.
    void calculateProperties();

private:
    void checkEntry(int observation, int actor) const
    {
        if (!lobserved.contains(observation, actor))
        {
            checkObservation(observation);
            checkActor(actor);
        }
    }

    void checkRow(int observation) const
    {
        if (!lobserved.contains(observation))
        {
            checkObservation(observation);
        }
    }

    ObservedActorValues<double> lobserved;
    double lmin;
    double lmax;
    double loverallMean;
    double lrange;
    double lsimilarityMean;
    std::map<std::string, double> lsimilarityMeans;
};

} // namespace korva

#endif
