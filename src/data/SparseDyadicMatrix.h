#ifndef KORVA_DATA_SPARSEDYADICMATRIX_H
#define KORVA_DATA_SPARSEDYADICMATRIX_H

#include <map>
#include <set>
#include <vector>

#include "data/DyadicCovariateValueIterator.h"

namespace korva
{

// The storage of one matrix of a dyadic covariate: the non-zero values in a
// map per row and, mirrored, in a map per column, and the missing pairs in a
// set per row and, mirrored, per column, so that partners can be walked in
// ascending order in either direction. Every access checks its actors.
class SparseDyadicMatrix
{
public:
    // n rows, m columns; a negative size counts as 0.
    SparseDyadicMatrix(int n, int m);

    int n() const
    {
        return static_cast<int>(lrows.size());
    }

    int m() const
    {
        return static_cast<int>(lcolumns.size());
    }

    // 0 when no value is stored.
    double value(int i, int j) const;
    // 0 erases the pair; anything else (a NaN too) is stored in both maps.
    void value(int i, int j, double x);

    bool missing(int i, int j) const
    {
        checkRow(i);
        checkColumn(j);
        return lmissingRows[i].count(j) > 0;
    }

    void missing(int i, int j, bool flag);

    const std::map<int, double>& rRow(int i) const
    {
        checkRow(i);
        return lrows[i];
    }

    const std::map<int, double>& rColumn(int j) const
    {
        checkColumn(j);
        return lcolumns[j];
    }

    const std::set<int>& rMissingRow(int i) const
    {
        checkRow(i);
        return lmissingRows[i];
    }

    const std::set<int>& rMissingColumn(int j) const
    {
        checkColumn(j);
        return lmissingColumns[j];
    }

    // The stored values of row i (column j) without the missing partners.
    DyadicCovariateValueIterator rowValues(int i) const
    {
        checkRow(i);
        return DyadicCovariateValueIterator(lrows[i], lmissingRows[i]);
    }

    DyadicCovariateValueIterator columnValues(int j) const
    {
        checkColumn(j);
        return DyadicCovariateValueIterator(lcolumns[j], lmissingColumns[j]);
    }

private:
    void checkRow(int i) const
    {
        if (i < 0 || i >= n())
        {
            throwOutOfRange(i, n(), "first");
        }
    }

    void checkColumn(int j) const
    {
        if (j < 0 || j >= m())
        {
            throwOutOfRange(j, m(), "second");
        }
    }

    [[noreturn]] static void throwOutOfRange(int actor, int size, const char* actorSet);

    std::vector<std::map<int, double>> lrows;
    std::vector<std::map<int, double>> lcolumns;
    std::vector<std::set<int>> lmissingRows;
    std::vector<std::set<int>> lmissingColumns;
};

} // namespace korva

#endif
