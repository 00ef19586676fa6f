#include "effects/network/RecipdegreeActivityEffect.h"

#include <cmath>
#include <stdexcept>

#include "model/EffectInfo.h"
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
        throw std::runtime_error("One-mode network expected in ReciprocalDegreeBehaviorEffect");
    }
    return *static_cast<const OneModeNetwork*>(pNetwork);
}

} // namespace

RecipdegreeActivityEffect::RecipdegreeActivityEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lroot(std::fabs(pEffectInfo->internalEffectParameter() - 2) < 0.001),
    lpSqrtTable(SqrtTable::instance())
{
}

double RecipdegreeActivityEffect::calculateContribution(int alter) const
{
    return change(inTieExists(alter), !outTieExists(alter));
}

double RecipdegreeActivityEffect::change(bool back, bool absent) const
{
    const OneModeNetwork& rNetwork =
        oneModeNetwork(pNetwork(), pNetworkCache()->oneModeNetwork());
    int ego = this->ego();
    int reciprocal = rNetwork.reciprocalDegree(ego);
    int degree = rNetwork.outDegree(ego);
    // The ego's statistic is d * f(r): the tie changes d, and r too when
    // the alter has a tie back.
    if (!lroot)
    {
        if (!back)
        {
            return reciprocal;
        }
        return absent ? reciprocal + degree + 1 : reciprocal + degree - 1;
    }
    // The reciprocated degree without the tie ego -> alter.
    int without = back && !absent ? reciprocal - 1 : reciprocal;
    double root = lpSqrtTable->sqrt(without);
    if (!back)
    {
        return root;
    }
    return (lpSqrtTable->sqrt(without + 1) - root) * (absent ? degree + 1 : degree) + root;
}

bool RecipdegreeActivityEffect::alterTerm(AlterTerm& rTerm) const
{
    // The four values of calculateContribution, by the ties both ways.
    const double values[2][2] = {{change(false, true), change(false, false)},
        {change(true, true), change(true, false)}};
    rTerm = AlterTerm::byTies(values);
    return true;
}

double RecipdegreeActivityEffect::tieStatistic(int)
{
    const OneModeNetwork& rNetwork =
        oneModeNetwork(pNetwork(), pNetworkCache()->oneModeNetwork());
    int reciprocal = rNetwork.reciprocalDegree(ego());
    return lroot ? lpSqrtTable->sqrt(reciprocal) : reciprocal;
}

} // namespace korva
