#ifndef KORVA_MODEL_TABLES_BETWEENNESSTABLE_H
#define KORVA_MODEL_TABLES_BETWEENNESSTABLE_H

#include "model/tables/ConfigurationTable.h"

namespace korva
{

// Per actor h, the number of ordered pairs (i, j), i != j, with i -> h -> j
// and no tie i -> j. Independent of any ego; follows the network's
// modification count. One-mode networks only.
class BetweennessTable : public ConfigurationTable
{
public:
    // std::invalid_argument for a network that is not one-mode.
    explicit BetweennessTable(NetworkCache* pOwner);
    ~BetweennessTable() override;

    void calculate() override;
};

} // namespace korva

#endif
