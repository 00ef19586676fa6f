#include "effects/network/BetweennessEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "effects/NetworkEffectChecks.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "network/Network.h"

namespace korva
{

BetweennessEffect::BetweennessEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lmark(nullptr),
    lmarkCounter(0),
    legoMark(0)
{
}

BetweennessEffect::~BetweennessEffect()
{
    delete[] lmark;
}

void BetweennessEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double BetweennessEffect::calculateContribution(int alter) const
{
    // The ego's other ties do not depend on this one: only the new term
    // counts, the in-neighbours of the ego less the alter and those with a
    // tie to the alter.
    return pNetwork()->inDegree(ego()) - (inTieExists(alter) ? 1 : 0) -
        pOutStarTable()->get(alter);
}

void BetweennessEffect::initializeStatisticCalculation()
{
    delete[] lmark;
    lmark = new int[pNetwork()->n()]();
    lmarkCounter = 0;
    legoMark = 0;
}

void BetweennessEffect::onNextEgo(int ego)
{
    lmarkCounter++;
    for (IncidentTieIterator iter = pNetwork()->inTies(ego); iter.valid(); iter.next())
    {
        lmark[iter.actor()] = lmarkCounter;
    }
    legoMark = lmarkCounter;
}

double BetweennessEffect::tieStatistic(int alter)
{
    const Network* pNetwork = this->pNetwork();
    int result = pNetwork->inDegree(ego());
    if (lmark[alter] >= legoMark)
    {
        result--;
    }

    // An in-neighbour of the ego is removed once, whether its tie to the
    // alter exists or is missing at one end or both.
    lmarkCounter++;
    const Network* networks[] = {pNetwork, pData()->pMissingTieNetwork(period()),
        pData()->pMissingTieNetwork(period() + 1)};
    for (const Network* pTies : networks)
    {
        for (IncidentTieIterator iter = pTies->inTies(alter); iter.valid(); iter.next())
        {
            int& mark = lmark[iter.actor()];
            if (mark >= legoMark && mark < lmarkCounter)
            {
                mark = lmarkCounter;
                result--;
            }
        }
    }
    return result;
}

void BetweennessEffect::cleanupStatisticCalculation()
{
    delete[] lmark;
    lmark = nullptr;
}

} // namespace korva
