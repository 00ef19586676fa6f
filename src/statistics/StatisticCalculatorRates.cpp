/*
 * Measures how far the variables have moved from their start observation within one period, and
 * turns those moves into rate statistics. A network's distance is its number of changed ties, a
 * behaviour's the sum of absolute changes, a continuous variable's the sum of squared changes. For
 * networks and behaviours, each rate effect then sums the same changes weighted by a value of the
 * actor concerned: a covariate, a function of its degree or, for behaviours, a diffusion
 * contribution. Distances go to arrays indexed by period and made on first use, statistics to a
 * map keyed by effect description. The current state, and for networks the cleaned state, must
 * already hold the values to compare.
 */
#include "statistics/StatisticCalculator.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/rate/DiffusionRateEffectKinds.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/DistanceTwoLayer.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/NetworkUtils.h"
#include "network/OneModeNetwork.h"
#include "network/TieIterator.h"
#include "statistics/StatisticCalculatorSupport.h"

namespace korva
{

namespace
{

// The degree functions of the structural rate effects, by short name.
enum class DegreeRate
{
    // Each degree comes plain, as 1 / (d + 1) and as log(d + 1). UNKNOWN carries a name outside
    // the table along until an actor is weighed.
    OUT,
    IN,
    RECIP,
    OUT_INV,
    IN_INV,
    RECIP_INV,
    OUT_LOG,
    IN_LOG,
    RECIP_LOG,
    UNKNOWN
};

// Looks the name up by exact text in a small table. An unmatched name gives UNKNOWN instead of an
// exception, which leaves the error to DegreeFunction's call operator.
DegreeRate degreeRate(const std::string& name)
{
    static const std::pair<const char*, DegreeRate> rows[] = {
        {"outRate", DegreeRate::OUT},
        {"inRate", DegreeRate::IN},
        {"recipRate", DegreeRate::RECIP},
        {"outRateInv", DegreeRate::OUT_INV},
        {"inRateInv", DegreeRate::IN_INV},
        {"recipRateInv", DegreeRate::RECIP_INV},
        {"outRateLog", DegreeRate::OUT_LOG},
        {"inRateLog", DegreeRate::IN_LOG},
        {"recipRateLog", DegreeRate::RECIP_LOG},
    };
    for (const auto& row : rows)
    {
        if (name == row.first)
        {
            return row.second;
        }
    }
    return DegreeRate::UNKNOWN;
}

// f(i) of a structural rate effect in the network N. The name is judged
// only here, at an actor actually weighed, so that an unknown name costs
// nothing when there is nothing to weigh.
class DegreeFunction
{
public:
    // The name is resolved once here, so the call per actor is only a switch. The network is
    // borrowed and must outlive this object.
    DegreeFunction(const std::string& effectName, const Network* pNetwork) :
        lname(effectName),
        lkind(degreeRate(effectName)),
        lpNetwork(pNetwork),
        lpOneModeNetwork(dynamic_cast<const OneModeNetwork*>(pNetwork))
    {
    }

