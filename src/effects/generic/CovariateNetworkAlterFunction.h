#ifndef KORVA_EFFECTS_GENERIC_COVARIATENETWORKALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATENETWORKALTERFUNCTION_H

#include <cmath>
#include <string>

#include "effects/ActorAttribute.h"
#include "effects/generic/NetworkAlterFunction.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

// A network alter function that also reads an actor attribute: a constant
// or changing covariate, or the current values of a behaviour variable,
// found by name at every four-argument initialize. The network need not be
// the effect's own.
class CovariateNetworkAlterFunction : public NetworkAlterFunction
{
public:
    CovariateNetworkAlterFunction(std::string networkName, std::string attributeName);

    // std::logic_error "Covariate or dependent behavior variable '" + name +
    // "' expected." when the name is neither.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    // Rebinds the network only.
    using NetworkAlterFunction::initialize;
    void preprocessEgo(int ego) override;

    double covvalue(int i) const
    {
        return lattribute.value(i);
    }

    int covIntValue(int i) const
    {
        return lattribute.category(i);
    }

    bool missing(int i) const
    {
        return lattribute.missing(i);
    }

    double covmean() const
    {
        return lattribute.mean();
    }

    int covariateN() const
    {
        return lattribute.n();
    }

    double covariateMinimum() const
    {
        return lattribute.minimum();
    }

    double covariateMaximum() const
    {
        return lattribute.maximum();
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
    const ActorAttribute& attribute() const
    {
        return lattribute;
    }

    // Values closer than this count as equal, further apart as different;
    // at exactly this distance they are neither.
    static bool equalValues(double a, double b)
    {
        return std::fabs(a - b) < 1e-6;
    }

    static bool differentValues(double a, double b)
    {
        return std::fabs(a - b) > 1e-6;
    }

    // Whether h is left out for a missing value.
    bool skipped(bool excludeMissing, int h) const
    {
        return excludeMissing && missing(h);
    }

    // The number of third actors h with a tie between the ego and h (from
    // the ego when egoSends, else to it), a tie between the alter and h
    // (from the alter when alterSends) and the condition on h.
    template<class Condition>
    double countThirdActors(int alter, bool egoSends, bool alterSends,
        Condition condition) const;

    // The out-ties (outgoing) or in-ties of the actor.
    IncidentTieIterator ties(int actor, bool outgoing) const;

    // Third actors as above, not left out as missing, whose value equals
    // the ego's (same) or does not (1e-6 apart or more).
    double countMatching(int alter, bool egoSends, bool alterSends, bool excludeMissing,
        bool same) const;
    // Third actors as above, not left out as missing, whose value differs
    // from the ego's and, unless egoOnly, from the alter's.
    double countDifferent(int alter, bool egoSends, bool alterSends, bool excludeMissing,
        bool egoOnly) const;

private:
    ActorAttribute lattribute;
};

template<class Condition>
double CovariateNetworkAlterFunction::countThirdActors(int alter, bool egoSends,
    bool alterSends, Condition condition) const
{
    const Network* pNetwork = this->pNetwork();
    int count = 0;
    for (IncidentTieIterator iter = ties(ego(), egoSends); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        const int tie = alterSends ? pNetwork->tieValue(alter, h) : pNetwork->tieValue(h, alter);
        if (tie > 0 && condition(h))
        {
            count++;
        }
    }
    return count;
}

} // namespace korva

#endif
