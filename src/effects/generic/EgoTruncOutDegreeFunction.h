#ifndef KORVA_EFFECTS_GENERIC_EGOTRUNCOUTDEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_EGOTRUNCOUTDEGREEFUNCTION_H

#include <string>

#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

class SqrtTable;

// How far the ego's out-degree d exceeds a threshold t, for every alter: 0
// when d <= t; else 1 with the indicator flag, else sqrt(d) - sqrt(t) when
// root, else d - t.
class EgoTruncOutDegreeFunction : public NetworkAlterFunction
{
public:
    // std::invalid_argument for a negative threshold in the square-root form,
    // which has no square root.
    EgoTruncOutDegreeFunction(std::string name, bool root, bool indicator, int threshold);

    double value(int alter) const override;

private:
    bool lroot;
    bool lindicator;
    SqrtTable* lpSqrtTable;
    double ltransformedThreshold;
    int lthreshold;
};

} // namespace korva

#endif