    // Returns the weight of actor i. The switch leaves only by returning, except for UNKNOWN,
    // which falls out to the exception below it.
    double operator()(int i) const
    {
        switch (lkind)
        {
        case DegreeRate::OUT:
            return lpNetwork->outDegree(i);
        case DegreeRate::IN:
            return lpNetwork->inDegree(i);
        case DegreeRate::RECIP:
            return reciprocalDegree(i);
        case DegreeRate::OUT_INV:
            // Adding 1 keeps an actor without ties finite: degree 0 gives 1, degree 3 gives 0.25.
            return 1.0 / (lpNetwork->outDegree(i) + 1);
        case DegreeRate::IN_INV:
            return 1.0 / (lpNetwork->inDegree(i) + 1);
        case DegreeRate::RECIP_INV:
            return 1.0 / (reciprocalDegree(i) + 1);
        case DegreeRate::OUT_LOG:
            // The shift by 1 maps degree 0 to 0 instead of minus infinity. Writing it as 1.0 also
            // makes the argument a double.
            return std::log(lpNetwork->outDegree(i) + 1.0);
        case DegreeRate::IN_LOG:
            return std::log(lpNetwork->inDegree(i) + 1.0);
        case DegreeRate::RECIP_LOG:
            return std::log(reciprocalDegree(i) + 1.0);
        case DegreeRate::UNKNOWN:
            break;
        }
        throw std::domain_error("Unexpected rate effect " + lname);
    }

private:
    int reciprocalDegree(int i) const
    {
        // Reciprocity is not defined between senders and receivers.
        if (!lpOneModeNetwork)
        {
            throw std::logic_error("Rate effect " + lname + " needs a one-mode network");
        }
        return lpOneModeNetwork->reciprocalDegree(i);
    }

    std::string lname;
    DegreeRate lkind;
    const Network* lpNetwork;
    // Null when the network is not one-mode. Only the reciprocal kinds read it, so out- and
    // in-degree effects work on two-mode networks too.
    const OneModeNetwork* lpOneModeNetwork;
};

// The actor-level value of a covariate rate effect: the constant covariate
// of the name, else the changing one at the period, else the named
// behaviour variable as observed at the start of the period.
class ActorCovariate
{
public:
    // Looks the name up in all three stores at once; a null pointer means that the store does not
    // have it. Callers test exists() once before their loop.
    ActorCovariate(const Data* pData, const std::string& name, int period) :
        lpConstant(pData->pConstantCovariate(name)),
        lpChanging(pData->pChangingCovariate(name)),
        lpBehavior(pData->pBehaviorData(name)),
        lperiod(period)
    {
    }

    bool exists() const
    {
        return lpConstant || lpChanging || lpBehavior;
    }

