/*
 * Counts the ties sent by actors of the ego's first category, split by the second category of
 * their receivers. initialize finds the network, checks the range of the categories and counts the
 * actors in each; preprocessEgo then fills ltieCounts for one ego, and value looks up the entry
 * for the alter's category and may scale it. They must run in that order, and the counts belong to
 * the ego preprocessed last. Categories serve directly as vector indices, hence the range checks.
 */
#include "effects/generic/DoubleCovariateCatFunction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/State.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/TieIterator.h"

namespace korva
{

namespace
{

// Categories of the network's attributes are 0 to this.
const int LARGEST_CATEGORY = 20;

// Returns the category unchanged when it is a valid index of sizes, and throws with the actor's
// number otherwise: with four sizes, 0 to 3 pass and 4 throws.
int checkedCategory(int category, int i, const std::vector<int>& sizes, const char* which)
{
    if (category < 0 || category >= static_cast<int>(sizes.size()))
    {
        throw std::logic_error(std::string("sameXsameV: actor ") + std::to_string(i) +
            " has the category " + std::to_string(category) + " of the " + which +
            " covariate, outside 0 to " + std::to_string(static_cast<int>(sizes.size()) - 1));
    }
    return category;
}

} // namespace

// The parameter sets two switches: 1 gives the plain count, 2 its root, 3 the count divided by the
// category sizes, and 4 the root of that quotient.
DoubleCovariateCatFunction::DoubleCovariateCatFunction(std::string firstName,
    std::string secondName, std::string networkName, double parameter, bool excludeMissing,
    bool allTies) :
    DoubleCovariateFunction(std::move(firstName), std::move(secondName)),
    lpNetwork(nullptr),
    lnetworkName(std::move(networkName)),
    lexcludeMissing(excludeMissing),
    lallTies(allTies),
    lsecondCategoryCount(0),
    lsquareRoot(parameter == 2 || parameter == 4),
    ldivide(parameter >= 3)
{
}

void DoubleCovariateCatFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    DoubleCovariateFunction::initialize(pData, pState, period, pCache);
    // A null state ends in the exception below instead of being dereferenced.
    lpNetwork = pState ? pState->pNetwork(lnetworkName) : nullptr;
    if (!lpNetwork)
    {
        throw std::logic_error("Network '" + lnetworkName + "' expected.");
    }
    const int firstMaximum = roundToInt(firstCovariateMaximum());
    const int secondMaximum = roundToInt(secondCovariateMaximum());
    if (roundToInt(firstCovariateMinimum()) < 0)
    {
        throw std::logic_error("sameXsameV: minimum of first covariate is negative");
    }
    if (roundToInt(secondCovariateMinimum()) < 0)
    {
        throw std::logic_error("sameXsameV: minimum of second covariate is negative");
    }
    if (firstMaximum > LARGEST_CATEGORY)
    {
        throw std::logic_error("sameXsameV: first covariate has a maximum which is too large");
    }
    if (secondMaximum > LARGEST_CATEGORY)
    {
        throw std::logic_error("sameXsameV: second covariate has a maximum which is too large");
    }
    // One slot per category, 0 included: a maximum of 3 needs 4 slots.
    lsecondCategoryCount = secondMaximum + 1;
    ltieCounts.assign(lsecondCategoryCount, 0);
    lfirstSizes.assign(firstMaximum + 1, 0);
    lsecondSizes.assign(lsecondCategoryCount, 0);
    // The size vectors need their full length before these loops, because firstCategory and
    // secondCategory check against it. Actors with missing values are counted as well, even when
    // lexcludeMissing is set.
    for (int i = 0; i < firstCovariateN(); i++)
    {
        lfirstSizes[firstCategory(i)]++;
    }
    for (int i = 0; i < secondCovariateN(); i++)
    {
        lsecondSizes[secondCategory(i)]++;
    }
}

int DoubleCovariateCatFunction::firstCategory(int i) const
{
    return checkedCategory(firstCovariateIntValue(i), i, lfirstSizes, "first");
}

int DoubleCovariateCatFunction::secondCategory(int i) const
{
    return checkedCategory(secondCovariateIntValue(i), i, lsecondSizes, "second");
}

void DoubleCovariateCatFunction::countTie(int sender, int receiver, int egoCategory)
{
    if (firstCategory(sender) != egoCategory)
    {
        return;
    }
    if (lexcludeMissing && (firstMissing(sender) || secondMissing(receiver)))
    {
        return;
    }
    ltieCounts[secondCategory(receiver)]++;
}

void DoubleCovariateCatFunction::preprocessEgo(int ego)
{
    DoubleCovariateFunction::preprocessEgo(ego);
    // Cleared before the test for a missing ego, so that such an ego is left with zeros and not
    // with the counts of the one before.
    std::fill(ltieCounts.begin(), ltieCounts.end(), 0);
    if (lexcludeMissing && firstMissing(ego))
    {
        return;
    }
    const int egoCategory = firstCategory(ego);
    if (lallTies)
    {
        for (TieIterator iter = lpNetwork->ties(); iter.valid(); iter.next())
        {
            countTie(iter.ego(), iter.alter(), egoCategory);
        }
        return;
    }
    // Every sender of the network: senders beyond the attribute's actors
    // are refused by the attribute, as in the walk over all ties.
    for (int i = 0; i < lpNetwork->n(); i++)
    {
        for (IncidentTieIterator iter = lpNetwork->outTies(i); iter.valid(); iter.next())
        {
            countTie(i, iter.actor(), egoCategory);
        }
    }
}

double DoubleCovariateCatFunction::value(int alter) const
{
    const int egoCategory = firstCovariateIntValue(ego());
    const int alterCategory = secondCovariateIntValue(alter);
    // Category 0 gives 0 for ego and alter alike, although initialize accepts it and its ties are
    // counted.
    if (egoCategory <= 0 || alterCategory < 1)
    {
        return 0;
    }
    // secondCategory checks the range here, which also covers the bare index alterCategory in the
    // division below.
    double x = ltieCounts[secondCategory(alter)];
    if (ldivide)
    {
        // With 10 ties, 4 actors in the ego's category and 5 in the alter's, this gives 10 / 20 =
        // 0.5, and at parameter 4 the root, about 0.71.
        x /= lfirstSizes[firstCategory(ego())] * lsecondSizes[alterCategory];
    }
    return lsquareRoot ? std::sqrt(x) : x;
}

} // namespace korva
