#ifndef KORVA_DATA_LONGITUDINALDATA_H
#define KORVA_DATA_LONGITUDINALDATA_H

#include <string>
#include <vector>

#include "utils/NamedObject.h"

namespace korva
{

class ActorSet;

// The observed data of one dependent variable of a group at every
// observation. The position of the object in its group's vector is its id.
class LongitudinalData : public NamedObject
{
public:
    LongitudinalData(int id, std::string name, const ActorSet* pActorSet, int observationCount);
    virtual ~LongitudinalData();

    // The probability of the value at the observation as the data show it.
    virtual double observedDistribution(int value, int observation) const = 0;

    int id() const
    {
        return lid;
    }

    // For network data the senders.
    const ActorSet* pActorSet() const
    {
        return lpActorSet;
    }

    int n() const;

    int observationCount() const
    {
        return lobservationCount;
    }

    // In an up-only period the variable may only rise (ties only created),
    // in a down-only period only fall.
    bool upOnly(int period) const;
    void upOnly(int period, bool flag);
    bool downOnly(int period) const;
    void downOnly(int period, bool flag);

protected:
    // Range checks shared by the kinds of data: they throw std::out_of_range.
    void checkObservation(int observation) const;
    void checkActor(int actor) const;

private:
    void checkPeriod(int period) const;

    const ActorSet* lpActorSet;
    int lobservationCount;
    std::vector<bool> lupOnly;
    std::vector<bool> ldownOnly;
    int lid;
};

} // namespace korva

#endif