    // Requires exists() to be true, because the last case uses the behaviour pointer without
    // testing it. Note the argument order: the behaviour data take the period first, the changing
    // covariate takes the actor first.
    double value(int i) const
    {
        if (lpConstant)
        {
            return lpConstant->value(i);
        }
        if (lpChanging)
        {
            return lpChanging->value(i, lperiod);
        }
        return lpBehavior->value(lperiod, i);
    }

private:
    const ConstantCovariate* lpConstant;
    const ChangingCovariate* lpChanging;
    const BehaviorLongitudinalData* lpBehavior;
    int lperiod;
};

} // namespace

// Returns the distance array of a variable, with one slot per period: 4 observations give 3 slots.
// Later calls return the same array, so results of other periods are kept.
int* StatisticCalculator::rDistanceArray(const LongitudinalData* pData)
{
    // A reference to the map's own pointer: the map inserts null for a new key, and the assignment
    // below files the new array there.
    int*& rArray = lvariableDistances[pData];
    if (!rArray)
    {
        // Slots of other periods stay 0 rather than undefined.
        rArray = new int[lpData->observationCount() - 1]();
    }
    return rArray;
}

// Works like rDistanceArray, but with one array per setting id within each variable.
int* StatisticCalculator::rSettingDistanceArray(const LongitudinalData* pData,
    const std::string& setting)
{
    int*& rArray = lsettingDistances[pData][setting];
    if (!rArray)
    {
        rArray = new int[lpData->observationCount() - 1]();
    }
    return rArray;
}

// Builds the network of changed ties first; the distance, the setting counts and the rate
// statistics are all read from it.
void StatisticCalculator::calculateNetworkRateStatistics(NetworkLongitudinalData* pNetworkData)
{
    const std::string name = pNetworkData->name();
    // s: the start observation as the cleaned current network sees it, so
    // that missing and structural positions never differ between the two.
    std::unique_ptr<Network> pStart(networkLessMissing(pNetworkData, lperiod)->clone());
    restoreStructuralValues(pStart.get(), pNetworkData, lperiod);
    std::unique_ptr<Network> pDifference(
        symmetricDifference(pStart.get(), lpCleanedState->pNetwork(name)));

    // Gained and lost ties both count: one tie gained and two lost give a distance of 3.
    rDistanceArray(pNetworkData)[lperiod] = pDifference->tieCount();
    calcDifferences(pNetworkData, pDifference.get());

    for (const EffectInfo* pEffectInfo : lpModel->rRateEffects(name))
    {
        const std::string effectName = pEffectInfo->effectName();
        const std::string interactionName = pEffectInfo->interactionName1();
        double statistic = 0;
        if (pEffectInfo->rateType() == "covariate")
        {
            ActorCovariate covariate(lpData, interactionName, lperiod);
            if (!covariate.exists())
            {
                throw std::logic_error("(4) No individual covariate named '" +
                    interactionName + "'.");
            }
            for (TieIterator iter = pDifference->ties(); iter.valid(); iter.next())
            {
                // An actor is weighed once per changed outgoing tie: with tie values of 1, two
                // changed ties and a covariate value of 1.5 add 3.
                statistic += iter.value() * covariate.value(iter.ego());
            }
        }
        else
        {
            // An effect without an interaction name uses the degrees of the variable's own
            // network; a name selects another network, which must exist in the data.
            const NetworkLongitudinalData* pRateData = pNetworkData;
            if (!interactionName.empty())
            {
                pRateData = lpData->pNetworkData(interactionName);
                if (!pRateData)
                {
                    throw std::logic_error("Data for network variable '" + interactionName +
                        "' expected.");
                }
            }
            // Degrees come from the observed start network, not from the difference, so an actor's
            // unchanged ties count in its weight too.
            DegreeFunction degree(effectName, networkLessMissing(pRateData, lperiod));
            for (TieIterator iter = pDifference->ties(); iter.valid(); iter.next())
            {
                statistic += iter.value() * degree(iter.ego());
            }
        }
        leffectStatistics[pEffectInfo] = statistic;
    }
}

// Splits the distance over the settings of the network. It first lists for each changed tie the
// indices of the settings containing it, then adds the tie's weight to those settings' counts.
// Index 0 is the universal setting, 1 the primary one, and higher indices are defined by dyadic
// covariates.
void StatisticCalculator::calcDifferences(NetworkLongitudinalData* pNetworkData,
    const Network* pDifference)
{
    const std::vector<SettingInfo>& rSettings = pNetworkData->rSettingNames();
    if (rSettings.empty())
    {
        return;
    }

    // Per changed tie, the settings it lies in; every one lies in the
    // universal setting.
    std::map<std::pair<int, int>, std::vector<int>> settingsOfTie;
    for (TieIterator iter = pDifference->ties(); iter.valid(); iter.next())
    {
        // This entry keeps each list non-empty, so the division by its size further down is always
        // defined.
        settingsOfTie[std::make_pair(iter.ego(), iter.alter())].push_back(0);
    }

    if (rSettings.size() >= 2)
    {
        // Primary setting: tied in either direction, or sharing a neighbour,
        // in the start network, or joined by the primary setting's dyadic
        // covariate.
        const Network* pStart = networkLessMissing(pNetworkData, lperiod);
        std::unique_ptr<Network> pPrimary(pStart->clone());
        DistanceTwoLayer layer;
        // The layer is built on the start network, not on the growing copy, so ties added below
        // create no further distance-two pairs.
        layer.initialize(*pStart);
        for (int a = 0; a < pPrimary->n(); a++)
        {
            // Setting (b, a) changes the row of b only (there are no loops),
            // so the walk over the row of a stays valid.
            for (IncidentTieIterator iter = pPrimary->outTies(a); iter.valid(); iter.next())
            {
                pPrimary->setTieValue(iter.actor(), a, 1);
            }
            // These ties are added after the row of a has been walked, so the loop above does not
            // mirror them; each row gets its own distance-two neighbours.
            for (IncidentTieIterator iter = layer.getDistanceTwoNeighbors(a); iter.valid();
                iter.next())
            {
                pPrimary->setTieValue(a, iter.actor(), 1);
            }
        }
        layer.onNetworkDisposeEvent(*pStart);

        const std::string& covariateName = rSettings[1].getCovarName();
        const ConstantDyadicCovariate* pConstant = nullptr;
        const ChangingDyadicCovariate* pChanging = nullptr;
        // The covariate is optional for the primary setting: without one, the network alone
        // decides. If both kinds are found, a nonzero value in either is enough.
        if (!covariateName.empty())
        {
            pConstant = lpData->pConstantDyadicCovariate(covariateName);
            pChanging = lpData->pChangingDyadicCovariate(covariateName);
        }
        for (auto& entry : settingsOfTie)
        {
            int i = entry.first.first;
            int j = entry.first.second;
            // NaN compares unequal to 0, so it puts the tie in the setting.
            bool inPrimary = pPrimary->tieValue(i, j) != 0 ||
                (pConstant && pConstant->value(i, j) != 0) ||
                (pChanging && pChanging->value(i, j, lperiod) != 0);
            if (inPrimary)
            {
                entry.second.push_back(1);
            }
        }

        // Here the covariate alone decides, and a constant one takes precedence over a changing
        // one. The lookup is judged per changed tie, so a name that is not found raises an error
        // only when some tie has changed.
        for (std::size_t k = 2; k < rSettings.size(); k++)
        {
            const std::string& name = rSettings[k].getCovarName();
            const ConstantDyadicCovariate* pSettingConstant =
                lpData->pConstantDyadicCovariate(name);
            const ChangingDyadicCovariate* pSettingChanging =
                lpData->pChangingDyadicCovariate(name);
            for (auto& entry : settingsOfTie)
            {
                int i = entry.first.first;
                int j = entry.first.second;
                bool inSetting;
                if (pSettingConstant)
                {
                    inSetting = pSettingConstant->value(i, j) != 0;
                }
                else if (pSettingChanging)
                {
                    inSetting = pSettingChanging->value(i, j, lperiod) != 0;
                }
                else
                {
                    throw std::logic_error("No dyadic covariate named '" +
                        rSettings[k].getId() + "'.");
                }
                if (inSetting)
                {
                    entry.second.push_back(static_cast<int>(k));
                }
            }
        }
    }

    std::vector<double> counts(rSettings.size(), 0.0);
    std::vector<int*> arrays;
    arrays.reserve(rSettings.size());
    for (const SettingInfo& rSetting : rSettings)
    {
        // Filled in the order of the settings, so that arrays[k] and counts[k] belong to the same
        // setting.
        arrays.push_back(rSettingDistanceArray(pNetworkData, rSetting.getId()));
    }
    const bool normalize = lpModel->normalizeSettingRates();
    for (const auto& entry : settingsOfTie)
    {
        // With normalizing, a tie in settings 0, 1 and 3 adds 1/3 to each, so one changed tie
        // weighs 1 in total. Otherwise it adds 1 to each of them.
        double weight = normalize ? 1.0 / entry.second.size() : 1.0;
        for (int setting : entry.second)
        {
            counts[setting] += weight;
        }
    }
    for (std::size_t k = 0; k < rSettings.size(); k++)
    {
        arrays[k][lperiod] = static_cast<int>(counts[k]);
    }
}

// Compares the current values with the observed start values, keeps the absolute change per actor,
// and weights those changes for each rate effect.
void StatisticCalculator::calculateBehaviorRateStatistics(
    BehaviorLongitudinalData* pBehaviorData)
{
    const std::string name = pBehaviorData->name();
    const int n = pBehaviorData->n();
    const int* values = lpCurrentState->behaviorValues(name);
    if (!values)
    {
        throw std::logic_error("Behavior values of '" + name + "' expected.");
    }
    // An actor missing at either end of the period keeps the 0 set here and adds nothing to the
    // distance. Otherwise moves from 2 to 4 and from 3 to 1 both count 2, together 4.
    std::vector<int> changes(n, 0);
    int distance = 0;
    for (int i = 0; i < n; i++)
    {
        if (!pBehaviorData->missing(lperiod, i) && !pBehaviorData->missing(lperiod + 1, i))
        {
            changes[i] = std::abs(values[i] - pBehaviorData->value(lperiod, i));
            distance += changes[i];
        }
    }
    rDistanceArray(pBehaviorData)[lperiod] = distance;

    // Declared outside the loop, so one cache serves the diffusion effects in turn and outlives
    // each of them.
    Cache cache;
    for (const EffectInfo* pEffectInfo : lpModel->rRateEffects(name))
    {
        const std::string effectName = pEffectInfo->effectName();
        const std::string interactionName = pEffectInfo->interactionName1();
        const std::string rateType = pEffectInfo->rateType();
        if (rateType == "covariate")
        {
            ActorCovariate covariate(lpData, interactionName, lperiod);
            if (!covariate.exists())
            {
                throw std::logic_error("(5) No individual covariate named '" +
                    interactionName + "'.");
            }
            double statistic = 0;
            for (int i = 0; i < n; i++)
            {
                statistic += changes[i] * covariate.value(i);
            }
            leffectStatistics[pEffectInfo] = statistic;
        }
        else if (rateType == "diffusion")
        {
            // Exposure at the start of the period: the start network and
            // values.
            std::unique_ptr<DiffusionRateEffect> pEffect(createDiffusionRateEffect(pEffectInfo));
            pEffect->initialize(lpData, lpStartState, lperiod, &cache);
            double statistic = 0;
            for (int i = 0; i < n; i++)
            {
                statistic += changes[i] * pEffect->calculateContribution(i);
            }
            leffectStatistics[pEffectInfo] = statistic;
        }
        else if (rateType == "structural")
        {
            // Unlike for a network variable, there is no own network to fall back on, so the
            // interaction name must name one.
            const NetworkLongitudinalData* pRateData = lpData->pNetworkData(interactionName);
            if (!pRateData)
            {
                throw std::logic_error("Data for network variable '" + interactionName +
                    "' expected.");
            }
            DegreeFunction degree(effectName, networkLessMissingStart(pRateData, lperiod));
            double statistic = 0;
            for (int i = 0; i < n; i++)
            {
                statistic += degree(i) * changes[i];
            }
            leffectStatistics[pEffectInfo] = statistic;
        }
        // Other rate types have no statistic.
    }
}

// Stores only a distance and evaluates no rate effects. Changes of 0.5 and -2 give 0.25 + 4 =
// 4.25; actors missing at either end are left out.
void StatisticCalculator::calculateContinuousRateStatistics(
    ContinuousLongitudinalData* pContinuousData)
{
    const std::string name = pContinuousData->name();
    const double* values = lpCurrentState->continuousValues(name);
    if (!values)
    {
        throw std::logic_error("Continuous values of '" + name + "' expected.");
    }
    double distance = 0;
    for (int i = 0; i < pContinuousData->n(); i++)
    {
        if (!pContinuousData->missing(lperiod, i) && !pContinuousData->missing(lperiod + 1, i))
        {
            double change = values[i] - pContinuousData->value(lperiod, i);
            distance += change * change;
        }
    }
    // Continuous distances are fractional and have their own map of double arrays, filed on first
    // use in the same way as in rDistanceArray.
    double*& rArray = lcontinuousDistances[pContinuousData];
    if (!rArray)
    {
        rArray = new double[lpData->observationCount() - 1]();
    }
    rArray[lperiod] = distance;
}

} // namespace korva
