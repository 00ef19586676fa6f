/*
 * Counts the alter's in-ties from senders that match, or do not match, the ego's attribute, then
 * optionally divides and takes a root. Initialize counts the actors in each category when division
 * is on, preprocessEgo stores the ego's value and category size, and value uses both for each
 * alter. The calls must therefore come in that order.
 */
#include "effects/generic/SameCovariateInTiesFunction.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace korva
{

// Parameter 2 gives the root of the count, 3 the divided count and 4 the root of the divided
// count.
SameCovariateInTiesFunction::SameCovariateInTiesFunction(std::string networkName,
    std::string attributeName, bool same, bool countEgo, int parameter, bool excludeMissing) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing),
    lsame(same),
    lcountEgo(countEgo),
    lsquareRoot(parameter == 2 || parameter == 4),
    lnormalize(parameter > 2),
    legoValue(0.0),
    legoCategorySize(1)
{
}

void SameCovariateInTiesFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    CovariateNetworkAlterFunction::initialize(pData, pState, period, pCache);
    if (!lnormalize)
    {
        return;
    }
    const int minimum = roundToInt(covariateMinimum());
    const int maximum = roundToInt(covariateMaximum());
    if (minimum < 0)
    {
        throw std::logic_error("sameXInPop: minimum of covariate is negative");
    }
    if (maximum >= 20)
    {
        throw std::logic_error("sameXInPop: covariate has a maximum which is too large");
    }
    // The category is the index, so a maximum of 4 needs five entries, 0 to 4.
    lcategoryCounts.assign(maximum + 1, 0);
    const int n = covariateN();
    for (int i = 0; i < n; i++)
    {
        const int c = covIntValue(i);
        // A behaviour variable that shares the name of a covariate gives
        // the categories but not the range.
        if (c < 0 || c > maximum)
        {
            // With the counts emptied, categorySize throws for every actor instead of working from
            // a partial count.
            lcategoryCounts.clear();
            throw std::logic_error("sameXInPop: actor " + std::to_string(i) +
                " has the category " + std::to_string(c) + " outside 0 to " +
                std::to_string(maximum));
        }
        lcategoryCounts[c]++;
    }
}

int SameCovariateInTiesFunction::categorySize(int actor) const
{
    const int c = covIntValue(actor);
    // Checked again before indexing, because the actor's value is read afresh here.
    if (c < 0 || c >= static_cast<int>(lcategoryCounts.size()))
    {
        throw std::logic_error("sameXInPop: actor " + std::to_string(actor) +
            " has the category " + std::to_string(c) + " outside 0 to " +
            std::to_string(static_cast<int>(lcategoryCounts.size()) - 1));
    }
    return lcategoryCounts[c];
}

void SameCovariateInTiesFunction::preprocessEgo(int ego)
{
    CovariateNetworkAlterFunction::preprocessEgo(ego);
    legoValue = covvalue(ego);
    if (lnormalize)
    {
        legoCategorySize = categorySize(ego);
    }
}

double SameCovariateInTiesFunction::value(int alter) const
{
    if (skipped(lexcludeMissing, ego()))
    {
        return 0;
    }
    int count = 0;
    for (IncidentTieIterator iter = ties(alter, false); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        // One comparison serves both forms: equal senders pass when lsame is true, unequal ones
        // when it is false.
        if (!skipped(lexcludeMissing, h) && equalValues(covvalue(h), legoValue) == lsame)
        {
            count++;
        }
    }
    // An ego that sends the tie was counted in the loop, so it is added only when the tie is
    // absent. Three other matching senders give 4 either way.
    if (lsame && lcountEgo && !outTieExists(alter))
    {
        count++;
    }
    double x = count;
    if (lnormalize)
    {
        if (lsame)
        {
            x /= legoCategorySize;
        }
        else
        {
            // With 10 actors, 4 of them in the ego's category, 3 differing senders give 3 / 6 =
            // 0.5. Where no actor lies outside the category the result is 0, not a division by 0.
            const int others = covariateN() - legoCategorySize;
            x = others <= 0 ? 0 : x / others;
        }
    }
    return lsquareRoot ? std::sqrt(x) : x;
}

} // namespace korva
