/*
 * Passes the pair's owner to the ego-binding template, which starts uncalculated with ego -1.
 */
#include "model/tables/MixedEgocentricConfigurationTable.h"

namespace korva
{

MixedEgocentricConfigurationTable::MixedEgocentricConfigurationTable(TwoNetworkCache* pOwner) :
    EgocentricTable(pOwner)
{
}

MixedEgocentricConfigurationTable::~MixedEgocentricConfigurationTable() = default;

} // namespace korva
