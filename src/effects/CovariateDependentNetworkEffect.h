#ifndef KORVA_EFFECTS_COVARIATEDEPENDENTNETWORKEFFECT_H
#define KORVA_EFFECTS_COVARIATEDEPENDENTNETWORKEFFECT_H

#include "effects/ActorAttribute.h"
#include "effects/NetworkEffect.h"

namespace korva
{

// A network effect of the actor attribute named by the first interaction
// name: a constant covariate, a changing covariate, or the current values of
// a behaviour or continuous variable. A name bound to several kinds reads as
// the first of them in that order. Dependent variables are centred on their
// overall mean; covariates are read as stored.
class CovariateDependentNetworkEffect : public NetworkEffect
{
public:
    // Both forms bind all kinds anew; std::logic_error "Covariate or
    // dependent behavior variable '" + name + "' expected." when none is
    // bound. The two-state form reads the dependent variables from the
    // second state when the effect looks one observation ahead.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache) override;

    double value(int i) const;
    bool missing(int i) const;
    double actor_similarity(int i, int j) const;
    int covarN() const;
    double covariateMinimum() const;
    double covariateMaximum() const;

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

    const ContinuousLongitudinalData* pContinuousData() const
    {
        return lattribute.pContinuousData();
    }

protected:
    explicit CovariateDependentNetworkEffect(const EffectInfo* pEffectInfo);
    // With secondObservation a changing covariate and every missing flag are
    // read one period later, and dependent variables from the second state.
    CovariateDependentNetworkEffect(const EffectInfo* pEffectInfo, bool secondObservation);

    // Whether |a - b| counts as no difference between attribute values.
    static bool equalValues(double a, double b);

    // For kinds that read the one-mode tables or ties between alters:
    // initialize then refuses any other network.
    void acceptOneModeOnly()
    {
        loneModeOnly = true;
    }

    // The alter's value minus the ego's, truncated toward zero (and held
    // within int).
    int truncatedDifference(int alter) const;

    // The number of the ego's alters b that share the ego's value and have
    // a tie b -> j, in the effect's network.
    int egoGroupTiesTo(int j) const;

    // Whether the ego's or the alter's value is missing.
    bool missingEgoOrAlter(int alter) const
    {
        return missing(ego()) || missing(alter);
    }

private:
    int lobservationOffset;
    ActorAttribute lattribute;
    bool loneModeOnly;
};

} // namespace korva

#endif
