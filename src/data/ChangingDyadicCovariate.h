#ifndef KORVA_DATA_CHANGINGDYADICCOVARIATE_H
#define KORVA_DATA_CHANGINGDYADICCOVARIATE_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DyadicCovariate.h"
#include "data/DyadicCovariateValueIterator.h"
#include "data/SparseDyadicMatrix.h"

namespace korva
{

// A dyadic covariate with one sparse matrix per observation slot; readers
// pass the period as the slot. Slots that nothing fills stay empty.
// i is a row actor, j a column actor.
class ChangingDyadicCovariate : public DyadicCovariate
{
public:
    // The group passes its observation count; a negative count gives no slots.
    ChangingDyadicCovariate(std::string name, const ActorSet* pFirstActorSet,
        const ActorSet* pSecondActorSet, int slotCount);
    virtual ~ChangingDyadicCovariate();

    ChangingDyadicCovariate(const ChangingDyadicCovariate&) = delete;
    ChangingDyadicCovariate& operator=(const ChangingDyadicCovariate&) = delete;

    int slotCount() const
    {
        return static_cast<int>(lslots.size());
    }

    double value(int i, int j, int slot) const
    {
        return rSlot(slot).value(i, j);
    }

    // 0 erases the pair.
    void value(int i, int j, int slot, double x)
    {
        rSlot(slot).value(i, j, x);
    }

    bool missing(int i, int j, int slot) const
    {
        return rSlot(slot).missing(i, j);
    }

    void missing(int i, int j, int slot, bool flag)
    {
        rSlot(slot).missing(i, j, flag);
    }

    // The stored values of row i (column j) in the slot; the missing partners
    // are passed over only when excludeMissing is true.
    DyadicCovariateValueIterator rowValues(int i, int slot, bool excludeMissing) const
    {
        const SparseDyadicMatrix& rMatrix = rSlot(slot);
        return excludeMissing ? rMatrix.rowValues(i) :
            DyadicCovariateValueIterator(rMatrix.rRow(i), lemptySet);
    }

    DyadicCovariateValueIterator columnValues(int j, int slot, bool excludeMissing) const
    {
        const SparseDyadicMatrix& rMatrix = rSlot(slot);
        return excludeMissing ? rMatrix.columnValues(j) :
            DyadicCovariateValueIterator(rMatrix.rColumn(j), lemptySet);
    }

    // Partner to value of row i in the slot, missing pairs included.
    const std::map<int, double>& rRowValues(int i, int slot) const
    {
        return rSlot(slot).rRow(i);
    }

private:
    const SparseDyadicMatrix& rSlot(int slot) const
    {
        checkSlot(slot);
        return lslots[slot];
    }

    SparseDyadicMatrix& rSlot(int slot)
    {
        checkSlot(slot);
        return lslots[slot];
    }

    void checkSlot(int slot) const
    {
        if (slot < 0 || slot >= slotCount())
        {
            throwSlotOutOfRange(slot);
        }
    }

    [[noreturn]] void throwSlotOutOfRange(int slot) const;

    std::vector<SparseDyadicMatrix> lslots;
    // Stands in for the missing partners when nothing is to be skipped.
    std::set<int> lemptySet;
};

} // namespace korva

#endif
