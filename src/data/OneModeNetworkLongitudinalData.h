#ifndef KORVA_DATA_ONEMODENETWORKLONGITUDINALDATA_H
#define KORVA_DATA_ONEMODENETWORKLONGITUDINALDATA_H

#include <string>

#include "data/NetworkLongitudinalData.h"

namespace korva
{

class ActorSet;

// The observed data of a network among the actors of one set, with what only
// one-mode networks have: the symmetric flag and the means that the balance
// and structural-equivalence effects centre by.
class OneModeNetworkLongitudinalData : public NetworkLongitudinalData
{
public:
    OneModeNetworkLongitudinalData(int id, std::string name, const ActorSet* pActors,
        int observationCount);
    ~OneModeNetworkLongitudinalData() override;

    // True when the network is to be treated as undirected.
    bool symmetric() const
    {
        return lsymmetric;
    }

    void symmetric(bool flag)
    {
        lsymmetric = flag;
    }

    double balanceMean() const
    {
        return lbalanceMean;
    }

    void balanceMean(double value)
    {
        lbalanceMean = value;
    }

    double structuralMean() const
    {
        return lstructuralMean;
    }

    void structuralMean(double value)
    {
        lstructuralMean = value;
    }

private:
    bool lsymmetric;
    double lbalanceMean;
    double lstructuralMean;
};

} // namespace korva

#endif
