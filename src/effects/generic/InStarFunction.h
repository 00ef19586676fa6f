#ifndef KORVA_EFFECTS_GENERIC_INSTARFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INSTARFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

class EgocentricConfigurationTable;
class SqrtTable;

// The number of actors h with ego -> h and alter -> h: its square root when
// root, else 1 or 0 for whether there is one when truncated, else the count.
class InStarFunction : public NetworkAlterFunction, private IntAlterFunction
{
public:
    InStarFunction(std::string name, bool root, bool truncated);
    InStarFunction(std::string name, bool root, bool truncated, bool useSecondState);

    // Both forms take the table of the network they bind.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void initialize(const Data* pData, State* pState, State* pOtherState, int period,
        Cache* pCache) override;
    double value(int alter) const override;
    // std::logic_error in the square-root form.
    int intValue(int alter) override;

private:
    int count(int alter) const;

    EgocentricConfigurationTable* lpTable;
    bool ltruncated;
    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
