#include "model/tables/MixedEgocentricConfigurationTable.h"

namespace korva
{

MixedEgocentricConfigurationTable::MixedEgocentricConfigurationTable(TwoNetworkCache* pOwner) :
    MixedConfigurationTable(pOwner),
    lego(-1),
    lcalculated(false)
{
}

MixedEgocentricConfigurationTable::~MixedEgocentricConfigurationTable() = default;

} // namespace korva
