#ifndef KORVA_MODEL_TABLES_MIXEDEGOCENTRICCONFIGURATIONTABLE_H
#define KORVA_MODEL_TABLES_MIXEDEGOCENTRICCONFIGURATIONTABLE_H

#include "model/tables/MixedConfigurationTable.h"

namespace korva
{

// A mixed configuration table bound to one ego: computed at most once per
// binding, on the first read, whatever happens to the networks meanwhile.
class MixedEgocentricConfigurationTable : public MixedConfigurationTable
{
public:
    explicit MixedEgocentricConfigurationTable(TwoNetworkCache* pOwner);
    ~MixedEgocentricConfigurationTable() override;

    int get(int actor) override
    {
        if (!lcalculated)
        {
            calculate();
            lcalculated = true;
        }
        return entry(actor);
    }

    // Binds the table to the ego and marks it not calculated.
    void initialize(int ego)
    {
        lego = ego;
        lcalculated = false;
    }

    int ego() const
    {
        return lego;
    }

private:
    int lego;
    bool lcalculated;
};

} // namespace korva

#endif
