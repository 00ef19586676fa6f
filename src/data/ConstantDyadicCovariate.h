#ifndef KORVA_DATA_CONSTANTDYADICCOVARIATE_H
#define KORVA_DATA_CONSTANTDYADICCOVARIATE_H

#include <map>
#include <string>

#include "data/DyadicCovariate.h"
#include "data/DyadicCovariateValueIterator.h"
#include "data/SparseDyadicMatrix.h"

namespace korva
{

// A dyadic covariate with one value per pair for the whole study; only
// non-zero values are stored. i is a row actor, j a column actor.
class ConstantDyadicCovariate : public DyadicCovariate
{
public:
    ConstantDyadicCovariate(std::string name, const ActorSet* pFirstActorSet,
        const ActorSet* pSecondActorSet);
    virtual ~ConstantDyadicCovariate();

    ConstantDyadicCovariate(const ConstantDyadicCovariate&) = delete;
    ConstantDyadicCovariate& operator=(const ConstantDyadicCovariate&) = delete;

    double value(int i, int j) const
    {
        return lvalues.value(i, j);
    }

    // 0 erases the pair.
    void value(int i, int j, double x)
    {
        lvalues.value(i, j, x);
    }

    bool missing(int i, int j) const
    {
        return lvalues.missing(i, j);
    }

    void missing(int i, int j, bool flag)
    {
        lvalues.missing(i, j, flag);
    }

    // The stored values of row i (column j) without its missing partners.
    DyadicCovariateValueIterator rowValues(int i) const
    {
        return lvalues.rowValues(i);
    }

    DyadicCovariateValueIterator columnValues(int j) const
    {
        return lvalues.columnValues(j);
    }

    // Partner to value of row i, missing pairs included.
    const std::map<int, double>& rRowValues(int i) const
    {
        return lvalues.rRow(i);
    }

    // The missing partners of row i.
    const std::set<int>& rMissingRow(int i) const
    {
        return lvalues.rMissingRow(i);
    }

private:
    SparseDyadicMatrix lvalues;
};

} // namespace korva

#endif
