/*
 * Counts the three-paths from the ego to each receiver once per ego, then values single ties from
 * that array. initialize must come first, as it sets the mode and allocates lcounts; preprocessEgo
 * refills the array, and calculateContribution and tieStatistic read what it last left there. The
 * ego's cycle total is kept only for the square root form.
 */
#include "effects/network/FourCyclesEffect.h"

#include <cmath>
#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

FourCyclesEffect::FourCyclesEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    ltwoMode(false),
    lcounts(nullptr),
    lroot(false),
    lpSqrtTable(SqrtTable::instance()),
    lcycleCount(0)
{
    const double p = pEffectInfo->internalEffectParameter();
    if (p != 1.0 && p != 2.0)
    {
        throw std::invalid_argument("FourCyclesEffect: Parameter value 1 or 2 expected");
    }
    lroot = p == 2.0;
}

FourCyclesEffect::~FourCyclesEffect()
{
    delete[] lcounts;
}

void FourCyclesEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    ltwoMode = !pNetwork()->isOneMode();
    delete[] lcounts;
    // Cleared before the allocation, so that the destructor does not free the old array twice if
    // new throws.
    lcounts = nullptr;
    const int size = ltwoMode ? pNetwork()->m() : pNetwork()->n();
    lcounts = new int[size]();
}

void FourCyclesEffect::countThreePaths(int ego, const Network* pNetwork, int* counts) const
{
    const int size = ltwoMode ? pNetwork->m() : pNetwork->n();
    for (int k = 0; k < size; k++)
    {
        counts[k] = 0;
    }
    for (IncidentTieIterator a = pNetwork->outTies(ego); a.valid(); a.next())
    {
        for (IncidentTieIterator b = pNetwork->inTies(a.actor()); b.valid(); b.next())
        {
            // Leaving out b = ego here and k = a below keeps the tie ego -> k out of its own
            // count, which is therefore the same whether or not that tie exists.
            if (b.actor() == ego)
            {
                continue;
            }
            for (IncidentTieIterator k = pNetwork->outTies(b.actor()); k.valid(); k.next())
            {
                if (k.actor() != a.actor())
                {
                    counts[k.actor()]++;
                }
            }
        }
    }
}

void FourCyclesEffect::preprocessEgo(int ego)
{
    NetworkEffect::preprocessEgo(ego);
    countThreePaths(ego, pNetwork(), lcounts);
    if (lroot)
    {
        // Each cycle through the ego is found from both of its ties there.
        int sum = 0;
        for (IncidentTieIterator k = pNetwork()->outTies(ego); k.valid(); k.next())
        {
            sum += lcounts[k.actor()];
        }
        // If the ego and one b are both tied to actors 1 and 2, their counts are 1 and 1: a sum of
        // 2, one cycle.
        lcycleCount = sum / 2;
    }
}

double FourCyclesEffect::calculateContribution(int alter) const
{
    const int count = lcounts[alter];
    if (!lroot)
    {
        return count;
    }
    const double now = lpSqrtTable->sqrt(lcycleCount);
    const int other = outTieExists(alter) ? lcycleCount - count : lcycleCount + count;
    return std::fabs(lpSqrtTable->sqrt(other) - now);
}

double FourCyclesEffect::tieStatistic(int alter)
{
    const int count = lcounts[alter];
    // In the raw form a cycle has four ties and each counts it once, hence the quarter.
    return lroot ? 0.5 * lpSqrtTable->sqrt(count) : 0.25 * count;
}

} // namespace korva
