#ifndef KORVA_EFFECTS_GENERIC_COVARIATEPREDICATE_H
#define KORVA_EFFECTS_GENERIC_COVARIATEPREDICATE_H

#include <string>

#include "effects/ActorAttribute.h"
#include "effects/generic/AlterPredicate.h"

namespace korva
{

// A predicate on an actor attribute, found by name as the covariate alter
// functions find theirs.
class CovariatePredicate : public AlterPredicate
{
public:
    explicit CovariatePredicate(std::string attributeName);

    // std::logic_error "Covariate or dependent behavior variable '" + name +
    // "' expected." when the name is neither.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double covariateValue(int i) const
    {
        return lattribute.value(i);
    }

    bool missing(int i) const
    {
        return lattribute.missing(i);
    }

private:
    ActorAttribute lattribute;
};

} // namespace korva

#endif
