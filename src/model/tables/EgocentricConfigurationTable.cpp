/*
 * Forwards the owner to the ego-binding template, which starts uncalculated with ego -1.
 */
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

EgocentricConfigurationTable::EgocentricConfigurationTable(NetworkCache* pOwner) :
    EgocentricTable(pOwner)
{
}

EgocentricConfigurationTable::~EgocentricConfigurationTable() = default;

} // namespace korva
