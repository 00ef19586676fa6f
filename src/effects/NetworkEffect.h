#ifndef KORVA_EFFECTS_NETWORKEFFECT_H
#define KORVA_EFFECTS_NETWORKEFFECT_H

#include <cstddef>
#include <utility>

#include "effects/AlterTerm.h"
#include "effects/Effect.h"
#include "model/tables/CriticalInStarTable.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TwoPathTable.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

class NetworkLongitudinalData;

// The interface of every effect on a network variable. It binds the effect to
// the variable's current network, its observed data and the network's cache,
// and copies the cache's tables so that contributions cost a few look-ups.
// The kinds add no virtual operations of their own.
class NetworkEffect : public Effect
{
public:
    explicit NetworkEffect(const EffectInfo* pEffectInfo);

    // Binds network, data, cache, step type and tables for the variable named
    // by the description; std::logic_error when the data or the state lacks
    // the variable. Overrides call this first.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    // The form for effects comparing two states; here the second is ignored.
    virtual void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache);

    // Called for the ego of the coming contributions, after the cache was
    // initialised for it. Overrides call this first.
    virtual void preprocessEgo(int ego);

    // The change of the ego's statistic when the tie ego -> alter is created.
    virtual double calculateContribution(int alter) const = 0;

    // For the alters of a whole ministep at once: adds
    // calculateContribution(j) * weight to pSums[j * stride] for every
    // receiver j with pPermitted[j] (every receiver when pPermitted is null),
    // never for the ego of a one-mode network, and leaves the other entries
    // alone. This evaluates the effect's alterTerm where it has one, and
    // calls calculateContribution per alter otherwise.
    virtual void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const;

    // Whether every contribution for the current ego (after preprocessEgo)
    // has the form of an AlterTerm; then fills rTerm so that its value for
    // each alter is exactly calculateContribution(alter). False by default,
    // for effects summed alter by alter.
    virtual bool alterTerm(AlterTerm& rTerm) const;

    // The statistic of the bound network, resp. of the lost or gained ties;
    // the forms with the flag give the per-sender values too, in an array
    // that the caller owns (null when the flag is false).
    virtual double evaluationStatistic();
    virtual std::pair<double, double*> evaluationStatistic(bool actorStatistics);
    virtual double endowmentStatistic(Network* pLostTiesNetwork);
    virtual std::pair<double, double*> endowmentStatistic(Network* pLostTiesNetwork,
        bool actorStatistics);
    virtual double creationStatistic(Network* pGainedTiesNetwork);
    virtual std::pair<double, double*> creationStatistic(Network* pGainedTiesNetwork,
        bool actorStatistics);

    // Whether all four endowment and creation forms above are the statistic
    // loop below over the given network, as they are here. An effect that
    // overrides any of them answers false; the statistic calculator asks
    // those one by one and walks the egos once for all the others.
    virtual bool plainTieChangeStatistics() const;

    // True when contribution and tie statistic do not depend on the alter.
    virtual bool egoEffect() const;

    // The statistic loop over the senders of the given network; the cache
    // and the tables always describe the effect's own network.
    virtual double statistic(const Network* pSummationTieNetwork);
    virtual std::pair<double, double*> statistic(const Network* pSummationTieNetwork,
        bool actorStatistics);

    // Hooks of the statistic loop.
    virtual void initializeStatisticCalculation();
    virtual void onNextEgo(int ego);
    virtual double egoStatistic(int ego, const Network* pSummationTieNetwork);
    virtual double tieStatistic(int alter);
    virtual void cleanupStatisticCalculation();

    // The number of senders of the variable (bound data required).
    int n() const;

    // Whether the current ego has a tie to the alter in the bound network.
    bool outTieExists(int alter) const
    {
        return lpNetworkCache->outTieValue(alter) != 0;
    }

    // Whether the alter has a tie to the current ego. In a two-mode network
    // no receiver sends ties, so the answer there is false.
    bool inTieExists(int alter) const
    {
        return lpNetworkCache->oneModeNetwork() && lpNetworkCache->inTieValue(alter) != 0;
    }

