#ifndef KORVA_EFFECTS_COVARIATEDEPENDENTNETWORKEFFECT_H
#define KORVA_EFFECTS_COVARIATEDEPENDENTNETWORKEFFECT_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/ObservedActorValues.h"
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

    // Read once per alter in a ministep: a covariate's values are fixed in
    // the period and are read from a copy taken at initialize, with the
    // covariate's own similarity formula; dependent variables change during
    // the period and are read where they live.
    double value(int i) const
    {
        return static_cast<unsigned>(i) < lfixedCount ? lfixed[i] : attributeValue(i);
    }

    bool missing(int i) const;

    // The copy that value reads, indexed by actor, when it holds the
    // actors 0 to count - 1, else null (values are read where they live);
    // with the range and similarity mean that actor_similarity then uses.
    const double* fixedValues(int count) const
    {
        return count > 0 && static_cast<unsigned>(count) <= lfixedCount ? lfixed.data() : nullptr;
    }

    // The copy when it holds the ego and every alter, else null.
    const double* egoAndAlterValues() const
    {
        return fixedValues(std::max(pNetwork()->m(), ego() + 1));
    }

    double fixedRange() const
    {
        return lrange;
    }

    double fixedSimilarityMean() const
    {
        return lsimilarityMean;
    }

    double actor_similarity(int i, int j) const
    {
        if (static_cast<unsigned>(i) < lfixedCount && static_cast<unsigned>(j) < lfixedCount)
        {
            return similarityOnRange(lfixed[i], lfixed[j], lrange, lsimilarityMean);
        }
        return attributeSimilarity(i, j);
    }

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
    // addEach with contributions read from the copy: onCopy(pValues, egoValue)
    // gives the function of the alter. Without a copy that holds the ego and
    // every alter, the effect's own calculateContribution serves.
    template<class E, class OnCopy>
    static void addOnCopy(const E* pEffect, double weight, const bool* pPermitted,
        double* pSums, int stride, OnCopy onCopy)
    {
        const double* pValues = pEffect->egoAndAlterValues();
        if (!pValues)
        {
            addOwnContributions(pEffect, weight, pPermitted, pSums, stride);
            return;
        }
        pEffect->addEach(weight, pPermitted, pSums, stride,
            onCopy(pValues, pValues[pEffect->ego()]));
    }

    static bool equalValues(double a, double b)
    {
        return std::fabs(a - b) < 1e-6;
    }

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
    double attributeValue(int i) const;
    double attributeSimilarity(int i, int j) const;
    // Copies a covariate's values at the effect's observation, or leaves
    // none when the attribute is a dependent variable or cannot be read
    // there (the reads then fail as they would have).
    void copyFixedValues();

    int lobservationOffset;
    ActorAttribute lattribute;
    std::vector<double> lfixed;
    unsigned lfixedCount = 0;
    double lrange = 1;
    double lsimilarityMean = 0;
    bool loneModeOnly;
};

} // namespace korva

#endif
