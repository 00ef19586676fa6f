/*
 * Keeps the up-only and down-only flags of each period and the range checks for periods,
 * observations and actors. The flag accessors check the period before they touch a vector, since
 * indexing a vector does not check bounds. The actor set is only referred to and must outlive the
 * object, because n() asks it anew at each call.
 */
#include "data/LongitudinalData.h"

#include <stdexcept>
#include <utility>

#include "data/ActorSet.h"
#include "utils/Utils.h"

namespace korva
{

namespace
{

[[noreturn]] void throwRange(const char* what, int index, int size)
{
    throw std::out_of_range("The " + std::string(what) + " " + toString(index) +
        " is not in the range [0," + toString(size) + ")");
}

} // namespace

// Three observations give two flags, initially false. With one observation or fewer there are
// none, so every period is refused.
LongitudinalData::LongitudinalData(int id, std::string name, const ActorSet* pActorSet,
    int observationCount) :
    NamedObject(std::move(name)),
    lpActorSet(pActorSet),
    lobservationCount(observationCount),
    lupOnly(observationCount > 1 ? observationCount - 1 : 0, false),
    ldownOnly(observationCount > 1 ? observationCount - 1 : 0, false),
    lid(id)
{
}

LongitudinalData::~LongitudinalData() = default;

int LongitudinalData::n() const
{
    return lpActorSet->n();
}

bool LongitudinalData::upOnly(int period) const
{
    checkPeriod(period);
    return lupOnly[period];
}

void LongitudinalData::upOnly(int period, bool flag)
{
    checkPeriod(period);
    lupOnly[period] = flag;
}

bool LongitudinalData::downOnly(int period) const
{
    checkPeriod(period);
    return ldownOnly[period];
}

void LongitudinalData::downOnly(int period, bool flag)
{
    checkPeriod(period);
    ldownOnly[period] = flag;
}

void LongitudinalData::checkPeriod(int period) const
{
    // Both flag vectors are built with the same length, so the size of one bounds the index into
    // either.
    if (period < 0 || period >= static_cast<int>(lupOnly.size()))
    {
        throwRange("period", period, static_cast<int>(lupOnly.size()));
    }
}

void LongitudinalData::checkObservation(int observation) const
{
    if (observation < 0 || observation >= lobservationCount)
    {
        throwRange("observation", observation, lobservationCount);
    }
}

void LongitudinalData::checkActor(int actor) const
{
    if (actor < 0 || actor >= n())
    {
        throwRange("actor", actor, n());
    }
}

} // namespace korva
