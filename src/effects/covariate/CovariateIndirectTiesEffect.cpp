/*
 * Sums the values of actors two steps from the ego, either for a whole ego or as the change one
 * tie makes. The statistic walks the two-step paths first and takes actors off afterwards, with
 * lmarks recording whose value is in the sum. initializeStatisticCalculation must size lmarks
 * before egoStatistic runs, and egos must then come in increasing order.
 */
#include "effects/covariate/CovariateIndirectTiesEffect.h"

#include <stdexcept>

#include "data/NetworkLongitudinalData.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

CovariateIndirectTiesEffect::CovariateIndirectTiesEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
    // Distance two follows the out-ties of receivers.
    acceptOneModeOnly();
}

void CovariateIndirectTiesEffect::initializeStatisticCalculation()
{
    lmarks.assign(n(), -1);
}

void CovariateIndirectTiesEffect::cleanupStatisticCalculation()
{
    lmarks.clear();
    lmarks.shrink_to_fit();
}

void CovariateIndirectTiesEffect::unmark(int ego, int b, double& rSum)
{
    if (lmarks[b] == ego)
    {
        // Clearing the mark makes a second call for the same actor subtract nothing, as for a tie
        // unobserved at both ends.
        lmarks[b] = -1;
        rSum -= value(b);
    }
}

double CovariateIndirectTiesEffect::egoStatistic(int ego, const Network* pNetwork)
{
    double sum = 0;
    for (IncidentTieIterator q = pNetwork->outTies(ego); q.valid(); q.next())
    {
        for (IncidentTieIterator b = pNetwork->outTies(q.actor()); b.valid(); b.next())
        {
            // Marks of earlier egos are smaller, so they need no reset. With ties 3 to 1, 3 to 2,
            // 1 to 4 and 2 to 4, ego 3 adds value(4) once: the second path finds the mark at 3.
            if (lmarks[b.actor()] < ego)
            {
                lmarks[b.actor()] = ego;
                sum += value(b.actor());
            }
        }
    }
    // Direct contacts, and contacts unobserved at either end, are not
    // indirect ones.
    for (IncidentTieIterator b = pNetwork->outTies(ego); b.valid(); b.next())
    {
        unmark(ego, b.actor(), sum);
    }
    for (int observation : {period(), period() + 1})
    {
        const Network* pMissing = pData()->pMissingTieNetwork(observation);
        for (IncidentTieIterator b = pMissing->outTies(ego); b.valid(); b.next())
        {
            unmark(ego, b.actor(), sum);
        }
    }
    unmark(ego, ego, sum);
    return sum;
}

double CovariateIndirectTiesEffect::calculateContribution(int alter) const
{
    EgocentricConfigurationTable* pTwoPaths = pTwoPathTable();
    // The direct tie takes the alter out of distance two.
    double contribution = pTwoPaths->get(alter) != 0 ? -value(alter) : 0;
    // An existing tie already supplies one two-path to each actor the alter points to, so a count
    // of 1 then means what 0 means without the tie.
    const bool tie = outTieExists(alter);
    for (IncidentTieIterator d = pNetwork()->outTies(alter); d.valid(); d.next())
    {
        const int actor = d.actor();
        if (actor == ego() || outTieExists(actor))
        {
            continue;
        }
        // Reached through the alter alone, or newly reachable.
        if (pTwoPaths->get(actor) == (tie ? 1 : 0))
        {
            contribution += value(actor);
        }
    }
    return contribution;
}

double CovariateIndirectTiesEffect::endowmentStatistic(Network*)
{
    throw std::logic_error("CovariateIndirectTiesEffect: Endowment effect not supported");
}

} // namespace korva
