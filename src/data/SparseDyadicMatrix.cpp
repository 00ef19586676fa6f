/*
 * Keeps each stored pair twice, by row and by column, so every change here is made on both sides.
 */
#include "data/SparseDyadicMatrix.h"

#include <stdexcept>
#include <string>

#include "utils/Utils.h"

namespace korva
{

SparseDyadicMatrix::SparseDyadicMatrix(int n, int m) :
    lrows(n > 0 ? n : 0),
    lcolumns(m > 0 ? m : 0),
    lmissingRows(n > 0 ? n : 0),
    lmissingColumns(m > 0 ? m : 0)
{
}

double SparseDyadicMatrix::value(int i, int j) const
{
    checkRow(i);
    checkColumn(j);
    auto found = lrows[i].find(j);
    return found == lrows[i].end() ? 0.0 : found->second;
}

void SparseDyadicMatrix::value(int i, int j, double x)
{
    // Both actors are checked before the first write, so a bad index leaves the two mirrors
    // unchanged and in agreement.
    checkRow(i);
    checkColumn(j);
    if (x != 0)
    {
        lrows[i][j] = x;
        lcolumns[j][i] = x;
    }
    else
    {
        lrows[i].erase(j);
        lcolumns[j].erase(i);
    }
}

// Only the flag changes: a value stored for the pair stays and is still returned by value(), while
// rowValues() and columnValues() are given the flags to skip it.
void SparseDyadicMatrix::missing(int i, int j, bool flag)
{
    checkRow(i);
    checkColumn(j);
    if (flag)
    {
        lmissingRows[i].insert(j);
        lmissingColumns[j].insert(i);
    }
    else
    {
        lmissingRows[i].erase(j);
        lmissingColumns[j].erase(i);
    }
}

void SparseDyadicMatrix::throwOutOfRange(int actor, int size, const char* actorSet)
{
    throw std::out_of_range("The actor " + toString(actor) + " is not in the range [0," +
        toString(size) + ") of the " + actorSet + " actor set");
}

} // namespace korva
