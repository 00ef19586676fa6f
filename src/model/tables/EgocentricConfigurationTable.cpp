#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

EgocentricConfigurationTable::EgocentricConfigurationTable(NetworkCache* pOwner) :
    ConfigurationTable(pOwner),
    lego(-1),
    lcalculated(false)
{
}

EgocentricConfigurationTable::~EgocentricConfigurationTable() = default;

} // namespace korva
