/*
 * Sums, over the alter's in-neighbours k in the second network, the weighted out-neighbours h that
 * ego and k share in the first. The parameter picks the covariate weights and whether each k's
 * total is rooted. When averaging, preprocessEgo must run before value, because it computes the
 * divisor that all alters of that ego share.
 */
#include "effects/generic/MixedDyadicCovThreeCyclesFunction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace korva
{

// Parameters 1, 2 and 3 weight by ego, by partner and by both; 4, 5 and 6 do the same with a root.
// With other values each shared h weighs 1.
MixedDyadicCovThreeCyclesFunction::MixedDyadicCovThreeCyclesFunction(
    std::string firstNetworkName, std::string secondNetworkName,
    std::string dyadicCovariateName, double parameter, bool average) :
    DyadicCovariateMixedNetworkAlterFunction(std::move(firstNetworkName),
        std::move(secondNetworkName), std::move(dyadicCovariateName)),
    lroot(parameter >= 4 && parameter <= 6),
    lweightByEgo(parameter == 1 || parameter == 3 || parameter == 4 || parameter == 6),
    laverage(average),
    lweightByPartner(parameter == 2 || parameter == 3 || parameter == 5 || parameter == 6),
    lweightSums(),
    lnormalizer(1)
{
}

void MixedDyadicCovThreeCyclesFunction::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    DyadicCovariateMixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    if (firstNet_n() != secondNet_n())
    {
        throw std::logic_error("Two networks combined with different actor sets.");
    }
    // Covariate rows are read by ego and k and columns by h, so its dimensions must equal the
    // first network's senders and receivers.
    if (firstNet_n() != dyCov_n())
    {
        throw std::logic_error(
            "Networks combined with dyadic covariate of incorrect first dimension.");
    }
    if (firstNet_m() != dyCov_m())
    {
        throw std::logic_error(
            "Networks combined with dyadic covariate of incorrect second dimension.");
    }
    lweightSums.assign(firstNet_n(), 0);
}

// With both weights on, covariate values of 2 for the ego and 3 for k give 6.
double MixedDyadicCovThreeCyclesFunction::weight(int k, int h) const
{
    double g = 1;
    if (lweightByEgo)
    {
        g *= dyadicValue(ego(), h);
    }
    if (lweightByPartner)
    {
        g *= dyadicValue(k, h);
    }
    return g;
}

void MixedDyadicCovThreeCyclesFunction::preprocessEgo(int ego)
{
    DyadicCovariateMixedNetworkAlterFunction::preprocessEgo(ego);
    lnormalizer = 1;
    if (!laverage)
    {
        return;
    }
    double sum = 0;
    if (lroot)
    {
        // The root applies to a partner's total, so terms are gathered per k first: weights 1 and
        // 3 for one k give 2, not 1 plus the root of 3.
        std::fill(lweightSums.begin(), lweightSums.end(), 0.0);
        forEachSharedPartner([&](int k, int h) { lweightSums[k] += weight(k, h); });
        for (double weightSum : lweightSums)
        {
            sum += std::sqrt(weightSum);
        }
    }
    else
    {
        forEachSharedPartner([&](int k, int h) { sum += weight(k, h); });
    }
    lnormalizer = sum;
}

double MixedDyadicCovThreeCyclesFunction::value(int alter) const
{
    const int ego = this->ego();
    const double sum = sumOverSecondInNeighbors(alter, [&](int k) {
        double e = 0;
        for (CommonNeighborIterator iter = firstNetworkInStars(ego, k); iter.valid(); iter.next())
        {
            e += weight(k, iter.actor());
        }
        return lroot ? std::sqrt(e) : e;
    });
    // Negative normalizers divide too.
    if (laverage && lnormalizer != 0)
    {
        return sum / lnormalizer;
    }
    // Also reached when averaging with a normalizer of 0, which leaves the sum undivided.
    return sum;
}

} // namespace korva
