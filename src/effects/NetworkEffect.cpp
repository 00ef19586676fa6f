#include "effects/NetworkEffect.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

NetworkEffect::NetworkEffect(const EffectInfo* pEffectInfo) :
    Effect(pEffectInfo),
    lpNetwork(nullptr),
    lpData(nullptr),
    lpNetworkCache(nullptr),
    lego(0),
    lstepType(-1),
    lpTwoPathTable(nullptr),
    lpReverseTwoPathTable(nullptr),
    lpInStarTable(nullptr),
    lpOutStarTable(nullptr),
    lpCriticalInStarTable(nullptr),
    lpRRTable(nullptr),
    lpRFTable(nullptr),
    lpRBTable(nullptr),
    lpFRTable(nullptr),
    lpBRTable(nullptr)
{
}

void NetworkEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    Effect::initialize(pData, pState, period, pCache);
    std::string name = pEffectInfo()->variableName();

    lpData = pData->pNetworkData(name);
    if (!lpData)
    {
        throw std::logic_error("Data for network variable '" + name + "' expected.");
    }

    // Binding a missing network would leave every contribution reading
    // through a null pointer, so refuse it here.
    const Network* pNetwork = pState->pNetwork(name);
    if (!pNetwork)
    {
        throw std::logic_error("Network '" + name + "' expected.");
    }
    lpNetwork = pNetwork;

    lpNetworkCache = pCache->pNetworkCache(lpNetwork);
    lstepType = lpNetworkCache->stepType();
    lpTwoPathTable = lpNetworkCache->pTwoPathTable();
    lpReverseTwoPathTable = lpNetworkCache->pReverseTwoPathTable();
    lpInStarTable = lpNetworkCache->pInStarTable();
    lpOutStarTable = lpNetworkCache->pOutStarTable();
    lpCriticalInStarTable = lpNetworkCache->pCriticalInStarTable();
    lpRRTable = lpNetworkCache->pRRTable();
    lpRFTable = lpNetworkCache->pRFTable();
    lpRBTable = lpNetworkCache->pRBTable();
    lpFRTable = lpNetworkCache->pFRTable();
    lpBRTable = lpNetworkCache->pBRTable();
}

void NetworkEffect::initialize(const Data* pData, State* pState, State*, int period,
    Cache* pCache)
{
    initialize(pData, pState, period, pCache);
}

void NetworkEffect::preprocessEgo(int ego)
{
    lego = ego;
}

void NetworkEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    AlterTerm term;
    if (alterTerm(term))
    {
        const AlterFeatures features(lpNetworkCache, term);
        forEachAlter(pPermitted, [&](int j) {
            pSums[static_cast<std::size_t>(j) * stride] += features.value(term, j) * weight;
        });
        return;
    }
    addEach(weight, pPermitted, pSums, stride, [this](int j) { return calculateContribution(j); });
}

bool NetworkEffect::alterTerm(AlterTerm&) const
{
    return false;
}

double NetworkEffect::evaluationStatistic()
{
    return statistic(lpNetwork);
}

std::pair<double, double*> NetworkEffect::evaluationStatistic(bool actorStatistics)
{
    return statistic(lpNetwork, actorStatistics);
}

double NetworkEffect::endowmentStatistic(Network* pLostTiesNetwork)
{
    return statistic(pLostTiesNetwork);
}

std::pair<double, double*> NetworkEffect::endowmentStatistic(Network* pLostTiesNetwork,
    bool actorStatistics)
{
    return statistic(pLostTiesNetwork, actorStatistics);
}

double NetworkEffect::creationStatistic(Network* pGainedTiesNetwork)
{
    return endowmentStatistic(pGainedTiesNetwork);
}

std::pair<double, double*> NetworkEffect::creationStatistic(Network* pGainedTiesNetwork,
    bool actorStatistics)
{
    return endowmentStatistic(pGainedTiesNetwork, actorStatistics);
}

bool NetworkEffect::plainTieChangeStatistics() const
{
    return true;
}

bool NetworkEffect::egoEffect() const
{
    return false;
}

double NetworkEffect::statistic(const Network* pSummationTieNetwork)
{
    return statistic(pSummationTieNetwork, false).first;
}

std::pair<double, double*> NetworkEffect::statistic(const Network* pSummationTieNetwork,
    bool actorStatistics)
{
    // The loop initialises the cache per ego, so an unbound effect would
    // dereference null pointers.
    if (!lpNetwork || !pCache())
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' is not initialized");
    }
    if (!pSummationTieNetwork)
    {
        throw std::invalid_argument("Network expected for the statistic of '" +
            pEffectInfo()->effectName() + "'");
    }

    initializeStatisticCalculation();
    int n = pSummationTieNetwork->n();
    double* actorValues = actorStatistics ? new double[n] : nullptr;
    double sum = 0;
    Cache* pCache = this->pCache();

    for (int i = 0; i < n; i++)
    {
        pCache->initialize(i);
        preprocessEgo(i);
        onNextEgo(i);
        double value = egoStatistic(i, pSummationTieNetwork);
        sum += value;
        if (actorValues)
        {
            actorValues[i] = value;
        }
    }

    cleanupStatisticCalculation();
    return std::make_pair(sum, actorValues);
}

void NetworkEffect::initializeStatisticCalculation()
{
}

void NetworkEffect::onNextEgo(int)
{
}

double NetworkEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    double statistic = 0;
    for (IncidentTieIterator iter = pSummationTieNetwork->outTies(ego); iter.valid(); iter.next())
    {
        statistic += tieStatistic(iter.actor());
    }
    return statistic;
}

double NetworkEffect::tieStatistic(int)
{
    throw std::runtime_error("tieStatistic not implemented for " +
        pEffectInfo()->effectName());
}

void NetworkEffect::cleanupStatisticCalculation()
{
}

int NetworkEffect::n() const
{
    return lpData->n();
}

} // namespace korva
