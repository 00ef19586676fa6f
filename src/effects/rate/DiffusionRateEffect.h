#ifndef KORVA_EFFECTS_DIFFUSIONRATEEFFECT_H
#define KORVA_EFFECTS_DIFFUSIONRATEEFFECT_H

#include <string>

#include "effects/rate/BehaviorRateEffect.h"

namespace korva
{

class ChangingCovariate;
class ConstantCovariate;
class Network;

// A factor of a behaviour variable's rate that depends on the actor's
// exposure to the behaviour among its neighbours in the network named by
// the first interaction name, optionally weighted by the covariate named by
// the second. The kinds compute the exposure for the short name they were
// made for; the internal parameter p sets a threshold: with p > 0 fewer than
// p exposing neighbours give no exposure, with p < 0 fewer than |p| give
// none and more are capped at |p|.
class DiffusionRateEffect : public BehaviorRateEffect
{
public:
    explicit DiffusionRateEffect(const EffectInfo* pEffectInfo);

    // std::logic_error "Network '<name>' expected." when the state lacks the
    // network, and for a network whose senders are not the variable's
    // actors or that has more receivers than it has actors. A second
    // interaction name that names no covariate binds none.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    // proximityValue of the bound network.
    double calculateContribution(int i) const override;

    // The exposure of actor i through the network; here std::logic_error.
    virtual double proximityValue(const Network* pNetwork, int i) const;

    // The threshold rule on an exposure from count exposing terms.
    double applyThreshold(double value, int count) const;

    void setInternalEffectParameter(int parameter);

    int getInternalEffectParameter() const
    {
        return linternalEffectParameter;
    }

protected:
    const std::string& shortName() const
    {
        return lshortName;
    }

    // The thresholded total value of i's out-neighbours, with the number of
    // them whose value is positive as the count.
    double thresholdedExposure(const Network* pNetwork, int i) const;

    // The covariate's value of actor j: the constant covariate's if bound,
    // else the changing covariate's at the period; std::logic_error "No
    // individual covariate found for <short name>." without either.
    double covariateValue(int j) const;

private:
    const ConstantCovariate* lpConstantCovariate;
    const ChangingCovariate* lpChangingCovariate;
    std::string lshortName;
    const Network* lpNetwork;
    int linternalEffectParameter;
    int lthreshold;
    bool lthresholdActive;
};

} // namespace korva

#endif
