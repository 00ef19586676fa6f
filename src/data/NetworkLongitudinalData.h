#ifndef KORVA_DATA_NETWORKLONGITUDINALDATA_H
#define KORVA_DATA_NETWORKLONGITUDINALDATA_H

#include <memory>
#include <string>
#include <vector>

#include "data/LongitudinalData.h"
#include "data/SettingInfo.h"
#include "network/Permission_Type.h"

namespace korva
{

class ActorSet;
class Network;

// The observed data of a network variable, one-mode or two-mode: per
// observation the observed network, the structural tie variables (fixed by
// the design) and the missing tie variables, and, once calculateProperties
// has run, the degree averages, the tie proportions and the observed
// networks without their missing tie variables.
//
// Observation indices are checked by every accessor (std::out_of_range);
// actor indices are checked by the networks themselves.
class NetworkLongitudinalData : public LongitudinalData
{
public:
    NetworkLongitudinalData(int id, std::string name, const ActorSet* pSenders,
        const ActorSet* pReceivers, int observationCount, bool oneMode);
    ~NetworkLongitudinalData() override;

    NetworkLongitudinalData(const NetworkLongitudinalData&) = delete;
    NetworkLongitudinalData& operator=(const NetworkLongitudinalData&) = delete;

    // The tie proportion p of the observation for value 1, 1 - p for value
    // 0, and 0 for any other value.
    double observedDistribution(int value, int observation) const override;

    const ActorSet* pSenders() const
    {
        return pActorSet();
    }

    const ActorSet* pReceivers() const
    {
        return lpReceivers;
    }

    // The number of receivers (of senders for one-mode data).
    int m() const;

    bool oneModeNetwork() const
    {
        return loneModeNetwork;
    }

    // One-mode data hold OneModeNetworks without loops, two-mode data plain
    // networks; all are owned by this object.
    const Network* pNetwork(int observation) const;
    Network* pNetwork(int observation);
    const Network* pStructuralTieNetwork(int observation) const;
    Network* pStructuralTieNetwork(int observation);
    const Network* pMissingTieNetwork(int observation) const;
    Network* pMissingTieNetwork(int observation);
    // Null until calculateProperties has run. The start version lacks the
    // tie variables missing at the observation, the other one also those
    // missing at the next observation.
    const Network* pNetworkLessMissing(int observation) const;
    Network* pNetworkLessMissing(int observation);
    const Network* pNetworkLessMissingStart(int observation) const;
    Network* pNetworkLessMissingStart(int observation);

    int tieValue(int i, int j, int observation) const;
    // A value of 0 removes the tie.
    void tieValue(int i, int j, int observation, int value);
    bool missing(int i, int j, int observation) const;
    void missing(int i, int j, int observation, bool flag);
    bool structural(int i, int j, int observation) const;
    void structural(int i, int j, int observation, bool flag);
    // The out-degree of i in the structural-tie network of the observation.
    int structuralTieCount(int i, int observation) const;

    // The largest out-degree that tie creation may reach.
    int maxDegree() const
    {
        return lmaxDegree;
    }

    void maxDegree(int value)
    {
        lmaxDegree = value;
    }

    int modelType() const
    {
        return lmodelType;
    }

    void modelType(int value)
    {
        lmodelType = value;
    }

    bool networkModelTypeContemp() const
    {
        return lmodelType == 11;
    }

    double universalOffset() const
    {
        return luniversalOffset;
    }

    void universalOffset(double value)
    {
        luniversalOffset = value;
    }

    double averageInDegree() const
    {
        return laverageInDegree;
    }

    void averageInDegree(double value)
    {
        laverageInDegree = value;
    }

    double averageSquaredInDegree() const
    {
        return laverageSquaredInDegree;
    }

    double averageOutDegree() const
    {
        return laverageOutDegree;
    }

    void averageOutDegree(double value)
    {
        laverageOutDegree = value;
    }

    double averageSquaredOutDegree() const
    {
        return laverageSquaredOutDegree;
    }

    double averageReciprocalDegree() const
    {
        return laverageReciprocalDegree;
    }

    void averageReciprocalDegree(double value)
    {
        laverageReciprocalDegree = value;
    }

    void addSettingName(std::string id, std::string settingType, std::string covarName,
        Permission_Type permType);

    // In the order added: the universal setting first, then the primary one.
    const std::vector<SettingInfo>& rSettingNames() const
    {
        return lsettingNames;
    }

    // Derives the degree averages, the tie proportions and the networks less
    // missing from the observed data; called once, after all values are in.
    void calculateProperties();

protected:
    // Replaces the observed network of an observation by the given one,
    // which must be non-null and of this variable's sizes.
    void adoptNetwork(int observation, std::unique_ptr<Network> pNetwork);

private:
    const ActorSet* lpReceivers;
    std::vector<std::unique_ptr<Network>> lnetworks;
    std::vector<std::unique_ptr<Network>> lstructuralTieNetworks;
    std::vector<std::unique_ptr<Network>> lmissingTieNetworks;
    std::vector<std::unique_ptr<Network>> lnetworksLessMissing;
    std::vector<std::unique_ptr<Network>> lnetworksLessMissingStart;
    int lmaxDegree;
    int lmodelType;
    double luniversalOffset;
    double laverageInDegree;
    double laverageSquaredInDegree;
    double laverageOutDegree;
    double laverageSquaredOutDegree;
    double laverageReciprocalDegree;
    std::vector<double> ltieProportions;
    bool loneModeNetwork;
    std::vector<SettingInfo> lsettingNames;
};

} // namespace korva

#endif
