#ifndef KORVA_MODEL_TABLES_EGOCENTRICCONFIGURATIONTABLE_H
#define KORVA_MODEL_TABLES_EGOCENTRICCONFIGURATIONTABLE_H

#include "model/tables/ConfigurationTable.h"

namespace korva
{

// A configuration table bound to one ego. It is computed at most once per
// binding, on the first read, and then served from memory whatever happens
// to the network until the ego is bound again.
class EgocentricConfigurationTable : public ConfigurationTable
{
public:
    explicit EgocentricConfigurationTable(NetworkCache* pOwner);
    ~EgocentricConfigurationTable() override;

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
