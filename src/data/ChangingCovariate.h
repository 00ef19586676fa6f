#ifndef KORVA_DATA_CHANGINGCOVARIATE_H
#define KORVA_DATA_CHANGINGCOVARIATE_H

#include <cstddef>
#include <string>
#include <vector>

#include "data/Covariate.h"

namespace korva
{

// An actor covariate with one value per actor and period. A missing entry
// still holds a usable (imputed) value; missing() tells it apart.
class ChangingCovariate : public Covariate
{
public:
    // The group passes its number of periods (observations - 1); a negative
    // count gives a covariate without periods.
    ChangingCovariate(std::string name, const ActorSet* pActorSet, int periodCount);

    double min() const override
    {
        return lmin;
    }

    double max() const override
    {
        return lmax;
    }

    virtual ~ChangingCovariate();

    int periodCount() const
    {
        return lperiodCount;
    }

    double value(int actor, int period) const
    {
        return lvalues[index(actor, period)];
    }

    // Imputed values count for min and max as well.
    void value(int actor, int period, double x);

    bool missing(int actor, int period) const
    {
        return lmissing[index(actor, period)];
    }

    void missing(int actor, int period, bool flag)
    {
        lmissing[index(actor, period)] = flag;
    }

private:
    // Checks both indices; the rows of the actors lie one after the other.
    std::size_t index(int actor, int period) const
    {
        checkActor(actor);
        if (period < 0 || period >= lperiodCount)
        {
            throwOutOfRange("period", period, lperiodCount);
        }
        return static_cast<std::size_t>(actor) * lperiodCount + period;
    }

    int lperiodCount;
    std::vector<double> lvalues;
    double lmin;
    double lmax;
    std::vector<bool> lmissing;
};

} // namespace korva

#endif
