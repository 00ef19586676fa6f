/*
 * Counts nearly or fully mutual triads around the ego, from cached configuration tables for a
 * single tie change and from per-actor marks for the statistic. The statistic needs its calls in
 * order: initializeStatisticCalculation, then onNextEgo before the tieStatistic calls of that ego,
 * with egos ascending, and cleanupStatisticCalculation last. All of them share lmark, whose
 * entries have a meaning only relative to lbase.
 */
#include "effects/network/DenseTriadsEffect.h"

#include <stdexcept>

#include "model/EffectInfo.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/TwoPathTable.h"
#include "network/CommonNeighborIterator.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace korva
{

DenseTriadsEffect::DenseTriadsEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    ldensity(static_cast<int>(pEffectInfo->internalEffectParameter())),
    lmark(nullptr),
    lbase(0)
{
    // The cast cuts off fractions, so 5.9 passes as 5 while 4.9 is refused.
    if (ldensity != 5 && ldensity != 6)
    {
        throw std::invalid_argument("Parameter value 5 or 6 expected.");
    }
}

DenseTriadsEffect::~DenseTriadsEffect()
{
    delete[] lmark;
}

void DenseTriadsEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (!pNetwork()->isOneMode())
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' needs a one-mode network");
    }
}

double DenseTriadsEffect::calculateContribution(int alter) const
{
    const bool reciprocal = inTieExists(alter);
    if (ldensity == 6)
    {
        // A completed triad counts twice, at the ego's tie to the alter and at its tie to the
        // third actor.
        return reciprocal ? 2.0 * pRRTable()->get(alter) : 0.0;
    }
    if (!reciprocal)
    {
        return 2.0 * pRRTable()->get(alter);
    }
    // A third actor h tied both ways to ego and alter enters every term, 1 + 2 * 3 - 6 = 1: the
    // triad had five ties already and was counted at ego -> h, so only the new tie's own count is
    // added. With one of those four ties missing, h adds 2, or 1 if the missing tie is ego -> h.
    return pBRTable()->get(alter) +
        2.0 * (pRFTable()->get(alter) + pRBTable()->get(alter) + pFRTable()->get(alter)) -
        6.0 * pRRTable()->get(alter);
}

void DenseTriadsEffect::initializeStatisticCalculation()
{
    delete[] lmark;
    // The zeros read as "no tie" for ego 0, whose base is 0.
    lmark = new int[pNetwork()->n()]();
}

void DenseTriadsEffect::onNextEgo(int ego)
{
    // Marks relative to 2 * ego need no clearing between egos: what earlier
    // egos left never exceeds it.
    lbase = 2 * ego;
    const Network* pNetwork = this->pNetwork();
    for (IncidentTieIterator iter = pNetwork->inTies(ego); iter.valid(); iter.next())
    {
        lmark[iter.actor()] = lbase + 1;
    }
    for (IncidentTieIterator iter = pNetwork->outTies(ego); iter.valid(); iter.next())
    {
        // For ego 3 the base is 6: a one-way neighbour gets 7, a mutual one 8. Ego 4 has base 8,
        // so both then read as unmarked.
        int& mark = lmark[iter.actor()];
        mark = mark > lbase ? mark + 1 : lbase + 1;
    }
}

double DenseTriadsEffect::tieStatistic(int alter)
{
    // The cast relies on initialize having refused networks that are not one-mode.
    const OneModeNetwork* pNetwork = static_cast<const OneModeNetwork*>(this->pNetwork());
    const int mutualMark = lbase + 2;
    if (lmark[alter] != mutualMark && !(ldensity == 5 && lmark[alter] == lbase + 1))
    {
        return 0;
    }
    // Either all six ties are required or the alter's tie back is the one missing; both leave no
    // gap, so h must be mutual with ego and alter.
    if (ldensity == 6 || lmark[alter] == lbase + 1)
    {
        int count = 0;
        for (CommonNeighborIterator iter = pNetwork->reciprocatedTies(alter); iter.valid();
             iter.next())
        {
            count += lmark[iter.actor()] == mutualMark;
        }
        return count;
    }

    // q = 5 and ego <-> alter: one missing tie among the other four at most.
    int count = 0;
    IncidentTieIterator out = pNetwork->outTies(alter);
    IncidentTieIterator in = pNetwork->inTies(alter);
    while (out.valid() || in.valid())
    {
        // The merge needs both lists in ascending actor order. An h tied one way to the alter has
        // used up the missing tie, so it must be mutual with the ego: 2 + 1 + 2 = 5.
        if (out.valid() && (!in.valid() || out.actor() < in.actor()))
        {
            count += lmark[out.actor()] == mutualMark;
            out.next();
        }
        else if (in.valid() && (!out.valid() || in.actor() < out.actor()))
        {
            count += lmark[in.actor()] == mutualMark;
            in.next();
        }
        else
        {
            // Mutual with the alter, h needs just one tie with the ego, in either direction.
            count += lmark[out.actor()] > lbase;
            out.next();
            in.next();
        }
    }
    return count;
}

void DenseTriadsEffect::cleanupStatisticCalculation()
{
    delete[] lmark;
    lmark = nullptr;
}

} // namespace korva
