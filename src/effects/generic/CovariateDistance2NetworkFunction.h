#ifndef KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2NETWORKFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2NETWORKFUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// A covariate alter function that reads the attribute two steps from the
// ego: for every actor the total and the average of the attribute over its
// alters (the actors it sends ties to when outgoing, else those that send
// ties to it), refreshed for all actors at every preprocessEgo. An actor
// without alters has the attribute mean as its average; one whose alters
// are all left out as missing has the mean too, and is missing.
class CovariateDistance2NetworkFunction : public CovariateNetworkAlterFunction
{
public:
    CovariateDistance2NetworkFunction(std::string networkName, std::string attributeName,
        bool excludeMissing, bool outgoing);

    // The outgoing form reads the alters of receivers as senders, so it
    // refuses any network but a one-mode one with std::logic_error.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using CovariateNetworkAlterFunction::initialize;
    void preprocessEgo(int ego) override;

    double averageAlterValue(int i) const
    {
        return laverageAlterValues[i];
    }

    double totalAlterValue(int i) const
    {
        return ltotalAlterValues[i];
    }

    bool missingDummy(int i) const
    {
        return lmissingDummies[i];
    }

    double averageInAlterValue(int i) const
    {
        return laverageInAlterValues[i];
    }

    double totalInAlterValue(int i) const
    {
        return ltotalInAlterValues[i];
    }

    bool missingInDummy(int i) const
    {
        return lmissingInDummies[i];
    }

    // The similarity of the two actors' average alter values.
    double similarityAvAlt(int i, int j) const;
    // The similarity of the ego's value to the average over the alter's
    // out-alters (in-alters) other than the ego, divided by the remaining
    // degree; the attribute mean when none remains.
    double varOutAvSimilarity(int ego, int alter) const;
    double varInAvSimilarity(int ego, int alter) const;

private:
    void refresh(bool outgoing, std::vector<double>& rAverages, std::vector<double>& rTotals,
        std::vector<bool>& rMissing) const;
    double egoAverageSimilarity(int ego, double total, int degree, bool egoIsAlter) const;

    bool lexcludeMissing;
    bool loutgoing;
    std::vector<double> laverageAlterValues;
    std::vector<double> ltotalAlterValues;
    std::vector<bool> lmissingDummies;
    std::vector<double> laverageInAlterValues;
    std::vector<double> ltotalInAlterValues;
    std::vector<bool> lmissingInDummies;
};

} // namespace korva

#endif
