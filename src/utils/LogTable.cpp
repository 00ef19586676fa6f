#include "utils/LogTable.h"

#include <cmath>

namespace korva
{

namespace
{
const int TABLE_SIZE = 1000;
}

LogTable* LogTable::lpInstance = nullptr;

LogTable* LogTable::instance()
{
    if (!lpInstance)
    {
        lpInstance = new LogTable();
    }
    return lpInstance;
}

LogTable::LogTable() : llogValues(new double[TABLE_SIZE])
{
    llogValues[0] = 0.0;
    for (int i = 1; i < TABLE_SIZE; i++)
    {
        llogValues[i] = -1.0;
    }
}

LogTable::~LogTable()
{
    delete[] llogValues;
}

double LogTable::log(int i)
{
    // Arguments outside the table (negative ones included, which callers
    // never pass) are computed afresh rather than read out of range.
    if (i < 0 || i >= TABLE_SIZE)
    {
        return std::log(static_cast<double>(i));
    }
    if (llogValues[i] < 0)
    {
        llogValues[i] = std::log(static_cast<double>(i));
    }
    return llogValues[i];
}

} // namespace korva
