#include "effects/network/RecipdegreePopularityEffect.h"

#include <stdexcept>

#include "network/OneModeNetwork.h"
#include "utils/SqrtTable.h"

namespace korva
{

namespace
{

// The cache knows whether its network is one-mode, which spares the hot
// path a dynamic cast.
const OneModeNetwork& oneModeNetwork(const Network* pNetwork, bool oneMode)
{
    if (!oneMode)
    {
        throw std::runtime_error("One-mode network expected in ReciprocalDegreePopularityEffect");
    }
    return *static_cast<const OneModeNetwork*>(pNetwork);
}

} // namespace

RecipdegreePopularityEffect::RecipdegreePopularityEffect(const EffectInfo* pEffectInfo,
    bool root) :
    NetworkEffect(pEffectInfo),
    lroot(root),
    lpSqrtTable(SqrtTable::instance())
{
}

double RecipdegreePopularityEffect::calculateContribution(int alter) const
{
    const OneModeNetwork& rNetwork =
        oneModeNetwork(pNetwork(), pNetworkCache()->oneModeNetwork());
    // A new tie to an alter who has a tie back makes one more mutual tie
    // of the alter.
    int degree = rNetwork.reciprocalDegree(alter) +
        (inTieExists(alter) && !outTieExists(alter) ? 1 : 0);
    return lroot ? lpSqrtTable->sqrt(degree) : degree;
}

double RecipdegreePopularityEffect::tieStatistic(int alter)
{
    const OneModeNetwork& rNetwork =
        oneModeNetwork(pNetwork(), pNetworkCache()->oneModeNetwork());
    int degree = rNetwork.reciprocalDegree(alter);
    return lroot ? lpSqrtTable->sqrt(degree) : degree;
}

} // namespace korva
