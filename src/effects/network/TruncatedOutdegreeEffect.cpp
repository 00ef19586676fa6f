#include "effects/network/TruncatedOutdegreeEffect.h"

#include <climits>
#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

TruncatedOutdegreeEffect::TruncatedOutdegreeEffect(const EffectInfo* pEffectInfo, bool right,
    bool outIso, bool threshold) :
    NetworkEffect(pEffectInfo),
    lthresholdValue(1),
    lright(right),
    loutIso(outIso),
    lthreshold(threshold)
{
    if (!right && outIso)
    {
        throw std::invalid_argument(
            "Truncated/MoreThreshold OutdegreeEffect: outIso requires right");
    }
    if (right && threshold && outIso)
    {
        throw std::invalid_argument("Truncated/MoreThreshold OutdegreeEffect: "
                                    "outThreshold cannot go with outIso and right");
    }
    if (outIso)
    {
        // Isolation is the truncation at 1 (right without threshold, as
        // checked above); the parameter plays no part.
        return;
    }
    // The small offset lets a parameter stored as 2.995 mean 3. Compared as
    // a double (a NaN fails too): casting a huge value would overflow, and
    // any threshold beyond INT_MAX acts as INT_MAX on real degrees.
    double value = pEffectInfo->internalEffectParameter() + 0.01;
    if (!(value >= 1))
    {
        throw std::invalid_argument(
            "Truncated/More/Threshold OutdegreeEffect: Parameter value must be at least 1");
    }
    lthresholdValue = value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

double TruncatedOutdegreeEffect::calculateContribution(int alter) const
{
    return change(outTieExists(alter));
}

double TruncatedOutdegreeEffect::change(bool present) const
{
    const int degree = pNetwork()->outDegree(ego());
    if (lright)
    {
        if ((!present && degree >= lthresholdValue) || (present && degree > lthresholdValue))
        {
            return 0;
        }
        return loutIso ? -1 : 1;
    }
    // The out-degree without the tie decides whether the tie crosses c.
    const int without = present ? degree - 1 : degree;
    if (lthreshold)
    {
        return without == lthresholdValue ? 1 : 0;
    }
    return without >= lthresholdValue ? 1 : 0;
}

bool TruncatedOutdegreeEffect::alterTerm(AlterTerm& rTerm) const
{
    const double values[2][2] = {{change(false), change(true)}, {change(false), change(true)}};
    rTerm = AlterTerm::byTies(values);
    return true;
}

double TruncatedOutdegreeEffect::egoStatistic(int ego, const Network*)
{
    const int degree = pNetwork()->outDegree(ego);
    if (loutIso)
    {
        return degree <= 0 ? 1 : 0;
    }
    if (lright)
    {
        return degree < lthresholdValue ? degree : lthresholdValue;
    }
    if (degree <= lthresholdValue)
    {
        return 0;
    }
    return lthreshold ? 1 : degree - lthresholdValue;
}

} // namespace korva
