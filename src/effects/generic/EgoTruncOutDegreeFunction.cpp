/*
 * Measures the ego's out-degree against a threshold fixed at construction, where its square root
 * is taken once if needed.
 */
#include "effects/generic/EgoTruncOutDegreeFunction.h"

#include <stdexcept>
#include <utility>

#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

EgoTruncOutDegreeFunction::EgoTruncOutDegreeFunction(std::string name, bool root,
    bool indicator, int threshold) :
    NetworkAlterFunction(std::move(name)),
    lroot(root),
    lindicator(indicator),
    lpSqrtTable(SqrtTable::instance()),
    ltransformedThreshold(threshold),
    lthreshold(threshold)
{
    // The indicator form compares plain degrees and needs no root, so it accepts a negative
    // threshold even with root set.
    if (root && !indicator)
    {
        if (threshold < 0)
        {
            throw std::invalid_argument(
                "The square root of a threshold below 0 (internal effect parameter " +
                std::to_string(threshold) + ") is not defined");
        }
        ltransformedThreshold = lpSqrtTable->sqrt(threshold);
    }
}

double EgoTruncOutDegreeFunction::value(int) const
{
    const int degree = pNetwork()->outDegree(ego());
    if (degree <= lthreshold)
    {
        return 0;
    }
    if (lindicator)
    {
        return 1;
    }
    // With degree 9 and threshold 4 the root form gives 3 - 2 = 1 and the plain form 5.
    return (lroot ? lpSqrtTable->sqrt(degree) : degree) - ltransformedThreshold;
}

} // namespace korva
