// OneMode and Bipartite: the observed networks of every group, read from
// edge lists, with the setting descriptions of one-mode networks.
#include "rinterface/NetworkReaders.h"

#include <cstddef>
#include <string>
#include <vector>

#include <R_ext/Print.h>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "network/Permission_Type.h"
#include "network/PrimaryLayer.h"
#include "network/SortedTieMap.h"
#include "network/TieIterator.h"
#include "rinterface/GroupRoutines.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"
#include "rinterface/ReaderSupport.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

namespace korva
{

namespace
{

const char* const ONE_MODE = "OneMode";
const char* const BIPARTITE = "Bipartite";

std::string networkContext(const char* routine, const std::string& name)
{
    return std::string(routine) + ": network \"" + name + "\"";
}

// A variable keeps five networks per observation (observed, missing,
// structural, and the two copies without missing ties), each with a row of
// out-ties per sender and of in-ties per receiver, whatever its ties: the
// edge lists from R are no measure of that. Checked before they are made.
void checkNetworkStorage(const Data* pData, const ActorSet* pSenders, const ActorSet* pReceivers,
    bool oneMode, const std::string& what)
{
    const double n = pSenders->n();
    const double m = pReceivers->n();
    const double perNetwork = sizeof(OneModeNetwork) + (n + m) * sizeof(SortedTieMap) +
        (oneMode ? n * sizeof(int) : 0);
    const int observations = pData->observationCount();
    checkStorage(5.0 * observations * perNetwork, what,
        std::to_string(observations) + " observations of " + std::to_string(pSenders->n()) +
            (oneMode ? "" : " x " + std::to_string(pReceivers->n())) + " actors");
}

// The three matrices of an observation, in their order in the list.
enum EntryKind
{
    TIE_VALUES,
    MISSING_TIES,
    STRUCTURAL_TIES
};

const char* const ENTRY_KIND_NAMES[] = {"ties", "missing ties", "structural ties"};

// The actor set named by element i of "nodeSet".
const ActorSet* namedActorSet(const Data* pData, SEXP nodeSet, R_xlen_t i,
    const std::string& what)
{
    std::string name = stringElement(nodeSet, i, what + ": \"nodeSet\"");
    const ActorSet* pActorSet = pData->pActorSet(name);
    if (!pActorSet)
    {
        throw RError(what + ": \"nodeSet\" names the actor set \"" + name +
            "\", which the group does not have");
    }
    return pActorSet;
}

// An actor number from 1, checked before the data sees it. The description
// is built only for the error: edge lists can be long.
int actorOf(int oneBased, int n, const std::string& what, int column, const char* role)
{
    if (oneBased >= 1 && oneBased <= n)
    {
        return oneBased - 1;
    }
    const std::string entryWhat = what + ", entry " + std::to_string(column + 1) + ", " + role;
    if (oneBased == NA_INTEGER)
    {
        throw RError(entryWhat + ": NA is not allowed");
    }
    return actorIndex(oneBased, n, entryWhat);
}

void readEntries(SEXP matrix, EntryKind kind, NetworkLongitudinalData* pNetworkData,
    int observation, const std::string& observationWhat)
{
    const std::string what = observationWhat + ", " + ENTRY_KIND_NAMES[kind];
    const int columns = integerMatrixColumns(matrix, 3, what);
    const int* pEntries = INTEGER(matrix);
    const int senders = pNetworkData->n();
    const int receivers = pNetworkData->m();
    const bool oneMode = pNetworkData->oneModeNetwork();

    for (int c = 0; c < columns; c++)
    {
        const int* pEntry = pEntries + 3 * static_cast<std::size_t>(c);
        const int ego = actorOf(pEntry[0], senders, what, c, "ego");
        const int alter = actorOf(pEntry[1], receivers, what, c, "alter");
        const int value = pEntry[2];
        if (value == NA_INTEGER)
        {
            throw RError(what + ", entry " + std::to_string(c + 1) +
                ": NA is not allowed as value");
        }
        if (oneMode && ego == alter)
        {
            // A one-mode network holds no loops, so a 0 on the diagonal only
            // states what is there anyway; anything else would be lost.
            if (value == 0)
            {
                continue;
            }
            throw RError(what + ", entry " + std::to_string(c + 1) + ": ego and alter are " +
                "both actor " + std::to_string(ego + 1) + ", but the network has no loops");
        }
        switch (kind)
        {
        case TIE_VALUES:
            pNetworkData->tieValue(ego, alter, observation, value);
            break;
        case MISSING_TIES:
            pNetworkData->missing(ego, alter, observation, value != 0);
            break;
        case STRUCTURAL_TIES:
            pNetworkData->structural(ego, alter, observation, value != 0);
            break;
        }
    }
}

// A ministep toggles a tie from v to 1 - v, which is a toggle only for 0 and
// 1: 2 would become -1 and never go, and -2147483647 overflows. The ties of
// an observation that starts a period must therefore be 0 or 1 wherever the
// simulation may change them; structural ties keep any value, and so does the
// last observation, which no period starts from.
void checkChangeableTies(const NetworkLongitudinalData* pNetworkData, int observation,
    const std::string& what)
{
    if (observation >= pNetworkData->observationCount() - 1)
    {
        return;
    }
    for (TieIterator it = pNetworkData->pNetwork(observation)->ties(); it.valid(); it.next())
    {
        if (it.value() != 1 && !pNetworkData->structural(it.ego(), it.alter(), observation))
        {
            throw RError(what + ": the tie from actor " + std::to_string(it.ego() + 1) +
                " to actor " + std::to_string(it.alter() + 1) + " has the value " +
                std::to_string(it.value()) + ", but a tie that the simulation may change " +
                "(not structural) must be 0 or 1");
        }
    }
}

void readObservation(const char* routine, SEXP observationElement,
    NetworkLongitudinalData* pNetworkData, int observation)
{
    const std::string what = networkContext(routine, pNetworkData->name()) + ", observation " +
        std::to_string(observation + 1);
    for (int kind = TIE_VALUES; kind <= STRUCTURAL_TIES; kind++)
    {
        readEntries(listElement(observationElement, kind, what), static_cast<EntryKind>(kind),
            pNetworkData, observation, what);
    }
    checkChangeableTies(pNetworkData, observation, what);
}

void readPeriodFlags(SEXP networkElement, LongitudinalData* pData, int periods,
    const std::string& what)
{
    if (periods <= 0)
    {
        return;
    }
    SEXP upOnly = requiredAttribute(networkElement, "uponly", what);
    SEXP downOnly = requiredAttribute(networkElement, "downonly", what);
    const std::string upWhat = what + ": \"uponly\"";
    const std::string downWhat = what + ": \"downonly\"";
    checkMinimumLength(upOnly, periods, upWhat);
    checkMinimumLength(downOnly, periods, downWhat);
    for (int p = 0; p < periods; p++)
    {
        pData->upOnly(p, logicalElement(upOnly, p, upWhat));
        pData->downOnly(p, logicalElement(downOnly, p, downWhat));
    }
}

void readObservations(const char* routine, const std::string& name, const char* countMessage,
    SEXP networkElement, NetworkLongitudinalData* pNetworkData)
{
    const std::string what = networkContext(routine, name);
    checkedList(networkElement, what + ": the observations");
    const int observations = pNetworkData->observationCount();
    if (XLENGTH(networkElement) != observations)
    {
        throw RError(countMessage);
    }
    readPeriodFlags(networkElement, pNetworkData, observations - 1, what);
    for (int t = 0; t < observations; t++)
    {
        readObservation(routine, VECTOR_ELT(networkElement, t), pNetworkData, t);
    }
}

// The first string of a named element of a setting description; empty
// when the element is absent or holds no string.
std::string settingField(SEXP setting, const char* name, const std::string& what)
{
    SEXP field = namedListElement(setting, name);
    if (field == R_NilValue || (TYPEOF(field) == STRSXP && XLENGTH(field) == 0))
    {
        return "";
    }
    return firstString(field, what + ": \"" + name + "\"");
}

Permission_Type permission(const std::string& only)
{
    if (only == "up")
    {
        return Permission_Type::UP;
    }
    if (only == "down")
    {
        return Permission_Type::DOWN;
    }
    return Permission_Type::BOTH;
}

// Accepts and echoes the descriptions one by one, then checks their order:
// the simulation takes the first setting as the universal one and the
// second as the primary one.
void readSettings(SEXP settings, NetworkLongitudinalData* pNetworkData, const std::string& what)
{
    if (settings == R_NilValue)
    {
        return;
    }
    for (R_xlen_t s = 0; s < XLENGTH(settings); s++)
    {
        const std::string settingWhat =
            what + ": \"settingsinfo\" element " + std::to_string(s + 1);
        SEXP setting = checkedList(VECTOR_ELT(settings, s), settingWhat);
        std::string id = settingField(setting, "id", settingWhat);
        std::string type = settingField(setting, "type", settingWhat);
        std::string covar = settingField(setting, "covar", settingWhat);
        std::string only = settingField(setting, "only", settingWhat);
        Permission_Type permType = permission(only);
        if (id.empty())
        {
            throw RError("settings id should not be empty");
        }
        if (type.empty())
        {
            throw RError("settings type should not be empty");
        }
        Rprintf("%s %s %s %s\n", id.c_str(), type.c_str(), covar.c_str(), only.c_str());
        pNetworkData->addSettingName(id, type, covar, permType);
    }

    const std::vector<SettingInfo>& rSettings = pNetworkData->rSettingNames();
    if (rSettings.size() == 1)
    {
        throw RError("if setting are present use universal and primary");
    }
    if (rSettings.size() >= 2)
    {
        if (rSettings[0].getSettingType() != "universal")
        {
            throw RError("first setting should be type=universal");
        }
        if (rSettings[1].getSettingType() != "primary")
        {
            throw RError("second setting should be type=primary");
        }
    }
}

// The observed primary networks: at every observation the primary layer of
// the observed network, for the effects that read the primary setting.
void createPrimaryNetworkData(Data* pData, const OneModeNetworkLongitudinalData* pNetworkData)
{
    OneModeNetworkLongitudinalData* pPrimaryData = pData->createOneModeSimNetworkData(
        "primary(" + pNetworkData->name() + ")", pNetworkData->pActorSet());
    for (int t = 0; t < pNetworkData->observationCount(); t++)
    {
        // One-mode data hold one-mode networks, so the layer never takes
        // the error path that R's error routine would end.
        const Network& rObserved = *pNetworkData->pNetwork(t);
        PrimaryLayer layer;
        layer.initialize(rObserved);
        for (TieIterator it = layer.pLayer()->ties(); it.valid(); it.next())
        {
            pPrimaryData->tieValue(it.ego(), it.alter(), t, 1);
            pPrimaryData->missing(it.ego(), it.alter(), t, false);
            pPrimaryData->structural(it.ego(), it.alter(), t, false);
        }
        layer.onNetworkDisposeEvent(rObserved);
    }
    pPrimaryData->calculateProperties();
}

// The name of a network element, read first so that every later message
// can name the network.
std::string networkName(SEXP networkElement, const char* routine, R_xlen_t position)
{
    return stringAttribute(networkElement, "name",
        std::string(routine) + ": network " + std::to_string(position + 1));
}

} // namespace

void setupOneModeGroup(SEXP groupElement, Data* pData)
{
    forEachGroupElement(groupElement, "OneMode: the networks of a group",
        [&](SEXP network, R_xlen_t i) {
            const std::string name = networkName(network, ONE_MODE, i);
            const std::string what = networkContext(ONE_MODE, name);
            SEXP nodeSet = requiredAttribute(network, "nodeSet", what);
            const bool symmetric = firstLogical(requiredAttribute(network, "symmetric", what),
                what + ": \"symmetric\"");
            const double balanceMean = doubleAttribute(network, "balmean", what);
            const double structuralMean = doubleAttribute(network, "structmean", what);
            const double averageInDegree = doubleAttribute(network, "averageInDegree", what);
            const double averageOutDegree = doubleAttribute(network, "averageOutDegree", what);
            const ActorSet* pActors = namedActorSet(pData, nodeSet, 0, what);
            SEXP settings = attribute(network, "settingsinfo");
            if (settings != R_NilValue)
            {
                checkedList(settings, what + ": \"settingsinfo\"");
            }

            checkNetworkStorage(pData, pActors, pActors, true, what);
            OneModeNetworkLongitudinalData* pNetworkData =
                pData->createOneModeNetworkData(name, pActors);
            readSettings(settings, pNetworkData, what);
            pNetworkData->symmetric(symmetric);
            pNetworkData->balanceMean(balanceMean);
            pNetworkData->structuralMean(structuralMean);
            pNetworkData->averageInDegree(averageInDegree);
            pNetworkData->averageOutDegree(averageOutDegree);
            setupOneModeObservations(name, network, pNetworkData);
            pNetworkData->calculateProperties();
            if (!pNetworkData->rSettingNames().empty())
            {
                createPrimaryNetworkData(pData, pNetworkData);
            }
        });
}

void setupOneModeObservations(const std::string& name, SEXP networkElement,
    OneModeNetworkLongitudinalData* pNetworkData)
{
    readObservations(ONE_MODE, name, "wrong number of observations for one-mode network",
        networkElement, pNetworkData);
}

void setupOneModeNetwork(SEXP observationElement, NetworkLongitudinalData* pNetworkData,
    int observation)
{
    readObservation(ONE_MODE, observationElement, pNetworkData, observation);
}

void setupBipartiteGroup(SEXP groupElement, Data* pData)
{
    forEachGroupElement(groupElement, "Bipartite: the networks of a group",
        [&](SEXP network, R_xlen_t i) {
            const std::string name = networkName(network, BIPARTITE, i);
            const std::string what = networkContext(BIPARTITE, name);
            SEXP nodeSet = requiredAttribute(network, "nodeSet", what);
            const double averageOutDegree = doubleAttribute(network, "averageOutDegree", what);
            const ActorSet* pSenders = namedActorSet(pData, nodeSet, 0, what);
            const ActorSet* pReceivers = namedActorSet(pData, nodeSet, 1, what);

            checkNetworkStorage(pData, pSenders, pReceivers, false, what);
            NetworkLongitudinalData* pNetworkData =
                pData->createNetworkData(name, pSenders, pReceivers);
            pNetworkData->averageOutDegree(averageOutDegree);
            setupBipartiteObservations(network, pNetworkData);
            pNetworkData->calculateProperties();
        });
}

void setupBipartiteObservations(SEXP networkElement, NetworkLongitudinalData* pNetworkData)
{
    readObservations(BIPARTITE, pNetworkData->name(), "wrong number of observations in bipartite",
        networkElement, pNetworkData);
}

void setupBipartiteNetwork(SEXP observationElement, NetworkLongitudinalData* pNetworkData,
    int observation)
{
    readObservation(BIPARTITE, observationElement, pNetworkData, observation);
}

} // namespace korva

using namespace korva;

extern "C" {

SEXP OneMode(SEXP dataPointer, SEXP groups)
{
    return runRoutine([&]() { return readGroups(dataPointer, groups, setupOneModeGroup); });
}

SEXP Bipartite(SEXP dataPointer, SEXP groups)
{
    return runRoutine([&]() { return readGroups(dataPointer, groups, setupBipartiteGroup); });
}

}
