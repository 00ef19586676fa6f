/*
 * Counts the four-cycles that a tie from the ego would close, by walking three-paths out, back and
 * out again. initialize sizes the shared buffer lcounts, preprocessEgo fills it for one ego, and
 * calculateContribution only reads it. egoStatistic refills the same buffer without missing
 * values, so preprocessEgo must run again before further contributions are asked for.
 */
#include "effects/covariate/CovariateFourCyclesEffect.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

CovariateFourCyclesEffect::CovariateFourCyclesEffect(const EffectInfo* pEffectInfo,
    bool equalReceivers, const char* className) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lequalReceivers(equalReceivers),
    ltwoMode(false),
    lroot(false),
    lpSqrtTable(SqrtTable::instance()),
    legoTotal(0)
{
    const double p = pEffectInfo->internalEffectParameter();
    if (p != 1.0 && p != 2.0)
    {
        throw std::invalid_argument(std::string(className) +
            ": Parameter value 1 or 2 expected");
    }
    lroot = p == 2.0;
}

void CovariateFourCyclesEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    CovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    ltwoMode = !pNetwork()->isOneMode();
    lcounts.assign(ltwoMode ? pNetwork()->m() : pNetwork()->n(), 0);
}

void CovariateFourCyclesEffect::countThreePaths(int i, const Network* pNetwork,
    std::vector<int>& counts, bool excludeMissing) const
{
    // Clears but never resizes: the caller must pass a vector with a slot for each receiver, as
    // initialize does for lcounts.
    counts.assign(counts.size(), 0);
    if (!lequalReceivers)
    {
        if (excludeMissing && missing(i))
        {
            return;
        }
        const double x = value(i);
        for (IncidentTieIterator c = pNetwork->outTies(i); c.valid(); c.next())
        {
            for (IncidentTieIterator d = pNetwork->inTies(c.actor()); d.valid(); d.next())
            {
                if (d.actor() == i || (excludeMissing && missing(d.actor())) ||
                    !equalValues(value(d.actor()), x))
                {
                    continue;
                }
                for (IncidentTieIterator j = pNetwork->outTies(d.actor()); j.valid(); j.next())
                {
                    // A path that returns to the receiver it came through closes no four-cycle.
                    if (j.actor() != c.actor())
                    {
                        counts[j.actor()]++;
                    }
                }
            }
        }
        return;
    }
    for (IncidentTieIterator b = pNetwork->outTies(i); b.valid(); b.next())
    {
        if (excludeMissing && missing(b.actor()))
        {
            continue;
        }
        const double x = value(b.actor());
        for (IncidentTieIterator d = pNetwork->inTies(b.actor()); d.valid(); d.next())
        {
            if (d.actor() == i)
            {
                continue;
            }
            for (IncidentTieIterator e = pNetwork->outTies(d.actor()); e.valid(); e.next())
            {
                if (e.actor() != b.actor() && !(excludeMissing && missing(e.actor())) &&
                    equalValues(value(e.actor()), x))
                {
                    counts[e.actor()]++;
                }
            }
        }
    }
}

void CovariateFourCyclesEffect::preprocessEgo(int ego)
{
    CovariateDependentNetworkEffect::preprocessEgo(ego);
    countThreePaths(ego, pNetwork(), lcounts, false);
    if (lroot)
    {
        // Each cycle through the ego is found from both of its ties there.
        int sum = 0;
        for (IncidentTieIterator j = pNetwork()->outTies(ego); j.valid(); j.next())
        {
            sum += lcounts[j.actor()];
        }
        // If the ego and one other sender share just the receivers c and j, both counts are 1, the
        // sum is 2 and the total is 1.
        legoTotal = sum / 2;
    }
}

double CovariateFourCyclesEffect::calculateContribution(int alter) const
{
    const int count = lcounts[alter];
    if (!lroot)
    {
        return count;
    }
    // other is the cycle count with this tie toggled. The absolute value makes the result the gain
    // from having the tie in either case: total 4 and count 5 without the tie give 3 - 2, total 9
    // and count 5 with it give |2 - 3|, both 1.
    const int other = outTieExists(alter) ? legoTotal - count : legoTotal + count;
    return std::fabs(lpSqrtTable->sqrt(other) - lpSqrtTable->sqrt(legoTotal));
}

double CovariateFourCyclesEffect::egoStatistic(int ego, const Network* pNetwork)
{
    if (pNetwork->outDegree(ego) == 0)
    {
        return 0;
    }
    countThreePaths(ego, pNetwork, lcounts, true);
    double statistic = 0;
    for (IncidentTieIterator j = pNetwork->outTies(ego); j.valid(); j.next())
    {
        const int count = lcounts[j.actor()];
        // Without the root a cycle is met at two of the ego's ties and adds 2 * 0.25 = 0.5, so its
        // two senders together contribute 1.
        statistic += lroot ? 0.5 * lpSqrtTable->sqrt(count) : 0.25 * count;
    }
    return statistic;
}

} // namespace korva
