#ifndef KORVA_EFFECTS_TOTALGWDSPALTEREFFECT_H
#define KORVA_EFFECTS_TOTALGWDSPALTEREFFECT_H

#include <vector>

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

class EgocentricConfigurationTable;

// The ego's behaviour times the total behaviour of all other actors, each
// weighted by the geometrically weighted number of partners it shares with
// the ego: two-paths ego -> h -> j (forward) or common out-neighbours
// ego -> h <- j. The weights A (1 - B^c) with A = exp(p / 100) and
// B = 1 - exp(-p / 100) are tabulated once per period. Only the evaluation
// statistic is available.
class TotalGwdspAlterEffect : public NetworkDependentBehaviorEffect
{
public:
    // std::runtime_error "Gwdsp must have nonnegative internal effect
    // parameter" for a negative internal parameter.
    TotalGwdspAlterEffect(const EffectInfo* pEffectInfo, bool forward);

    using NetworkDependentBehaviorEffect::initialize;
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    // The weight of a pair with the given number of shared partners.
    double weight(int count) const
    {
        return lweights[count];
    }

protected:
    // The form of the raw values: the ego's and the others' values are
    // shifted back by the overall mean.
    TotalGwdspAlterEffect(const EffectInfo* pEffectInfo, bool forward, bool centered);

private:
    double lparameter;
    double la;
    double lb;
    double lforward;
    bool lcentered;
    std::vector<double> lweights;
    EgocentricConfigurationTable* lpTable;
};

} // namespace korva

#endif
