#include "effects/network/DistanceTwoEffect.h"

#include <stdexcept>

#include "data/OneModeNetworkLongitudinalData.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "network/Network.h"

namespace korva
{

namespace
{

const OneModeNetworkLongitudinalData* oneModeData(const NetworkLongitudinalData* pData)
{
    const OneModeNetworkLongitudinalData* pOneModeData =
        dynamic_cast<const OneModeNetworkLongitudinalData*>(pData);
    if (!pOneModeData)
    {
        throw std::logic_error("One-mode network data expected in distance 2 effect.");
    }
    return pOneModeData;
}

} // namespace

DistanceTwoEffect::DistanceTwoEffect(const EffectInfo* pEffectInfo, int twoPathCount) :
    NetworkEffect(pEffectInfo),
    lmark(nullptr),
    ltwoPathCount(twoPathCount)
{
}

DistanceTwoEffect::~DistanceTwoEffect()
{
    delete[] lmark;
}

void DistanceTwoEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    oneModeData(this->pData());
}

double DistanceTwoEffect::calculateContribution(int alter) const
{
    EgocentricConfigurationTable* pTwoPaths = pTwoPathTable();
    // The alter leaves (or would rejoin) the actors at distance two.
    double contribution = pTwoPaths->get(alter) >= ltwoPathCount ? -1 : 0;
    // The tie adds a two-path to each out-neighbour k of the alter: k joins
    // when that two-path is the t-th, counted with the tie where it exists.
    const int joining = outTieExists(alter) ? ltwoPathCount : ltwoPathCount - 1;
    const int ego = this->ego();
    for (IncidentTieIterator iter = pNetwork()->outTies(alter); iter.valid(); iter.next())
    {
        const int k = iter.actor();
        if (k != ego && !outTieExists(k) && pTwoPaths->get(k) == joining)
        {
            contribution++;
        }
    }
    return contribution;
}

void DistanceTwoEffect::initializeStatisticCalculation()
{
    delete[] lmark;
    lmark = new std::int64_t[pNetwork()->n()]();
}

double DistanceTwoEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    const OneModeNetworkLongitudinalData* pData = oneModeData(this->pData());
    // Entries left by earlier egos stay below this base: each ego raises an
    // entry by less than n above its own base.
    const std::int64_t base = static_cast<std::int64_t>(pSummationTieNetwork->n()) * ego;
    const std::int64_t reached = base + ltwoPathCount;
    int count = 0;
    for (IncidentTieIterator h = pSummationTieNetwork->outTies(ego); h.valid(); h.next())
    {
        for (IncidentTieIterator k = pSummationTieNetwork->outTies(h.actor()); k.valid();
             k.next())
        {
            std::int64_t& mark = lmark[k.actor()];
            mark = mark > base ? mark + 1 : base + 1;
            if (mark == reached)
            {
                count++;
            }
        }
    }

    // Direct neighbours, also those whose tie is missing, do not count; a
    // cleared entry cannot be subtracted twice.
    const Network* neighbours[] = {pSummationTieNetwork, pData->pMissingTieNetwork(period()),
        pData->pMissingTieNetwork(period() + 1)};
    for (const Network* pTies : neighbours)
    {
        for (IncidentTieIterator k = pTies->outTies(ego); k.valid(); k.next())
        {
            std::int64_t& mark = lmark[k.actor()];
            if (mark >= reached)
            {
                mark = 0;
                count--;
            }
        }
    }
    if (lmark[ego] >= reached)
    {
        count--;
    }
    return pData->symmetric() ? count / 2.0 : count;
}

void DistanceTwoEffect::cleanupStatisticCalculation()
{
    delete[] lmark;
    lmark = nullptr;
}

double DistanceTwoEffect::endowmentStatistic(Network*)
{
    throw std::logic_error("Endowment effect not supported for distance 2 effects.");
}

} // namespace korva