protected:
    const Network* pNetwork() const
    {
        return lpNetwork;
    }

    // Calls f(j) for the alters addContributions visits, in increasing order.
    template<class F>
    void forEachAlter(const bool* pPermitted, F f) const
    {
        const int m = lpNetwork->m();
        const int skipped = lpNetworkCache->oneModeNetwork() ? lego : -1;
        if (pPermitted)
        {
            for (int j = 0; j < m; j++)
            {
                if (pPermitted[j] && j != skipped)
                {
                    f(j);
                }
            }
            return;
        }
        // Two plain ranges around the ego, without a test per alter.
        const int split = skipped < 0 ? m : skipped;
        for (int j = 0; j < split; j++)
        {
            f(j);
        }
        for (int j = split + 1; j < m; j++)
        {
            f(j);
        }
    }

    // The body of an addContributions override: adds contribution(j) *
    // weight for the alters it visits, contribution being the effect's own
    // calculateContribution read without a virtual call (a qualified call,
    // or the same reads from the tables' arrays).
    template<class F>
    void addEach(double weight, const bool* pPermitted, double* pSums, int stride,
        F contribution) const
    {
        forEachAlter(pPermitted, [&](int j) {
            pSums[static_cast<std::size_t>(j) * stride] += contribution(j) * weight;
        });
    }

    // addEach for contributions that are 0 but at the alters with a tie to
    // the ego in a one-mode network: a walk over those ties alone.
    template<class F>
    void addAtInTies(double weight, const bool* pPermitted, double* pSums, int stride,
        F contribution) const
    {
        if (!lpNetworkCache->oneModeNetwork())
        {
            return;
        }
        for (IncidentTieIterator ties = lpNetwork->inTies(lego); ties.valid(); ties.next())
        {
            const int j = ties.actor();
            if (j != lego && (!pPermitted || pPermitted[j]))
            {
                pSums[static_cast<std::size_t>(j) * stride] += contribution(j) * weight;
            }
        }
    }

    // addAtInTies with the effect's own calculateContribution, called by
    // its class name.
    template<class E>
    static void addOwnAtInTies(const E* pEffect, double weight, const bool* pPermitted,
        double* pSums, int stride)
    {
        pEffect->addAtInTies(weight, pPermitted, pSums, stride,
            [pEffect](int j) { return pEffect->E::calculateContribution(j); });
    }

    // addEach with the effect's own calculateContribution, called by its
    // class name, for contributions that read only inline accessors.
    template<class E>
    static void addOwnContributions(const E* pEffect, double weight, const bool* pPermitted,
        double* pSums, int stride)
    {
        pEffect->addEach(weight, pPermitted, pSums, stride,
            [pEffect](int j) { return pEffect->E::calculateContribution(j); });
    }

    // The sum over the senders k of pTies of their out-degree there times
    // weight(k), and with actorStatistics a new array of the terms per
    // sender: the statistic of lost or gained ties for effects that weigh
    // each tie by a value of its sender.
    template<class Weight>
    static std::pair<double, double*> senderWeightedSum(const Network* pTies,
        bool actorStatistics, Weight weight)
    {
        const int n = pTies->n();
        double* pActorValues = actorStatistics ? new double[n] : nullptr;
        double sum = 0;
        for (int k = 0; k < n; k++)
        {
            const double term = pTies->outDegree(k) * weight(k);
            sum += term;
            if (pActorValues)
            {
                pActorValues[k] = term;
            }
        }
        return std::make_pair(sum, pActorValues);
    }

    NetworkLongitudinalData* pData() const
    {
        return lpData;
    }

    NetworkCache* pNetworkCache() const
    {
        return lpNetworkCache;
    }

    int ego() const
    {
        return lego;
    }

    int stepType() const
    {
        return lstepType;
    }

    // Null where the cache has no such table (all but the in-star table
    // for a two-mode network).
    EgocentricConfigurationTable* pTwoPathTable() const
    {
        return lpTwoPathTable;
    }

    EgocentricConfigurationTable* pReverseTwoPathTable() const
    {
        return lpReverseTwoPathTable;
    }

    EgocentricConfigurationTable* pInStarTable() const
    {
        return lpInStarTable;
    }

    EgocentricConfigurationTable* pOutStarTable() const
    {
        return lpOutStarTable;
    }

    CriticalInStarTable* pCriticalInStarTable() const
    {
        return lpCriticalInStarTable;
    }

    EgocentricConfigurationTable* pRRTable() const
    {
        return lpRRTable;
    }

    TwoPathTable* pRFTable() const
    {
        return lpRFTable;
    }

    TwoPathTable* pRBTable() const
    {
        return lpRBTable;
    }

    TwoPathTable* pFRTable() const
    {
        return lpFRTable;
    }

    TwoPathTable* pBRTable() const
    {
        return lpBRTable;
    }

private:
    // addContributions for a term, by whether it reads in-degrees, values
    // and distances.
    template<bool InDegree>
    void addTermContributions(const AlterTerm& rTerm, bool values, bool distances, double weight,
        const bool* pPermitted, double* pSums, int stride) const;
    template<bool InDegree, bool Values, bool Distances>
    void addTermContributions(const AlterTerm& rTerm, double weight, const bool* pPermitted,
        double* pSums, int stride) const;

    const Network* lpNetwork;
    NetworkLongitudinalData* lpData;
    NetworkCache* lpNetworkCache;
    int lego;
    int lstepType;
    EgocentricConfigurationTable* lpTwoPathTable;
    EgocentricConfigurationTable* lpReverseTwoPathTable;
    EgocentricConfigurationTable* lpInStarTable;
    EgocentricConfigurationTable* lpOutStarTable;
    CriticalInStarTable* lpCriticalInStarTable;
    EgocentricConfigurationTable* lpRRTable;
    TwoPathTable* lpRFTable;
    TwoPathTable* lpRBTable;
    TwoPathTable* lpFRTable;
    TwoPathTable* lpBRTable;
};

} // namespace korva

#endif
