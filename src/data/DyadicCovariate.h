#ifndef KORVA_DATA_DYADICCOVARIATE_H
#define KORVA_DATA_DYADICCOVARIATE_H

#include <string>

#include "utils/NamedObject.h"

namespace korva
{

class ActorSet;

// An observed, exogenous value of ordered pairs (i, j): i from the first
// actor set (rows), j from the second (columns; the same set for one-mode
// data).
class DyadicCovariate : public NamedObject
{
public:
    DyadicCovariate(std::string name, const ActorSet* pFirstActorSet,
        const ActorSet* pSecondActorSet);

    const ActorSet* pFirstActorSet() const
    {
        return lpFirstActorSet;
    }

    const ActorSet* pSecondActorSet() const
    {
        return lpSecondActorSet;
    }

    double mean() const
    {
        return lmean;
    }

    void mean(double value)
    {
        lmean = value;
    }

protected:
    // Not virtual: dyadic covariates are deleted through pointers of their
    // own kind, and the protected destructor keeps anyone from deleting
    // through this one.
    ~DyadicCovariate();

private:
    const ActorSet* lpFirstActorSet;
    const ActorSet* lpSecondActorSet;
    double lmean;
};

} // namespace korva

#endif
