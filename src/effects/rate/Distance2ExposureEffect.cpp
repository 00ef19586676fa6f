/*
 * Walks two steps from the actor, along its out-ties and back along the in-ties of each alter, and
 * passes the summed values and the number of positive ones through the threshold.
 */
#include "effects/rate/Distance2ExposureEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

Distance2ExposureEffect::Distance2ExposureEffect(const EffectInfo* pEffectInfo) :
    DiffusionRateEffect(pEffectInfo)
{
}

double Distance2ExposureEffect::proximityValue(const Network* pNetwork, int i) const
{
    const int degree = pNetwork->outDegree(i);
    if (degree <= 0)
    {
        return applyThreshold(0, 0);
    }
    const std::string& name = shortName();
    double sum = 0;
    int count = 0;
    for (IncidentTieIterator alters = pNetwork->outTies(i); alters.valid(); alters.next())
    {
        const int j = alters.actor();
        // An actor reached through several alters counts for each of them.
        double alterSum = 0;
        for (IncidentTieIterator iter = pNetwork->inTies(j); iter.valid(); iter.next())
        {
            const int h = iter.actor();
            // The actor itself sends a tie to j, so it turns up among j's in-neighbours and must
            // be left out.
            if (h != i)
            {
                alterSum += value(h);
                if (value(h) > 0)
                {
                    count++;
                }
            }
        }
        const int inDegree = pNetwork->inDegree(j);
        // The divisor leaves out the actor's own tie: in-degree 4 and a sum of 2 give 2/3. At
        // in-degree 1 the sum is already 0 and the division would be by zero.
        if (name == "totAInExposureDist2" && inDegree > 1)
        {
            alterSum /= inDegree - 1;
        }
        else if (name == "anyInExposureDist2" && alterSum > 1)
        {
            alterSum = 1;
        }
        sum += alterSum;
    }
    const double exposure = applyThreshold(sum, count);
    return name == "avTinExposureDist2" ? exposure / degree : exposure;
}

} // namespace korva
