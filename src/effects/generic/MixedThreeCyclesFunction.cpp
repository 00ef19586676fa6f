/*
 * Adds up, for an alter, the partner counts that the first network's in-star table holds for the
 * alter's in-neighbours in the second network. The work is split by how often it changes:
 * initialize sets the centre, the table and the size of the count buffer, preprocessEgo computes
 * the divisor for one ego, and value only reads them. They have to run in that order.
 */
#include "effects/generic/MixedThreeCyclesFunction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "data/NetworkLongitudinalData.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/NetworkCache.h"
#include "utils/SqrtTable.h"

namespace korva
{

MixedThreeCyclesFunction::MixedThreeCyclesFunction(std::string firstNetworkName,
    std::string secondNetworkName, double parameter, bool average) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), std::move(secondNetworkName)),
    lroot(parameter == 2 || parameter == 4),
    lcentred(parameter >= 3),
    laverage(average),
    lcentre(0),
    lpInStarTable(nullptr),
    lpSqrtTable(SqrtTable::instance()),
    lcounts(),
    lnormalizer(1)
{
    // Averaging is thus never combined with a centre, so value divides an uncentred sum by an
    // uncentred total.
    if (laverage && lcentred)
    {
        throw std::logic_error("sharedTo_Av can only have parameters 1 or 2");
    }
}

void MixedThreeCyclesFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    // The data is required at every parameter, even where no centre is computed from it.
    const NetworkLongitudinalData* pNetworkData = requireNetworkData(pData, firstNetworkName());
    lcentre = 0;
    if (lcentred)
    {
        // With an average squared in-degree of 6, an average in-degree of 2 and m() of 5, this is
        // (6 - 2) / 4 = 1.
        const double expected =
            (pNetworkData->averageSquaredInDegree() - pNetworkData->averageInDegree()) /
            (pNetworkData->m() - 1);
        lcentre = lroot ? std::sqrt(expected) : expected;
    }
    if (pFirstNetwork()->n() != pSecondNetwork()->n())
    {
        throw std::logic_error("Two networks combined with different actor sets.");
    }
    lpInStarTable = pFirstNetworkCache()->pInStarTable();
    lcounts.assign(pFirstNetwork()->n(), 0);
}

void MixedThreeCyclesFunction::preprocessEgo(int ego)
{
    MixedNetworkAlterFunction::preprocessEgo(ego);
    lnormalizer = 1;
    if (!laverage)
    {
        return;
    }
    double sum = 0;
    if (lroot)
    {
        // The buffer is kept between egos, so the previous ego's counts must be cleared first.
        std::fill(lcounts.begin(), lcounts.end(), 0);
        // The root applies to each k's total, so counting has to finish before roots are taken: a
        // k sharing 4 partners adds 2, not 4.
        forEachSharedPartner([&](int k, int) { lcounts[k]++; });
        for (int count : lcounts)
        {
            sum += lpSqrtTable->sqrt(count);
        }
    }
    else
    {
        // Each visit is one partner shared with one k, so the number of visits is already the
        // total.
        forEachSharedPartner([&](int, int) { sum++; });
    }
    lnormalizer = sum;
}

double MixedThreeCyclesFunction::value(int alter) const
{
    const double sum = sumOverSecondInNeighbors(alter, [&](int k) {
        const int t = lpInStarTable->get(k);
        return (lroot ? lpSqrtTable->sqrt(t) : t) - lcentre;
    });
    if (laverage && lnormalizer > 0)
    {
        return sum / lnormalizer;
    }
    return sum;
}

} // namespace korva
