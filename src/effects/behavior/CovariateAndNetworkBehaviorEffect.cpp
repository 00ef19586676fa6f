/*
 * Supplies neighbour summaries of the actor attribute to the effects built on this base.
 * Initialization binds the network and sizes one cache for senders and one for receivers; each
 * ego's preprocessing then drops the cached figures, and the accessors refill them actor by actor
 * on first read. The remaining helpers walk the ties directly, apart from the endowment helper,
 * which reads the cached missing flag.
 */
#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "effects/BehaviorNetworkBinding.h"
#include "model/EffectInfo.h"
#include "network/OneModeNetwork.h"

namespace korva
{

CovariateAndNetworkBehaviorEffect::CovariateAndNetworkBehaviorEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentBehaviorEffect(pEffectInfo),
    lpNetwork(nullptr)
{
}

void CovariateAndNetworkBehaviorEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    // The base comes first because n() below is the number of actors of the variable it binds.
    CovariateDependentBehaviorEffect::initialize(pData, pState, period, pCache);
    lpNetwork = secondBehaviorNetwork(pState, pEffectInfo(), n());
    // Out-figures are indexed by sender and in-figures by receiver, and the two counts can differ
    // in a two-mode network.
    loutFigures.resize(lpNetwork->n());
    linFigures.resize(lpNetwork->m());
}

void CovariateAndNetworkBehaviorEffect::preprocessEgoOnly(int ego)
{
    // The qualified call matters: an unqualified one would dispatch to the override below, which
    // calls this method again without end.
    CovariateDependentBehaviorEffect::preprocessEgo(ego);
    if (!lpNetwork)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' is not initialized");
    }
}

void CovariateAndNetworkBehaviorEffect::preprocessEgo(int ego)
{
    preprocessEgoOnly(ego);
    // The attribute or the ties may have changed since the last ego.
    loutFigures.invalidate();
    linFigures.invalidate();
}

const CovariateAndNetworkBehaviorEffect::NeighborFigures&
CovariateAndNetworkBehaviorEffect::outFigures(int i) const
{
    // Neighbours lacking the covariate add their stored value to the total and the average but not
    // to the extremes. With a present neighbour at 4 and a lacking one stored as 2, the average is
    // 3 while minimum and maximum are both 4.
    return loutFigures.figures(i, [this](int sender, NeighborFigures& rFigures) {
        const double mean = covariateMean();
        const int degree = lpNetwork->outDegree(sender);
        double total = 0;
        double minimum = mean;
        double maximum = mean;
        bool anyPresent = false;
        for (IncidentTieIterator iter = lpNetwork->outTies(sender); iter.valid(); iter.next())
        {
            const double value = covariateValue(iter.actor());
            total += value;
            if (lacksCovariate(iter.actor()))
            {
                continue;
            }
            // The first present neighbour replaces the starting mean whatever its value, so a mean
            // of 3 does not become the minimum of 5 and 7.
            if (!anyPresent || value < minimum)
            {
                minimum = value;
            }
            if (!anyPresent || value > maximum)
            {
                maximum = value;
            }
            anyPresent = true;
        }
        rFigures.total = total;
        rFigures.average = degree > 0 ? total / degree : mean;
        rFigures.minimum = anyPresent ? minimum : mean;
        rFigures.maximum = anyPresent ? maximum : mean;
        rFigures.missingDummy = degree > 0 && !anyPresent;
    });
}

const CovariateAndNetworkBehaviorEffect::NeighborFigures&
CovariateAndNetworkBehaviorEffect::inFigures(int j) const
{
    // The extremes are not filled here, since no accessor offers them for in-neighbours.
    return linFigures.figures(j, [this](int receiver, NeighborFigures& rFigures) {
        const int degree = lpNetwork->inDegree(receiver);
        double total = 0;
        int present = 0;
        for (IncidentTieIterator iter = lpNetwork->inTies(receiver); iter.valid(); iter.next())
        {
            total += covariateValue(iter.actor());
            present += lacksCovariate(iter.actor()) ? 0 : 1;
        }
        rFigures.total = total;
        rFigures.average = degree > 0 ? total / degree : covariateMean();
        rFigures.missingDummy = degree > 0 && present == 0;
    });
}

bool CovariateAndNetworkBehaviorEffect::allOutNeighborsLackCovariate(int i) const
{
    IncidentTieIterator iter = lpNetwork->outTies(i);
    if (!iter.valid())
    {
        // An actor without out-neighbours is not flagged, in line with the missing dummy in the
        // cached figures.
        return false;
    }
    for (; iter.valid(); iter.next())
    {
        if (!lacksCovariate(iter.actor()))
        {
            return false;
        }
    }
    return true;
}

double CovariateAndNetworkBehaviorEffect::covariateClosenessChange(int ego,
    int difference) const
{
    const int v = value(ego);
    double sum = 0;
    for (IncidentTieIterator iter = lpNetwork->outTies(ego); iter.valid(); iter.next())
    {
        const int w = value(iter.actor());
        // With v = 2, a difference of 1, w = 4, covariate 3 and range 4, the distance shrinks from
        // 2 to 1 and the term adds 3 * 1 / 4 = 0.75. A neighbour already at v gives a negative
        // factor for either direction.
        sum += covariateValue(iter.actor()) * (std::abs(w - v) - std::abs(v + difference - w));
    }
    return sum / range();
}

double CovariateAndNetworkBehaviorEffect::covariateSimilaritySum(int ego,
    const double* currentValues, int& rCount) const
{
    // The count covers the admitted neighbours only, so it can be 0 for an ego that has ties; a
    // caller must check before dividing by it.
    return sumOver(lpNetwork->outTies(ego), [this](int j) { return presentInPeriod(j); },
        [this, ego, currentValues](int j) {
            return similarity(currentValues[ego], currentValues[j]) * covariateValue(j);
        },
        rCount);
}

bool CovariateAndNetworkBehaviorEffect::sameValue(double a, double b)
{
    // The tolerance lets values that differ only by rounding count as equal.
    return std::fabs(a - b) < 1e-6;
}

const OneModeNetwork* CovariateAndNetworkBehaviorEffect::pOneModeNetwork() const
{
    // The cast also yields null while no network is bound, so a call before initialization ends in
    // the same exception.
    const OneModeNetwork* pNetwork = dynamic_cast<const OneModeNetwork*>(lpNetwork);
    if (!pNetwork)
    {
        throw std::runtime_error("One-mode network expected in ***RecAltAlt***X effect");
    }
    return pNetwork;
}

double CovariateAndNetworkBehaviorEffect::decreaseEndowment(int ego, const int* difference,
    double figure) const
{
    // A positive entry is the size of a decrease: 2 with a figure of 1.5 gives -3. The missing
    // flag comes from the cached out-figures, so a kind using this needs the full preprocessEgo;
    // preprocessEgoOnly does not invalidate them.
    if (difference[ego] < 1 || missingDummy(ego))
    {
        return 0;
    }
    return -difference[ego] * figure;
}

} // namespace korva
