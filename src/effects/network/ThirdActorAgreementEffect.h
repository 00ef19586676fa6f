#ifndef KORVA_EFFECTS_THIRDACTORAGREEMENTEFFECT_H
#define KORVA_EFFECTS_THIRDACTORAGREEMENTEFFECT_H

#include "effects/NetworkEffect.h"
#include "network/IncidentTieIterator.h"

namespace korva
{

class OneModeNetworkLongitudinalData;

// Common ground of the effects that count, for each tie of the ego, over the
// third actors h, a mean minus the disagreement of ego and alter about h,
// comparing either their out-ties or their in-ties. The statistic leaves out
// every third actor whose compared tie of the ego or the alter is missing at
// either end of the period.
class ThirdActorAgreementEffect : public NetworkEffect
{
public:
    ~ThirdActorAgreementEffect() override;

    void initializeStatisticCalculation() override;
    double tieStatistic(int alter) override;
    void cleanupStatisticCalculation() override;

protected:
    // outTies chooses which ties of ego and alter are compared.
    ThirdActorAgreementEffect(const EffectInfo* pEffectInfo, bool outTies);

    // The group's one-mode data; std::logic_error for any other data.
    const OneModeNetworkLongitudinalData* oneModeData() const;

    double lmean;

private:
    ThirdActorAgreementEffect(const ThirdActorAgreementEffect&) = delete;
    ThirdActorAgreementEffect& operator=(const ThirdActorAgreementEffect&) = delete;

    IncidentTieIterator comparedTies(const Network* pNetwork, int actor) const;
    // Marks the actors of the iterator not yet marked for the current tie,
    // lowering count once for each.
    void markInvalidActors(IncidentTieIterator iter, int& count);

    bool loutTies;
    // Per actor, the counter value of the last tie that marked it; raising
    // the counter unmarks everyone without clearing.
    int* lmark;
    int lmarkCounter;
};

} // namespace korva

#endif
