#ifndef KORVA_DATA_BEHAVIORLONGITUDINALDATA_H
#define KORVA_DATA_BEHAVIORLONGITUDINALDATA_H

#include <map>
#include <string>
#include <vector>

#include "data/LongitudinalData.h"
#include "data/ObservedActorValues.h"

namespace korva
{

class ActorSet;

// The observed data of one discrete behaviour variable: an integer value of
// every actor at every observation, with missing and structural flags, and
// the properties derived from them by calculateProperties (min, max, range,
// overall mean, the distribution of observed values per observation and the
// copies without missing values). The similarity means and the variance are
// given from outside. Actor and observation indices are checked and throw
// std::out_of_range.
class BehaviorLongitudinalData : public LongitudinalData
{
public:
    BehaviorLongitudinalData(int id, std::string name, const ActorSet* pActorSet,
        int observationCount);
    ~BehaviorLongitudinalData() override;

    int value(int observation, int actor) const
    {
        checkEntry(observation, actor);
        return lobserved.value(observation, actor);
    }

    void value(int observation, int actor, int value);

    // The row of the observation, one value per actor.
    const int* values(int observation) const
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
    const int* valuesLessMissings(int observation) const
    {
        checkRow(observation);
        return lobserved.valuesLessMissings(observation);
    }

    // The values with 0 where missing at the observation.
    const int* valuesLessMissingStarts(int observation) const
    {
        checkRow(observation);
        return lobserved.valuesLessMissingStarts(observation);
    }

    // A code that the simulated behaviour variable interprets; 1 unless set.
    int behModelType() const
    {
        return lbehModelType;
    }

    void behModelType(int type)
    {
        lbehModelType = type;
    }

    int min() const
    {
        return lmin;
    }

    int max() const
    {
        return lmax;
    }

    // The unweighted mean of the per-observation means of the non-missing
    // values, by which effects centre the values.
    double overallMean() const
    {
        return loverallMean;
    }

    int range() const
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

    double variance() const
    {
        return lvariance;
    }

    void variance(double variance)
    {
        lvariance = variance;
    }

    double similarity(double a, double b) const
    {
        return similarityOnRange(a, b, lrange, lsimilarityMean);
    }

    // As similarity, centred by the mean stored for the network (0 if none).
    double similarityNetwork(double a, double b, const std::string& networkName) const;

    // The relative frequency of the value among the non-missing values of the
    // observation; 0 outside [min, max] and for values that do not occur.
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

    ObservedActorValues<int> lobserved;
    int lbehModelType;
    int lmin;
    int lmax;
    double loverallMean;
    int lrange;
    double lsimilarityMean;
    std::map<std::string, double> lsimilarityMeans;
    double lvariance;
    // Per observation: value -> relative frequency of the values that occur.
    std::vector<std::map<int, double>> ldistributions;
};

} // namespace korva

#endif
