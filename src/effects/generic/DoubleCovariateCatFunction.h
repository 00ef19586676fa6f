#ifndef KORVA_EFFECTS_GENERIC_DOUBLECOVARIATECATFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DOUBLECOVARIATECATFUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/DoubleCovariateFunction.h"

namespace korva
{

class Network;

// For the ego's category of the first attribute (its rounded value), the
// number of ties of the network from senders of that category to receivers
// of the alter's category of the second attribute; 0 when either category
// is 0 or below. The parameter divides, from 3 on, by the product of the
// two category sizes, and takes square roots at 2 and 4. With exclude
// missing a missing ego has no ties, and ties from or to missing values
// are not counted.
class DoubleCovariateCatFunction : public DoubleCovariateFunction
{
public:
    DoubleCovariateCatFunction(std::string firstName, std::string secondName,
        std::string networkName, double parameter, bool excludeMissing, bool allTies);

    // Binds the network and counts the category sizes; categories are 0 to
    // 20. std::logic_error "Network '" + name + "' expected." for a network
    // the state lacks, for a negative minimum or a maximum above 20 (first
    // attribute first, minima before maxima), and for an actor whose value
    // lies outside the categories.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using DoubleCovariateFunction::initialize;
    // Counts the ties of the ego's category of senders per receiver category.
    void preprocessEgo(int ego) override;
    double value(int alter) const override;

    int firstCovariateNumbers(int c) const
    {
        return lfirstSizes[c];
    }

    int secondCovariateNumbers(int c) const
    {
        return lsecondSizes[c];
    }

    int numberCovariateTies(int c) const
    {
        return ltieCounts[c];
    }

private:
    // The actor's category of the attribute, checked against the categories.
    int firstCategory(int i) const;
    int secondCategory(int i) const;
    void countTie(int sender, int receiver, int egoCategory);

    const Network* lpNetwork;
    std::string lnetworkName;
    bool lexcludeMissing;
    bool lallTies;
    int lsecondCategoryCount;
    std::vector<int> ltieCounts;
    std::vector<int> lfirstSizes;
    std::vector<int> lsecondSizes;
    bool lsquareRoot;
    bool ldivide;
};

} // namespace korva

#endif
