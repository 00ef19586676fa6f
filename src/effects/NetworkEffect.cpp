/*
 * Ties an effect to one variable's network, data and cache, and supplies the common loops over
 * alters and senders. After initialize, a ministep calls preprocessEgo and then addContributions,
 * which evaluates the effect's alterTerm in a loop without virtual calls or falls back to
 * calculateContribution per alter. The evaluation, endowment and creation statistics lead to
 * statistic(), which moves the shared cache from ego to ego and calls the hooks that subclasses
 * override.
 */
#include "effects/NetworkEffect.h"

#include <cmath>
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

// The null pointers mark an unbound effect, which statistic() refuses.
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
    // Set only after both look-ups succeeded, so an effect whose first binding failed still has a
    // null network here.
    lpNetwork = pNetwork;

    lpNetworkCache = pCache->pNetworkCache(lpNetwork);
    // The step type and table pointers are copies taken once; binding to another state or cache
    // needs a new initialize.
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
    // This call is virtual, so a subclass that overrides only the form with one state is still
    // fully initialised.
    initialize(pData, pState, period, pCache);
}

void NetworkEffect::preprocessEgo(int ego)
{
    // forEachAlter skips this actor in a one-mode network, so an outdated ego would leave out the
    // wrong alter.
    lego = ego;
}

void NetworkEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // Asked again on each call, because the term may depend on the current ego.
    AlterTerm term;
    if (!alterTerm(term))
    {
        addEach(weight, pPermitted, pSums, stride,
            [this](int j) { return calculateContribution(j); });
        return;
    }
    if (term.byTieOnly())
    {
        // Four values, formed as AlterTerm::value forms them with no count.
        double byCode[4];
        for (int code = 0; code < 4; code++)
        {
            // The index is the tie code used in the loop below: 2 for an out-tie plus 1 for an
            // in-tie. A mutual tie reads entry 3, an out-tie alone entry 2.
            byCode[code] = (term.tie[code] + 0) - term.offset;
        }
        const AlterFeatures features =
            AlterFeatures(lpNetworkCache, term).orZeros(lpNetworkCache->zeros());
        const int* __restrict const pOutTies = features.pOutTies;
        const int* __restrict const pInTies = features.pInTies;
        forEachAlter(pPermitted, [&](int j) {
            const int code = 2 * (pOutTies[j] != 0) + (pInTies[j] != 0);
            // With stride 3, alter 4 adds to pSums[12]. The cast makes the product a size_t, so a
            // large alter times stride does not overflow int.
            pSums[static_cast<std::size_t>(j) * stride] += byCode[code] * weight;
        });
        return;
    }
    // These flags and the in-degree test become template arguments, so each is decided once per
    // call and not once per alter. In-degrees need their own case because they come from a call
    // per alter, not from an array that zeros could replace.
    const bool values = term.pValues != nullptr;
    const bool distances = term.pDistances != nullptr;
    if (term.inDegree != 0)
    {
        addTermContributions<true>(term, values, distances, weight, pPermitted, pSums, stride);
    }
    else
    {
        addTermContributions<false>(term, values, distances, weight, pPermitted, pSums, stride);
    }
}

template<bool InDegree>
void NetworkEffect::addTermContributions(const AlterTerm& rTerm, bool values, bool distances,
    double weight, const bool* pPermitted, double* pSums, int stride) const
{
    if (values)
    {
        if (distances)
        {
            addTermContributions<InDegree, true, true>(rTerm, weight, pPermitted, pSums, stride);
        }
        else
        {
            addTermContributions<InDegree, true, false>(rTerm, weight, pPermitted, pSums, stride);
        }
    }
    else if (distances)
    {
        addTermContributions<InDegree, false, true>(rTerm, weight, pPermitted, pSums, stride);
    }
    else
    {
        addTermContributions<InDegree, false, false>(rTerm, weight, pPermitted, pSums, stride);
    }
}

