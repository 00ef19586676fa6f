/*
 * Prepares, once per ego, the degree roots and the sum over its ties that outDegreeEgoContribution
 * then reuses for one alter after another; the values go stale as soon as the ego or a degree
 * changes.
 */
#include "effects/network/DegreeAssortativityTerms.h"

#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

// The root form needs a parameter of exactly 2; a 3 gives the plain product.
DegreeAssortativityTerms::DegreeAssortativityTerms(const EffectInfo* pEffectInfo) :
    lroot(pEffectInfo->internalEffectParameter() == 2.0),
    lsum(0),
    ldegree(0),
    lsqrtDegree(0),
    lsqrtDegreePlus(0),
    lsqrtDegreeMinus(0),
    lpSqrtTable(SqrtTable::instance())
{
}

void DegreeAssortativityTerms::preprocessOutDegreeEgo(const Network* pNetwork, int ego,
    bool alterInDegree)
{
    ldegree = pNetwork->outDegree(ego);
    if (lroot)
    {
        lsqrtDegree = lpSqrtTable->sqrt(ldegree);
        lsqrtDegreePlus = lpSqrtTable->sqrt(ldegree + 1);
        // An ego without ties has none to withdraw, so the value left from an earlier ego is not
        // read.
        if (ldegree > 0)
        {
            lsqrtDegreeMinus = lpSqrtTable->sqrt(ldegree - 1);
        }
    }
    lsum = 0;
    for (IncidentTieIterator iter = pNetwork->outTies(ego); iter.valid(); iter.next())
    {
        const int degree = alterInDegree ? pNetwork->inDegree(iter.actor()) :
            pNetwork->outDegree(iter.actor());
        // Alters of degrees 4 and 9 add up to 5 in the root form and to 13 otherwise.
        lsum += lroot ? lpSqrtTable->sqrt(degree) : degree;
    }
}

} // namespace korva
