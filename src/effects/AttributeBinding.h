#ifndef KORVA_EFFECTS_ATTRIBUTEBINDING_H
#define KORVA_EFFECTS_ATTRIBUTEBINDING_H

#include <string>

namespace korva
{

class BehaviorLongitudinalData;
class ChangingCovariate;
class ConstantCovariate;
class ContinuousLongitudinalData;
class Data;
class EffectInfo;
class State;

// The actor attribute that an effect reads under its first interaction
// name: a constant covariate, a changing covariate, or the current values
// of a behaviour or (where the effect accepts one) continuous variable. A
// name bound to several kinds reads as the first of them in that order.
// Dependent variables are centred on their overall mean; covariates are
// read as stored. Nothing is owned.
class AttributeBinding
{
public:
    enum Kind
    {
        CONSTANT,
        CHANGING,
        BEHAVIOR,
        CONTINUOUS
    };

    AttributeBinding();

    // Binds all kinds anew from the data and the state; std::logic_error
    // "Covariate or dependent behavior variable '" + name + "' expected."
    // when none is bound (a continuous variable counts only when accepted).
    void bind(const Data* pData, const State* pState, const EffectInfo* pEffectInfo,
        bool acceptContinuous);

    // A changing covariate is read at the period, a dependent variable's
    // missing flag at the observation.
    double value(int i, int period) const;
    bool missing(int i, int observation) const;
    // Similarity of the two actors' values on the attribute's range.
    double similarity(int i, int j, int period) const;
    // The stored mean of a covariate; 0 for a dependent variable, which is
    // centred.
    double mean() const;
    int n() const;
    double minimum() const;
    double maximum() const;

    Kind kind() const
    {
        return lkind;
    }

    const ConstantCovariate* pConstantCovariate() const
    {
        return lpConstantCovariate;
    }

    const ChangingCovariate* pChangingCovariate() const
    {
        return lpChangingCovariate;
    }

    const BehaviorLongitudinalData* pBehaviorData() const
    {
        return lpBehaviorData;
    }

    const ContinuousLongitudinalData* pContinuousData() const
    {
        return lpContinuousData;
    }

private:
    // The current values of a dependent variable are a bare array: an actor
    // outside it is refused rather than read.
    void checkValueActor(int i) const;
    int dependentN() const;

    const EffectInfo* lpEffectInfo;
    ConstantCovariate* lpConstantCovariate;
    ChangingCovariate* lpChangingCovariate;
    BehaviorLongitudinalData* lpBehaviorData;
    ContinuousLongitudinalData* lpContinuousData;
    const int* lbehaviorValues;
    const double* lcontinuousValues;
    Kind lkind;
};

} // namespace korva

#endif