template<bool InDegree, bool Values, bool Distances>
void NetworkEffect::addTermContributions(const AlterTerm& rTerm, double weight,
    const bool* pPermitted, double* pSums, int stride) const
{
    // AlterFeatures::value with its tests taken out of the loop: the counts
    // the term does not read come from zeros and are multiplied by factors
    // of 0, which leaves the integer count, and so the double, as it is.
    const AlterFeatures features =
        AlterFeatures(lpNetworkCache, rTerm).orZeros(lpNetworkCache->zeros());
    // Several of these pointers may share the one array of zeros; __restrict allows that because
    // the loop only reads through them.
    const int* __restrict const pOutTies = features.pOutTies;
    const int* __restrict const pInTies = features.pInTies;
    const int* __restrict const pTwoPaths = features.pTwoPaths;
    const int* __restrict const pInStars = features.pInStars;
    const int* __restrict const pReverse = features.pReverseTwoPaths;
    const int* __restrict const pPartners = features.pReciprocatedPartners;
    const double* __restrict const pValues = rTerm.pValues;
    const double* __restrict const pDistances = rTerm.pDistances;
    const Network* const pNetwork = lpNetwork;
    // Local copies, because a write to pSums could otherwise, for the compiler, change a double of
    // the term and force a reload per alter.
    const double tie[4] = {rTerm.tie[0], rTerm.tie[1], rTerm.tie[2], rTerm.tie[3]};
    // Indexed by the in-tie bit of the code: the reciprocal part counts only for alters with a tie
    // to the ego. With twoPaths 2 and reciprocalTwoPaths -1 the factors are 2 and 1, so three
    // two-paths count 6 without an in-tie and 3 with one.
    const int twoPathFactors[2] = {rTerm.twoPaths, rTerm.twoPaths + rTerm.reciprocalTwoPaths};
    const int inStars = rTerm.inStars;
    const int inDegree = rTerm.inDegree;
    const int reverse = rTerm.reverseTwoPaths;
    const int partners = rTerm.reciprocatedPartners;
    const double offset = rTerm.offset;
    const double valueFactor = rTerm.valueFactor;
    const double distanceCentre = rTerm.distanceCentre;
    const double distanceFactor = rTerm.distanceFactor;
    forEachAlter(pPermitted, [&](int j) {
        const int code = 2 * (pOutTies[j] != 0) + (pInTies[j] != 0);
        const int count = twoPathFactors[code & 1] * pTwoPaths[j] + inStars * pInStars[j] +
            (InDegree ? inDegree * pNetwork->inDegree(j) : 0) + reverse * pReverse[j] +
            partners * pPartners[j];
        // The grouping is part of the result: another order of the additions could round
        // differently and break the exact match with calculateContribution that alterTerm
        // promises.
        double value = (tie[code] + count) - offset;
        // Both conditions are compile-time constants, so an absent array is never read. The two
        // parts are summed before they join the value, again to keep the rounding. Centre 3, an
        // alter's value of 5 and factor -0.5 give a distance part of -1.
        if (Values || Distances)
        {
            double attribute = 0;
            if (Values)
            {
                attribute += valueFactor * pValues[j];
            }
            if (Distances)
            {
                attribute += distanceFactor * std::fabs(distanceCentre - pDistances[j]);
            }
            value += attribute;
        }
        pSums[static_cast<std::size_t>(j) * stride] += value * weight;
    });
}

bool NetworkEffect::alterTerm(AlterTerm&) const
{
    // Leaves the term untouched and sends addContributions to the loop that calls
    // calculateContribution.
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
    // Goes through the virtual endowment form, so a subclass that overrides that one changes its
    // creation statistic too, unless it overrides both.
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
    // With the flag false the loop below allocates no array, so dropping the second part of the
    // pair loses nothing.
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
    // Senders are counted in the network summed over, which may hold just the lost or gained ties,
    // while the cache keeps describing the bound network.
    int n = pSummationTieNetwork->n();
    // Left uninitialised, since the loop writes an entry for every sender.
    double* actorValues = actorStatistics ? new double[n] : nullptr;
    double sum = 0;
    Cache* pCache = this->pCache();

    for (int i = 0; i < n; i++)
    {
        // The order matters: the cache must describe ego i before the hooks run, and both hooks
        // must run before egoStatistic uses what they prepared. Afterwards the ego stays at the
        // last sender, so new contributions need preprocessEgo again.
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
    // Ties lost to alters 2 and 5 give tieStatistic(2) + tieStatistic(5). A sender without ties
    // gives 0 and never reaches tieStatistic.
    double statistic = 0;
    for (IncidentTieIterator iter = pSummationTieNetwork->outTies(ego); iter.valid(); iter.next())
    {
        statistic += tieStatistic(iter.actor());
    }
    return statistic;
}

double NetworkEffect::tieStatistic(int)
{
    // A subclass must override this or egoStatistic; with neither, the error comes at the first
    // tie the loop meets.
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
