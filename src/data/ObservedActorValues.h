#ifndef KORVA_DATA_OBSERVEDACTORVALUES_H
#define KORVA_DATA_OBSERVEDACTORVALUES_H

#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "utils/Utils.h"

namespace korva
{

// The value of every actor at every observation of one behaviour variable,
// discrete (int) or continuous (double), with its missing and structural
// flags and the two copies in which missing values are 0. The discrete and
// the continuous data share it so that the derived properties are computed
// by one piece of code.
//
// Rows are stored observation after observation in one block each, so that
// a row is handed out as a pointer and a value costs one indexed read.
// Indices are not checked here; the owning data check them first.
template<class T>
class ObservedActorValues
{
public:
    ObservedActorValues(int observationCount, int n) :
        lobservationCount(observationCount > 0 ? observationCount : 0),
        ln(n > 0 ? n : 0),
        lvalues(size(), T()),
        lmissing(size(), false),
        lstructural(size(), false),
        lvaluesLessMissings(size(), T()),
        lvaluesLessMissingStarts(size(), T())
    {
    }

    bool contains(int observation) const
    {
        return observation >= 0 && observation < lobservationCount;
    }

    bool contains(int observation, int actor) const
    {
        return contains(observation) && actor >= 0 && actor < ln;
    }

    T value(int observation, int actor) const
    {
        return lvalues[index(observation, actor)];
    }

    void value(int observation, int actor, T value)
    {
        lvalues[index(observation, actor)] = value;
    }

    bool missing(int observation, int actor) const
    {
        return lmissing[index(observation, actor)];
    }

    void missing(int observation, int actor, bool flag)
    {
        lmissing[index(observation, actor)] = flag;
    }

    bool structural(int observation, int actor) const
    {
        return lstructural[index(observation, actor)];
    }

    void structural(int observation, int actor, bool flag)
    {
        lstructural[index(observation, actor)] = flag;
    }

    const T* values(int observation) const
    {
        return lvalues.data() + index(observation, 0);
    }

    const T* valuesLessMissings(int observation) const
    {
        return lvaluesLessMissings.data() + index(observation, 0);
    }

    const T* valuesLessMissingStarts(int observation) const
    {
        return lvaluesLessMissingStarts.data() + index(observation, 0);
    }

    // Derives min, max, range and overall mean from the non-missing values
    // and then the less-missing copies. onValue(observation, value) sees
    // every non-missing value of an observation, then
    // onObservation(observation, count) is told how many there were (never
    // 0). The results are written as they are found, so an error leaves what
    // was computed before it in place.
    //
    // The overall mean is the unweighted mean of the per-observation means.
    // An observation without any non-missing value raises the "No valid
    // data" error; a range of 0 raises std::logic_error(allEqualText).
    template<class OnValue, class OnObservation>
    void calculateProperties(const std::string& variableName,
        const std::string& allEqualText, T& rMin, T& rMax, T& rRange, double& rOverallMean,
        OnValue onValue, OnObservation onObservation)
    {
        // An integer sum of many int values must not overflow.
        using Sum = std::conditional_t<std::is_integral_v<T>, long long, double>;

        rMin = std::numeric_limits<T>::max();
        rMax = std::numeric_limits<T>::lowest();
        rOverallMean = 0;

        for (int observation = 0; observation < lobservationCount; observation++)
        {
            Sum sum = 0;
            int count = 0;
            const std::size_t row = index(observation, 0);

            for (int actor = 0; actor < ln; actor++)
            {
                if (lmissing[row + actor])
                {
                    continue;
                }
                const T value = lvalues[row + actor];
                if (value < rMin)
                {
                    rMin = value;
                }
                if (value > rMax)
                {
                    rMax = value;
                }
                onValue(observation, value);
                sum += value;
                count++;
            }

            if (count == 0)
            {
                throw std::logic_error("No valid data for dependent actor variable '" +
                    variableName + "', observation " + toString(observation));
            }
            onObservation(observation, count);
            rOverallMean += static_cast<double>(sum) / count;
        }

        rOverallMean /= lobservationCount;
        if constexpr (std::is_integral_v<T>)
        {
            // Formed in a wider type: no signed overflow for far-apart extremes.
            rRange = static_cast<T>(static_cast<long long>(rMax) - rMin);
        }
        else
        {
            rRange = rMax - rMin;
        }

        if (rRange == 0)
        {
            throw std::logic_error(allEqualText);
        }

        fillLessMissingCopies();
    }

private:
    std::size_t size() const
    {
        return static_cast<std::size_t>(lobservationCount) * static_cast<std::size_t>(ln);
    }

    std::size_t index(int observation, int actor) const
    {
        return static_cast<std::size_t>(observation) * static_cast<std::size_t>(ln) +
            static_cast<std::size_t>(actor);
    }

    // The start copy of an observation lacks the values missing at it; the
    // other copy also lacks those missing at the next observation, as the
    // statistics of a period compare both ends.
    void fillLessMissingCopies()
    {
        for (int observation = 0; observation < lobservationCount; observation++)
        {
            const std::size_t row = index(observation, 0);
            const bool hasNext = observation + 1 < lobservationCount;
            for (int actor = 0; actor < ln; actor++)
            {
                const std::size_t i = row + actor;
                const bool missingHere = lmissing[i];
                const bool missingNext = hasNext && lmissing[i + ln];
                lvaluesLessMissingStarts[i] = missingHere ? T() : lvalues[i];
                lvaluesLessMissings[i] = missingHere || missingNext ? T() : lvalues[i];
            }
        }
    }

    int lobservationCount;
    int ln;
    std::vector<T> lvalues;
    std::vector<bool> lmissing;
    std::vector<bool> lstructural;
    std::vector<T> lvaluesLessMissings;
    std::vector<T> lvaluesLessMissingStarts;
};

// Similarity of two values on a scale of the given range, centred by the
// given mean.
inline double similarityOnRange(double a, double b, double range, double similarityMean)
{
    return 1.0 - std::fabs(a - b) / range - similarityMean;
}

// The similarity mean stored for a network, 0 when none is.
inline double similarityMeanOf(const std::map<std::string, double>& similarityMeans,
    const std::string& networkName)
{
    const auto found = similarityMeans.find(networkName);
    return found == similarityMeans.end() ? 0.0 : found->second;
}

} // namespace korva

#endif
