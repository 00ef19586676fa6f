/*
 * Sets up the data of a network whose senders and receivers are one and the same actor set,
 * flagged as one-mode in the base class.
 */
#include "data/OneModeNetworkLongitudinalData.h"

#include <utility>

namespace korva
{

OneModeNetworkLongitudinalData::OneModeNetworkLongitudinalData(int id, std::string name,
    const ActorSet* pActors, int observationCount) :
    NetworkLongitudinalData(id, std::move(name), pActors, pActors, observationCount, true),
    lsymmetric(false),
    lbalanceMean(0),
    lstructuralMean(0)
{
}

OneModeNetworkLongitudinalData::~OneModeNetworkLongitudinalData() = default;

} // namespace korva
