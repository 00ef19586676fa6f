#ifndef KORVA_EFFECTS_GENERIC_INDIRECTTIESFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INDIRECTTIESFUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

class SqrtTable;

// The number of actors other than the ego reached in two steps, for every
// alter: a first step along the ego's in-ties (firstIn) or out-ties, a
// second along the in-ties (secondIn) or out-ties of each actor reached. In
// a one-mode network the ego's own first-step neighbours are not counted.
// The square root of the count for a parameter of 2 or more.
class IndirectTiesFunction : public NetworkAlterFunction
{
public:
    IndirectTiesFunction(std::string name, double parameter, bool firstIn, bool secondIn);

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using NetworkAlterFunction::initialize;
    // Counts once per ego.
    void preprocessEgo(int ego) override;
    double value(int alter) const override;

private:
    bool lroot;
    bool lfirstIn;
    bool lsecondIn;
    SqrtTable* lpSqrtTable;
    // Per actor, whether it was reached; all clear between egos.
    std::vector<unsigned char> lmarks;
    int lcount;
};

} // namespace korva

#endif
