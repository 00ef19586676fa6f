#ifndef KORVA_DATA_COVARIATE_H
#define KORVA_DATA_COVARIATE_H

#include <map>
#include <string>

#include "data/ActorSet.h"
#include "utils/NamedObject.h"

namespace korva
{

// An observed, exogenous attribute of the actors of one actor set. Besides
// the values held by its kinds it carries what the effects need to compare
// two actors: the range and the similarity means.
class Covariate : public NamedObject
{
public:
    Covariate(std::string name, const ActorSet* pActorSet);

    // The smallest and largest value stored so far; 0 for a covariate that
    // stores no values.
    virtual double min() const;
    virtual double max() const;

    const ActorSet* pActorSet() const
    {
        return lpActorSet;
    }

    int covariateN() const
    {
        return lpActorSet->n();
    }

    // The value that stands in for the alters of an actor without alters
    // (0 for a centred covariate).
    double mean() const
    {
        return lmean;
    }

    void mean(double value)
    {
        lmean = value;
    }

    double range() const
    {
        return lrange;
    }

    void range(double value)
    {
        lrange = value;
    }

    double similarityMean() const
    {
        return lsimilarityMean;
    }

    void similarityMean(double value)
    {
        lsimilarityMean = value;
    }

    // Stores the similarity mean for one network, replacing an earlier one.
    void similarityMeans(double value, const std::string& networkName);

    double similarity(double a, double b) const;
    // As similarity, centred by the mean stored for the network (0 when none).
    double similarityNetwork(double a, double b, const std::string& networkName) const;

protected:
    // Not virtual: covariates are deleted through pointers of their own kind,
    // and the protected destructor keeps anyone from deleting through this one.
    ~Covariate();

    void checkActor(int actor) const
    {
        if (actor < 0 || actor >= covariateN())
        {
            throwOutOfRange("actor", actor, covariateN());
        }
    }

    [[noreturn]] static void throwOutOfRange(const char* what, int index, int size);

    // Widens [rMin, rMax] to include x; both kinds keep their extremes so.
    static void widen(double x, double& rMin, double& rMax)
    {
        if (x < rMin)
        {
            rMin = x;
        }
        if (x > rMax)
        {
            rMax = x;
        }
    }

private:
    const ActorSet* lpActorSet;
    double lmean;
    double lrange;
    double lsimilarityMean;
    std::map<std::string, double> lsimilarityMeans;
};

} // namespace korva

#endif
