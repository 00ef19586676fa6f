#ifndef KORVA_MODEL_TABLES_MIXEDEGOCENTRICCONFIGURATIONTABLE_H
#define KORVA_MODEL_TABLES_MIXEDEGOCENTRICCONFIGURATIONTABLE_H

#include "model/tables/EgocentricTable.h"
#include "model/tables/MixedConfigurationTable.h"

namespace korva
{

// A mixed configuration table bound to one ego: computed at most once per
// binding, on the first read, whatever happens to the networks meanwhile.
class MixedEgocentricConfigurationTable : public EgocentricTable<MixedConfigurationTable>
{
public:
    explicit MixedEgocentricConfigurationTable(TwoNetworkCache* pOwner);
    ~MixedEgocentricConfigurationTable() override;
};

} // namespace korva

#endif
