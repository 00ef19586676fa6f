/*
 * Tabulates the attribute's total and average over each actor's alters and answers similarity
 * questions from those tables. Tables for both directions are sized by initialize, but
 * preprocessEgo fills just the direction chosen at construction; the accessors of the other keep
 * returning 0 or false. Since refresh takes its number of actors from the table size, initialize
 * has to come first.
 */
#include "effects/generic/CovariateDistance2NetworkFunction.h"

#include <utility>

namespace korva
{

CovariateDistance2NetworkFunction::CovariateDistance2NetworkFunction(
    std::string networkName, std::string attributeName, bool excludeMissing, bool outgoing) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing),
    loutgoing(outgoing)
{
}

void CovariateDistance2NetworkFunction::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    CovariateNetworkAlterFunction::initialize(pData, pState, period, pCache);
    const Network* pNetwork = this->pNetwork();
    if (loutgoing && !pNetwork->isOneMode())
    {
        throwOneModeError();
    }
    // The out-tables have an entry per sender, n of them, and the in-tables one per receiver, m of
    // them; the two can differ in a network that is not one-mode.
    const int n = pNetwork->n();
    const int m = pNetwork->m();
    laverageAlterValues.assign(n, 0);
    ltotalAlterValues.assign(n, 0);
    lmissingDummies.assign(n, false);
    laverageInAlterValues.assign(m, 0);
    ltotalInAlterValues.assign(m, 0);
    lmissingInDummies.assign(m, false);
}

// Recomputes the whole table, not just the ego's entry, because value reads the entries of alters.
// Each call therefore walks the ties of all actors in that direction.
void CovariateDistance2NetworkFunction::preprocessEgo(int ego)
{
    CovariateNetworkAlterFunction::preprocessEgo(ego);
    if (loutgoing)
    {
        refresh(true, laverageAlterValues, ltotalAlterValues, lmissingDummies);
    }
    else
    {
        refresh(false, laverageInAlterValues, ltotalInAlterValues, lmissingInDummies);
    }
}

void CovariateDistance2NetworkFunction::refresh(bool outgoing,
    std::vector<double>& rAverages, std::vector<double>& rTotals,
    std::vector<bool>& rMissing) const
{
    const int actors = static_cast<int>(rAverages.size());
    for (int i = 0; i < actors; i++)
    {
        double total = 0;
        int count = 0;
        // Tells an actor without ties from one whose alters were all skipped: both end with a
        // count of 0 and the mean as average, but only the second is marked missing.
        bool any = false;
        for (IncidentTieIterator iter = ties(i, outgoing); iter.valid(); iter.next())
        {
            any = true;
            const int h = iter.actor();
            if (!skipped(lexcludeMissing, h))
            {
                total += covvalue(h);
                count++;
            }
        }
        rTotals[i] = total;
        // Skipped alters do not enter the divisor: values 2 and 4 beside a skipped one average 3.
        rAverages[i] = count > 0 ? total / count : covmean();
        rMissing[i] = any && count == 0;
    }
}

// Reads the out-alter averages, so it is meaningful only in the outgoing form.
double CovariateDistance2NetworkFunction::similarityAvAlt(int i, int j) const
{
    return attribute().similarity(laverageAlterValues[i], laverageAlterValues[j]);
}

// Total and degree describe the alter's ties, and egoIsAlter says whether the ego is among them.
// If so both shrink: total 12, degree 3 and an ego value of 6 compare 6 with 6 / 2 = 3.
double CovariateDistance2NetworkFunction::egoAverageSimilarity(int ego, double total,
    int degree, bool egoIsAlter) const
{
    const double x = covvalue(ego);
    if (egoIsAlter)
    {
        degree--;
        total -= x;
    }
    return attribute().similarity(x, degree <= 0 ? covmean() : total / degree);
}

double CovariateDistance2NetworkFunction::varOutAvSimilarity(int ego, int alter) const
{
    const Network* pNetwork = this->pNetwork();
    // For out-alters the ego is included when the alter sends it a tie, hence the alter comes
    // first in tieValue; the in-form swaps the two.
    return egoAverageSimilarity(ego, ltotalAlterValues[alter], pNetwork->outDegree(alter),
        pNetwork->tieValue(alter, ego) > 0);
}

double CovariateDistance2NetworkFunction::varInAvSimilarity(int ego, int alter) const
{
    const Network* pNetwork = this->pNetwork();
    return egoAverageSimilarity(ego, ltotalInAlterValues[alter], pNetwork->inDegree(alter),
        pNetwork->tieValue(ego, alter) > 0);
}

} // namespace korva
