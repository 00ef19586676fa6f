/*
 * Sums the out-neighbours' values, each times a weight picked by the short name, and applies the
 * threshold to the sum once at the end.
 */
#include "effects/rate/InfectEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

InfectEffect::InfectEffect(const EffectInfo* pEffectInfo) :
    DiffusionRateEffect(pEffectInfo)
{
}

double InfectEffect::proximityValue(const Network* pNetwork, int i) const
{
    if (pNetwork->outDegree(i) <= 0)
    {
        return applyThreshold(0, 0);
    }
    const std::string& name = shortName();
    double sum = 0;
    int count = 0;
    for (IncidentTieIterator iter = pNetwork->outTies(i); iter.valid(); iter.next())
    {
        const int j = iter.actor();
        const int z = value(j);
        double weight = 1;
        if (name == "infectIn")
        {
            weight = pNetwork->inDegree(j);
        }
        else if (name == "infectDeg" || name == "infectOut")
        {
            weight = pNetwork->outDegree(j);
        }
        else if (name == "infectCovar")
        {
            weight = covariateValue(j);
        }
        sum += z * weight;
        // The count ignores the weight. Under "infectIn", alters with values 1 and 0 and
        // in-degrees 3 and 5 give a sum of 3 and a count of 1.
        if (z > 0)
        {
            count++;
        }
    }
    return applyThreshold(sum, count);
}

} // namespace korva
