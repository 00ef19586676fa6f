#ifndef KORVA_EFFECTS_GENERIC_SAMECOVARIATEINTIESFUNCTION_H
#define KORVA_EFFECTS_GENERIC_SAMECOVARIATEINTIESFUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The number of in-ties of the alter from actors whose attribute equals the
// ego's (same; with count ego the ego counts among them whether or not it
// sends the tie) or does not (not same: 1e-6 apart or more); with exclude
// missing 0 for a missing ego, and missing senders left out. The parameter
// takes square roots at 2 and 4 and, above 2, divides by the number of
// actors of the ego's category (same) or of the other categories.
class SameCovariateInTiesFunction : public CovariateNetworkAlterFunction
{
public:
    SameCovariateInTiesFunction(std::string networkName, std::string attributeName, bool same,
        bool countEgo, int parameter, bool excludeMissing);

    // With division, the category sizes are counted anew; the categories
    // are the rounded values, 0 to 19. std::logic_error for a negative
    // minimum, a maximum of 20 or more, or an actor outside the categories.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using CovariateNetworkAlterFunction::initialize;
    void preprocessEgo(int ego) override;
    double value(int alter) const override;

private:
    int categorySize(int actor) const;

    bool lexcludeMissing;
    bool lsame;
    bool lcountEgo;
    bool lsquareRoot;
    bool lnormalize;
    std::vector<int> lcategoryCounts;
    double legoValue;
    int legoCategorySize;
};

} // namespace korva

#endif
