/*
 * Turns an ego and an alter into a tie toggle: the constructor builds the option from them,
 * makeChange() flips the tie in the variable's current network, and the missing tests look the
 * same pair up in the observed data after ruling out the two-mode no-change alter.
 */
#include "ml/NetworkChange.h"

#include <stdexcept>

#include "data/NetworkLongitudinalData.h"
#include "engine/NetworkVariable.h"
#include "ml/Option.h"
#include "network/Network.h"

namespace korva
{

NetworkChange::NetworkChange(NetworkLongitudinalData* pData, int ego, int alter, bool diagonal) :
    MiniStep(pData, ego),
    lpNetworkData(pData),
    lalter(alter)
{
    pOption(new Option(pData->id(), ego, alter));
    // The parameter hides the inherited setter of the same name, hence this->.
    this->diagonal(diagonal);
}

NetworkChange::~NetworkChange()
{
}

bool NetworkChange::networkMiniStep() const
{
    return true;
}

void NetworkChange::makeChange(DependentVariable* pVariable)
{
    if (diagonal())
    {
        return;
    }
    // A toggle must not pass silently as no change.
    if (!pVariable || !pVariable->networkVariable())
    {
        throw std::logic_error("NetworkChange::makeChange: network variable expected");
    }
    Network* pNetwork = static_cast<NetworkVariable*>(pVariable)->pNetwork();
    // A tie of 0 becomes 1 and 1 becomes 0, so applying the step twice restores the network.
    pNetwork->setTieValue(ego(), lalter, 1 - pNetwork->tieValue(ego(), lalter));
}

bool NetworkChange::noTie() const
{
    return !lpNetworkData->oneModeNetwork() && lalter >= lpNetworkData->m();
}

bool NetworkChange::missing(int period) const
{
    // Period 2 reads observations 2 and 3. noTie() goes first, since an alter of m or more is not
    // looked up in the data.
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
