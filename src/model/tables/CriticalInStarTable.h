#ifndef KORVA_MODEL_TABLES_CRITICALINSTARTABLE_H
#define KORVA_MODEL_TABLES_CRITICALINSTARTABLE_H

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

// For each out-neighbour h of the ego: when no two-path ego -> k -> h
// exists, every in-neighbour of h is counted once (the ego among them); when
// exactly one exists, only its middle actor is counted. The entry of k is
// the number of such h for which k was counted, that is, the out-neighbours
// h with k -> h that no two-path from the ego reaches through an actor other
// than k. Reads the owner's (out, out) two-path table and out-tie values,
// so the owner must be bound to the same ego; one-mode networks only.
class CriticalInStarTable : public EgocentricConfigurationTable
{
public:
    // std::invalid_argument for a network that is not one-mode.
    explicit CriticalInStarTable(NetworkCache* pOwner);
    ~CriticalInStarTable() override;

    void calculate() override;
};

} // namespace korva

#endif
