#include "ml/NetworkChange.h"

#include <stdexcept>

#include "data/NetworkLongitudinalData.h"
#include "ml/Option.h"

namespace korva
{

NetworkChange::NetworkChange(NetworkLongitudinalData* pData, int ego, int alter, bool diagonal) :
    MiniStep(pData, ego),
    lpNetworkData(pData),
    lalter(alter)
{
    pOption(new Option(pData->id(), ego, alter));
    this->diagonal(diagonal);
}

NetworkChange::~NetworkChange()
{
}

bool NetworkChange::networkMiniStep() const
{
    return true;
}

void NetworkChange::makeChange(DependentVariable*)
{
    if (diagonal())
    {
        return;
    }
    // The simulated network variables are not part of the library yet; a
    // toggle must not pass silently as no change.
    throw std::logic_error("NetworkChange::makeChange: no network variable to change");
}

bool NetworkChange::noTie() const
{
    return !lpNetworkData->oneModeNetwork() && lalter >= lpNetworkData->m();
}

bool NetworkChange::missing(int period) const
{
    return !noTie() &&
        (lpNetworkData->missing(ego(), lalter, period) ||
            lpNetworkData->missing(ego(), lalter, period + 1));
}

bool NetworkChange::missingStart(int period) const
{
    return !noTie() && lpNetworkData->missing(ego(), lalter, period);
}

bool NetworkChange::missingEnd(int period) const
{
    return !noTie() && lpNetworkData->missing(ego(), lalter, period + 1);
}

MiniStep* NetworkChange::createReverseMiniStep() const
{
    return new NetworkChange(lpNetworkData, ego(), lalter, diagonal());
}

MiniStep* NetworkChange::createCopyMiniStep() const
{
    return createReverseMiniStep();
}

} // namespace korva
