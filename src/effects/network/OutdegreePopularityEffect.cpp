/*
 * Scores a tie by the alter's out-degree, in a form chosen by the constructor flags. The
 * constructor also settles the cut-off and the two parameter flags, and initialize loads the
 * centring value when it is wanted. calculateContribution holds the full rule, which
 * addContributions applies to many alters at once. tieStatistic reuses that rule for a positive
 * parameter and otherwise turns to start-of-period degrees.
 */
#include "effects/network/OutdegreePopularityEffect.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

OutdegreePopularityEffect::OutdegreePopularityEffect(const EffectInfo* pEffectInfo, bool root,
    bool centered, bool threshold, bool more) :
    NetworkEffect(pEffectInfo),
    lroot(root),
    lpSqrtTable(SqrtTable::instance()),
    lcentered(centered),
    lthreshold(threshold),
    lmore(more),
    lparameterIsZero(false),
    lparameterNotPositive(false),
    lcutoff(pEffectInfo->internalEffectParameter()),
    lcentering(0),
    lvariableName(pEffectInfo->variableName())
{
    if (lmore && lroot)
    {
        // The contribution compares square roots of degrees, so the cut-off
        // is the root of the rounded parameter.
        double rounded = std::round(lcutoff);
        // The test is on the rounded value: -0.4 rounds to zero and is accepted, -0.6 rounds to -1
        // and is refused.
        if (rounded < 0)
        {
            throw std::invalid_argument("The internal effect parameter of " +
                pEffectInfo->effectName() + " may not be negative");
        }
        // The table takes an int, so a parameter above INT_MAX goes to std::sqrt.
        lcutoff = rounded <= INT_MAX ? lpSqrtTable->sqrt(static_cast<int>(rounded))
                                     : std::sqrt(rounded);
    }
    // Compared as a double: casting a huge parameter to int would overflow.
    double k = std::round(lcutoff);
    // Rounding after the root was taken leaves both flags right: a parameter of 1 gives 1, one of
    // 2 gives 1.41 and so 1, and only 0 gives 0.
    lparameterIsZero = k == 0;
    lparameterNotPositive = k <= 0;
}

void OutdegreePopularityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (lcentered)
    {
        lcentering = pData->pNetworkData(lvariableName)->averageOutDegree();
    }
}

double OutdegreePopularityEffect::calculateContribution(int alter) const
{
    // The alter's out-degree does not depend on the tie ego -> alter.
    int degree = pNetwork()->outDegree(alter);
    double value = lroot ? lpSqrtTable->sqrt(degree) : degree;
    // Centring applies in this branch alone; the forms below measure from the cut-off.
    if (!lmore)
    {
        return value - lcentering;
    }
    // The small margin keeps a value equal to the cut-off from passing through rounding error.
    // With a cut-off of 3, degree 3 gives 0 and degree 5 gives 2, or 1 in the threshold form.
    if (value <= lcutoff + 1e-6)
    {
        return 0;
    }
    if (lthreshold && value - lcutoff > 1e-4)
    {
        return 1;
    }
    return value - lcutoff;
}

void OutdegreePopularityEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    if (lmore)
    {
        addOwnContributions(this, weight, pPermitted, pSums, stride);
        return;
    }
    // calculateContribution without a truncation, its branches hoisted.
    const Network* const pNetwork = this->pNetwork();
    const double centering = lcentering;
    if (lroot)
    {
        SqrtTable* const pTable = lpSqrtTable;
        addEach(weight, pPermitted, pSums, stride,
            [&](int j) { return pTable->sqrt(pNetwork->outDegree(j)) - centering; });
        return;
    }
    addEach(weight, pPermitted, pSums, stride,
        [&](int j) { return pNetwork->outDegree(j) - centering; });
}

double OutdegreePopularityEffect::tieStatistic(int alter)
{
    if (!lparameterNotPositive)
    {
        return calculateContribution(alter);
    }
    int startDegree = pData()->pNetwork(period())->outDegree(alter);
    if (lparameterIsZero)
    {
        return startDegree;
    }
    // A negative parameter adds both degrees: 2 at the start and 5 now give 7.
    return startDegree + pNetwork()->outDegree(alter);
}

} // namespace korva
