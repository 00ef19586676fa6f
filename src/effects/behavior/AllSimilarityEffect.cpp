#include "effects/behavior/AllSimilarityEffect.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "model/EffectInfo.h"

namespace korva
{

namespace
{

int truncatedDistance(double parameter)
{
    // Compared as a double, so that a NaN fails too.
    if (!(parameter >= 0))
    {
        throw std::logic_error("Effect parameter for AllSimilarityEffect should be nonnegative.");
    }
    // Any distance beyond the range of int covers all real values alike.
    return parameter >= INT_MAX ? INT_MAX : static_cast<int>(parameter);
}

} // namespace

AllSimilarityEffect::AllSimilarityEffect(const EffectInfo* pEffectInfo, bool near) :
    BehaviorEffect(pEffectInfo),
    lnear(near),
    ldistance(truncatedDistance(pEffectInfo->internalEffectParameter()))
{
    if (lnear && ldistance == 0)
    {
        throw std::logic_error("Effect parameter for AllSimilarityEffect with near alters "
                               "should be at least 1.");
    }
}

double AllSimilarityEffect::calculateChangeContribution(int actor, int difference)
{
    // The step is seen as one from c0 to c0 + 1; wide integers keep c0 +- p
    // from overflowing.
    const long long p = ldistance;
    const long long c0 = difference < 0 ? value(actor) - 1LL : value(actor);
    const int count = n();
    int change = 0;
    for (int j = 0; j < count; j++)
    {
        if (j == actor)
        {
            continue;
        }
        const long long w = value(j);
        if (w > c0)
        {
            // The ego moves towards the alter.
            if (lnear ? w <= c0 + p : w > c0 + p)
            {
                change++;
            }
        }
        else if (lnear ? w > c0 - p : w <= c0 - p)
        {
            change--;
        }
    }
    return static_cast<double>(difference) * change;
}

double AllSimilarityEffect::egoStatistic(int ego, double* currentValues)
{
    const double p = ldistance;
    const int count = n();
    double sum = 0;
    for (int j = 0; j < count; j++)
    {
        if (j == ego)
        {
            continue;
        }
        const double distance = std::fabs(currentValues[j] - currentValues[ego]);
        if ((distance < p) == lnear)
        {
            sum += p - distance;
        }
    }
    return sum;
}

} // namespace korva
