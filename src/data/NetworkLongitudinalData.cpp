/*
 * Holds three networks for each observation, the observed ties, the structural ones and the
 * missing ones, and derives statistics and reduced copies from them. The three start empty and are
 * filled through the setters, the mutable pointers or adoptNetwork. After that calculateProperties
 * has to run: the averages, the tie proportions and the copies without missing ties do not follow
 * later changes by themselves. Until its first run the proportions are 0 and the pointers to the
 * reduced copies are null.
 */
#include "data/NetworkLongitudinalData.h"

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "data/ActorSet.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/NetworkUtils.h"
#include "network/OneModeNetwork.h"

namespace korva
{

namespace
{

// The receiver count m plays no part for one-mode networks, which are made from n alone.
std::vector<std::unique_ptr<Network>> emptyNetworks(int count, int n, int m, bool oneMode)
{
    std::vector<std::unique_ptr<Network>> networks;
    // With the capacity reserved, emplace_back does not reallocate, so no allocation can fail
    // between the new of a network and its handover to the unique_ptr.
    networks.reserve(count);
    for (int o = 0; o < count; o++)
    {
        if (oneMode)
        {
            networks.emplace_back(new OneModeNetwork(n, false));
        }
        else
        {
            networks.emplace_back(new Network(n, m));
        }
    }
    return networks;
}

} // namespace

NetworkLongitudinalData::NetworkLongitudinalData(int id, std::string name,
    const ActorSet* pSenders, const ActorSet* pReceivers, int observationCount,
    bool oneMode) :
    LongitudinalData(id, std::move(name), pSenders, observationCount),
    lpReceivers(pReceivers),
    lnetworksLessMissing(observationCount > 0 ? observationCount : 0),
    lnetworksLessMissingStart(observationCount > 0 ? observationCount : 0),
    lmaxDegree(INT_MAX),
    lmodelType(1),
    luniversalOffset(0),
    laverageInDegree(0),
    laverageSquaredInDegree(0),
    laverageOutDegree(0),
    laverageSquaredOutDegree(0),
    laverageReciprocalDegree(0),
    ltieProportions(observationCount > 0 ? observationCount : 0, 0.0),
    loneModeNetwork(oneMode)
{
    // The networks are made in the body because n() and m() read the base class and
    // loneModeNetwork, which are set by then. A negative count is treated as 0 here and in the
    // vectors above.
    int count = observationCount > 0 ? observationCount : 0;
    lnetworks = emptyNetworks(count, n(), m(), oneMode);
    lstructuralTieNetworks = emptyNetworks(count, n(), m(), oneMode);
    lmissingTieNetworks = emptyNetworks(count, n(), m(), oneMode);
}

NetworkLongitudinalData::~NetworkLongitudinalData() = default;

// For one-mode data the receivers are the senders, so lpReceivers is not read.
int NetworkLongitudinalData::m() const
{
    return loneModeNetwork ? n() : lpReceivers->n();
}

// With a tie proportion of 0.25, value 1 gives 0.25, value 0 gives 0.75 and any other value 0.
// Where no tie variable was available the proportion is 0, so value 0 gets probability 1.
double NetworkLongitudinalData::observedDistribution(int value, int observation) const
{
    checkObservation(observation);
    if (value == 1)
    {
        return ltieProportions[observation];
    }
    if (value == 0)
    {
        return 1 - ltieProportions[observation];
    }
    return 0.0;
}

const Network* NetworkLongitudinalData::pNetwork(int observation) const
{
    checkObservation(observation);
    return lnetworks[observation].get();
}

Network* NetworkLongitudinalData::pNetwork(int observation)
{
    checkObservation(observation);
    return lnetworks[observation].get();
}

const Network* NetworkLongitudinalData::pStructuralTieNetwork(int observation) const
{
    checkObservation(observation);
    return lstructuralTieNetworks[observation].get();
}

Network* NetworkLongitudinalData::pStructuralTieNetwork(int observation)
{
    checkObservation(observation);
    return lstructuralTieNetworks[observation].get();
}

const Network* NetworkLongitudinalData::pMissingTieNetwork(int observation) const
{
    checkObservation(observation);
    return lmissingTieNetworks[observation].get();
}

Network* NetworkLongitudinalData::pMissingTieNetwork(int observation)
{
    checkObservation(observation);
    return lmissingTieNetworks[observation].get();
}

// Null until calculateProperties has run. Each further run replaces the copy and deletes the old
// one, so the pointer must not be kept across runs.
const Network* NetworkLongitudinalData::pNetworkLessMissing(int observation) const
{
    checkObservation(observation);
    return lnetworksLessMissing[observation].get();
}

Network* NetworkLongitudinalData::pNetworkLessMissing(int observation)
{
    checkObservation(observation);
    return lnetworksLessMissing[observation].get();
}

// This copy lacks only the ties missing at its own observation, while the one of
// pNetworkLessMissing also lacks those missing at the next.
const Network* NetworkLongitudinalData::pNetworkLessMissingStart(int observation) const
{
    checkObservation(observation);
    return lnetworksLessMissingStart[observation].get();
}

Network* NetworkLongitudinalData::pNetworkLessMissingStart(int observation)
{
    checkObservation(observation);
    return lnetworksLessMissingStart[observation].get();
}

int NetworkLongitudinalData::tieValue(int i, int j, int observation) const
{
    checkObservation(observation);
    return lnetworks[observation]->tieValue(i, j);
}

void NetworkLongitudinalData::tieValue(int i, int j, int observation, int value)
{
    checkObservation(observation);
    lnetworks[observation]->setTieValue(i, j, value);
}

bool NetworkLongitudinalData::missing(int i, int j, int observation) const
{
    checkObservation(observation);
    return lmissingTieNetworks[observation]->hasEdge(i, j);
}

// The flag is an edge in a separate network and leaves the observed tie value as it is, so a tie
// can be both present and missing; calculateProperties takes such ties out.
void NetworkLongitudinalData::missing(int i, int j, int observation, bool flag)
{
    checkObservation(observation);
    lmissingTieNetworks[observation]->setTieValue(i, j, flag ? 1 : 0);
}

bool NetworkLongitudinalData::structural(int i, int j, int observation) const
{
    checkObservation(observation);
    return lstructuralTieNetworks[observation]->hasEdge(i, j);
}

void NetworkLongitudinalData::structural(int i, int j, int observation, bool flag)
{
    checkObservation(observation);
    lstructuralTieNetworks[observation]->setTieValue(i, j, flag ? 1 : 0);
}

int NetworkLongitudinalData::structuralTieCount(int i, int observation) const
{
    checkObservation(observation);
    return lstructuralTieNetworks[observation]->outDegree(i);
}

void NetworkLongitudinalData::addSettingName(std::string id, std::string settingType,
    std::string covarName, Permission_Type permType)
{
    lsettingNames.emplace_back(id, settingType, covarName, permType);
}

void NetworkLongitudinalData::adoptNetwork(int observation, std::unique_ptr<Network> pNetwork)
{
    checkObservation(observation);
    // The null test comes first because the others read the network. Only the sizes are compared
    // here; that a one-mode variable holds a OneModeNetwork is checked in calculateProperties.
    if (!pNetwork || pNetwork->n() != n() || pNetwork->m() != m())
    {
        throw std::invalid_argument(
            "NetworkLongitudinalData::adoptNetwork: a network of the variable's sizes is needed");
    }
    // Deletes the network held before, so pointers obtained earlier from pNetwork for this
    // observation are no longer valid.
    lnetworks[observation] = std::move(pNetwork);
}

void NetworkLongitudinalData::calculateProperties()
{
    const int observations = observationCount();
    const int senders = n();
    const int receivers = m();

    // Checked for every observation before anything changes, so that a
    // refused variable keeps its previous state.
    if (loneModeNetwork)
    {
        for (int o = 0; o < observations; o++)
        {
            if (!dynamic_cast<const OneModeNetwork*>(lnetworks[o].get()))
            {
                throw std::logic_error("One-mode network expected in NetworkLongitudinalData.");
            }
        }
    }

    // Reset so that a repeated call does not add to the previous averages. The degree sums below
    // include ties flagged as missing, unlike the tie proportions.
    laverageInDegree = 0;
    laverageSquaredInDegree = 0;
    laverageOutDegree = 0;
    laverageSquaredOutDegree = 0;
    laverageReciprocalDegree = 0;

    for (int o = 0; o < observations; o++)
    {
        const Network& rNetwork = *lnetworks[o];
        const Network& rMissing = *lmissingTieNetworks[o];

        for (int j = 0; j < receivers; j++)
        {
            // Held as double so that the square does not overflow: a degree of 50,000 squares to
            // 2.5 billion, beyond a 32-bit int. The cast in the sender loop serves the same
            // purpose.
            double degree = rNetwork.inDegree(j);
            laverageInDegree += degree;
            laverageSquaredInDegree += degree * degree;
        }

        // Counts of tie variables in 64 bits: senders * receivers overflows
        // int from about 46,341 actors.
        std::int64_t presentTies = 0;
        for (int i = 0; i < senders; i++)
        {
            int degree = rNetwork.outDegree(i);
            laverageOutDegree += degree;
            laverageSquaredOutDegree += static_cast<double>(degree) * degree;
            // Ties that are present but flagged missing are taken off: with ties to 2, 5 and 7 and
            // missing ones to 5 and 8, the sender adds 3 - 1 = 2.
            presentTies += degree - commonActorCount(rNetwork.outTies(i), rMissing.outTies(i));
        }

        std::int64_t possibleTies;
        if (loneModeNetwork)
        {
            // The static_cast relies on the dynamic_cast check made for every observation at the
            // start.
            const OneModeNetwork& rOneMode = static_cast<const OneModeNetwork&>(rNetwork);
            for (int i = 0; i < senders; i++)
            {
                laverageReciprocalDegree += rOneMode.reciprocalDegree(i);
            }
            // An actor has no tie to itself, so 4 actors have 4 * 3 = 12 tie variables.
            possibleTies = static_cast<std::int64_t>(senders) * (senders - 1);
        }
        else
        {
            possibleTies = static_cast<std::int64_t>(senders) * receivers;
        }

        // With 12 possible ties, 2 of them missing and 3 present, the proportion is 3 / 10. If all
        // are missing, nothing is left to divide by and it is set to 0.
        const std::int64_t available = possibleTies - rMissing.tieCount();
        ltieProportions[o] =
            available > 0 ? static_cast<double>(presentTies) / static_cast<double>(available) : 0;
    }

    // An empty actor set or no observations leave the averages at 0 rather
    // than dividing by zero.
    const double inDivisor = static_cast<double>(receivers) * observations;
    // Reciprocal degrees are summed over senders and so share this divisor: 4 senders at 3
    // observations give 12.
    const double outDivisor = static_cast<double>(senders) * observations;
    if (inDivisor > 0)
    {
        laverageInDegree /= inDivisor;
        laverageSquaredInDegree /= inDivisor;
    }
    if (outDivisor > 0)
    {
        laverageOutDegree /= outDivisor;
        laverageSquaredOutDegree /= outDivisor;
        laverageReciprocalDegree /= outDivisor;
    }

    // Both copies start out alike, each without the ties missing at its own observation.
    for (int o = 0; o < observations; o++)
    {
        lnetworksLessMissing[o].reset(lnetworks[o]->clone());
        subtractNetwork(lnetworksLessMissing[o].get(), lmissingTieNetworks[o].get());
        lnetworksLessMissingStart[o].reset(lnetworks[o]->clone());
        subtractNetwork(lnetworksLessMissingStart[o].get(), lmissingTieNetworks[o].get());
    }

    // A copy of lnetworksLessMissing also loses the ties missing at the end of the period it
    // starts. Of three observations, copy 0 lacks the missing ties of 0 and 1, copy 1 those of 1
    // and 2, and copy 2, which starts no period, only its own.
    for (int o = 1; o < observations; o++)
    {
        subtractNetwork(lnetworksLessMissing[o - 1].get(), lmissingTieNetworks[o].get());
    }
}

} // namespace korva
