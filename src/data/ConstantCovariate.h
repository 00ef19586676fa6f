#ifndef KORVA_DATA_CONSTANTCOVARIATE_H
#define KORVA_DATA_CONSTANTCOVARIATE_H

#include <string>
#include <vector>

#include "data/Covariate.h"

namespace korva
{

// An actor covariate with one value per actor for the whole study. A missing
// entry still holds a usable (imputed) value; missing() tells it apart.
class ConstantCovariate : public Covariate
{
public:
    ConstantCovariate(std::string name, const ActorSet* pActorSet);

    double min() const override
    {
        return lmin;
    }

    double max() const override
    {
        return lmax;
    }

    virtual ~ConstantCovariate();

    double value(int actor) const
    {
        checkActor(actor);
        return lvalues[actor];
    }

    // Imputed values count for min and max as well.
    void value(int actor, double x);

    bool missing(int actor) const
    {
        checkActor(actor);
        return lmissing[actor];
    }

    void missing(int actor, bool flag)
    {
        checkActor(actor);
        lmissing[actor] = flag;
    }

private:
    std::vector<double> lvalues;
    double lmin;
    double lmax;
    std::vector<bool> lmissing;
};

} // namespace korva

#endif
