#ifndef KORVA_MODEL_TABLES_EGOCENTRICCONFIGURATIONTABLE_H
#define KORVA_MODEL_TABLES_EGOCENTRICCONFIGURATIONTABLE_H

#include "model/tables/ConfigurationTable.h"
#include "model/tables/EgocentricTable.h"

namespace korva
{

// A configuration table bound to one ego. It is computed at most once per
// binding, on the first read, and then served from memory whatever happens
// to the network until the ego is bound again.
class EgocentricConfigurationTable : public EgocentricTable<ConfigurationTable>
{
public:
    explicit EgocentricConfigurationTable(NetworkCache* pOwner);
    ~EgocentricConfigurationTable() override;
};

} // namespace korva

#endif
