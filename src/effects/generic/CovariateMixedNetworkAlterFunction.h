#ifndef KORVA_EFFECTS_GENERIC_COVARIATEMIXEDNETWORKALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEMIXEDNETWORKALTERFUNCTION_H

#include <string>

#include "effects/ActorAttribute.h"
#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

// A two-network alter function that also reads an actor attribute: a
// constant or changing covariate, or the current values of a behaviour
// variable, found by name at every four-argument initialize.
class CovariateMixedNetworkAlterFunction : public MixedNetworkAlterFunction
{
public:
    CovariateMixedNetworkAlterFunction(std::string firstNetworkName,
        std::string secondNetworkName, std::string attributeName);

    // std::logic_error "Covariate or dependent behavior variable '" + name +
    // "' expected." when the name is neither.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    // Rebinds the networks only.
    using MixedNetworkAlterFunction::initialize;

    double covvalue(int i) const
    {
        return lattribute.value(i);
    }

    bool missing(int i) const
    {
        return lattribute.missing(i);
    }

    double actor_similarity(int i, int j) const
    {
        return lattribute.actorSimilarity(i, j);
    }

    const ConstantCovariate* pConstantCovariate() const
    {
        return lattribute.pConstantCovariate();
    }

    const ChangingCovariate* pChangingCovariate() const
    {
        return lattribute.pChangingCovariate();
    }

    const BehaviorLongitudinalData* pBehaviorData() const
    {
        return lattribute.pBehaviorData();
    }

protected:
    // The number of h with second: ego -> h and first: h -> alter whose
    // value equals the ego's (less than 1e-6 apart) or, when not same, does
    // not; with excludeMissing, h with a missing value are left out, and an
    // alter with one gives 0. The alter's value must equal the ego's too
    // when alterToo.
    double countMatchingPaths(int alter, bool same, bool excludeMissing, bool alterToo) const;

private:
    ActorAttribute lattribute;
};

} // namespace korva

#endif
