/*
 * Holds what the actor covariates share: the actor set, the figures for comparing two actors and
 * the index error. The range and means are plain settings that start at 0, and storing values does
 * not update them.
 */
#include "data/Covariate.h"

#include <stdexcept>
#include <utility>

#include "data/ObservedActorValues.h"
#include "utils/Utils.h"

namespace korva
{

Covariate::Covariate(std::string name, const ActorSet* pActorSet) :
    NamedObject(std::move(name)),
    lpActorSet(pActorSet),
    lmean(0),
    lrange(0),
    lsimilarityMean(0),
    lsimilarityMeans()
{
}

Covariate::~Covariate() = default;

// Fallback for kinds that do not override it.
double Covariate::min() const
{
    return 0.0;
}

double Covariate::max() const
{
    return 0.0;
}

void Covariate::similarityMeans(double value, const std::string& networkName)
{
    lsimilarityMeans[networkName] = value;
}

double Covariate::similarity(double a, double b) const
{
    return similarityOnRange(a, b, lrange, lsimilarityMean);
}

double Covariate::similarityNetwork(double a, double b, const std::string& networkName) const
{
    // Differs from similarity only in the mean passed on; the range is the same.
    return similarityOnRange(a, b, lrange, similarityMeanOf(lsimilarityMeans, networkName));
}

void Covariate::throwOutOfRange(const char* what, int index, int size)
{
    // The bracket marks size as excluded: actor 5 of 5 is reported against [0,5).
    throw std::out_of_range("The " + std::string(what) + " " + toString(index) +
        " is not in the range [0," + toString(size) + ")");
}

} // namespace korva
