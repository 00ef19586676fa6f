#ifndef KORVA_MODEL_TABLES_MIXEDTWOPATHTABLE_H
#define KORVA_MODEL_TABLES_MIXEDTWOPATHTABLE_H

#include "model/tables/MixedEgocentricConfigurationTable.h"
#include "model/tables/TwoStepTable.h"

namespace korva
{

// Per actor j, the number of actors h that the ego reaches by the first
// step in the first network and that reach j by the second step in the
// second network.
//
// First step: out-ties, in-ties, or, for both the reciprocated and the
// either-direction value, the reciprocated ties of the first network.
// Second step: out-ties, in-ties, reciprocated ties, or ties in either
// direction (each neighbour once). Any other direction value counts
// nothing. Every stored tie counts once whatever its value.
class MixedTwoPathTable : public TwoStepTable<MixedEgocentricConfigurationTable>
{
public:
    MixedTwoPathTable(TwoNetworkCache* pOwner, Direction firstDirection,
        Direction secondDirection);
    ~MixedTwoPathTable() override;

    void calculate() override;

private:
    template<class Iterator>
    void performFirstStep(Iterator iter);
};

} // namespace korva

#endif
