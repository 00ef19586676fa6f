#ifndef KORVA_MODEL_TABLES_TWOPATHTABLE_H
#define KORVA_MODEL_TABLES_TWOPATHTABLE_H

#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/TwoStepTable.h"
#include "network/SortedTieMap.h"

namespace korva
{

// Per actor j, the number of actors h that the ego reaches by a step in the
// first direction and that reach j by a step in the second. Out- and in-ties
// are followed as such; any other direction follows reciprocated ties.
// Every stored tie counts once whatever its value, and nothing is excluded
// (ego -> h -> ego counts for the ego's own entry).
class TwoPathTable : public TwoStepTable<EgocentricConfigurationTable>
{
public:
    // On a network that is not one-mode the second step must run along
    // in-ties, so that every actor reached is a sender of the network;
    // otherwise std::invalid_argument.
    TwoPathTable(NetworkCache* pOwner, Direction firstDirection, Direction secondDirection);
    ~TwoPathTable() override;

    void calculate() override;

private:
    template<class Iterator>
    void performFirstStep(Iterator iter);
    // Counts a path to each actor that h reaches by the second step.
    void performSecondStep(int h);
    void countPartners(const SortedTieMap& rTies);
};

} // namespace korva

#endif
