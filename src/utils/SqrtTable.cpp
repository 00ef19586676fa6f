#include "utils/SqrtTable.h"

#include <cmath>

namespace korva
{

SqrtTable* SqrtTable::lpInstance = nullptr;

SqrtTable* SqrtTable::instance()
{
    if (!lpInstance)
    {
        lpInstance = new SqrtTable();
    }
    return lpInstance;
}

SqrtTable::SqrtTable() : lsqrtValues(new double[TABLE_SIZE])
{
    for (int i = 0; i < TABLE_SIZE; i++)
    {
        lsqrtValues[i] = -1.0;
    }
}

SqrtTable::~SqrtTable()
{
    delete[] lsqrtValues;
}

double SqrtTable::compute(int i)
{
    // Arguments outside the table (negative ones included, which callers
    // never pass) are computed afresh rather than read out of range.
    if (i < 0 || i >= TABLE_SIZE)
    {
        return std::sqrt(static_cast<double>(i));
    }
    if (lsqrtValues[i] < 0)
    {
        lsqrtValues[i] = std::sqrt(static_cast<double>(i));
    }
    return lsqrtValues[i];
}

} // namespace korva
