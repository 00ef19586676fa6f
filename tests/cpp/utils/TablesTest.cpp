#include <gtest/gtest.h>

#include <cmath>

#include "utils/LogTable.h"
#include "utils/SqrtTable.h"

using korva::LogTable;
using korva::SqrtTable;

TEST(TablesTest, InstanceIsSingle)
{
    SqrtTable* pSqrt = SqrtTable::instance();
    ASSERT_NE(pSqrt, nullptr);
    EXPECT_EQ(SqrtTable::instance(), pSqrt);
    LogTable* pLog = LogTable::instance();
    ASSERT_NE(pLog, nullptr);
    EXPECT_EQ(LogTable::instance(), pLog);
}

// Every value, inside and beyond the cached range, read once to fill the
// table and once more from the filled entry, equals the mathematics library.
TEST(TablesTest, SqrtTableMatchesMathLibrary)
{
    SqrtTable* pTable = SqrtTable::instance();
    EXPECT_EQ(pTable->sqrt(0), 0.0);
    EXPECT_EQ(pTable->sqrt(0), 0.0);
    for (int round = 0; round < 2; round++)
    {
        for (int i = 0; i <= 1100; i++)
        {
            ASSERT_EQ(pTable->sqrt(i), std::sqrt(static_cast<double>(i))) << i;
        }
    }
    EXPECT_EQ(pTable->sqrt(1000000), 1000.0);
}

TEST(TablesTest, LogTableMatchesMathLibraryAndLogOfZeroIsZero)
{
    // A fresh table behaves like the shared one from its first read on.
    LogTable fresh;
    for (LogTable* pTable : {&fresh, LogTable::instance()})
    {
        EXPECT_EQ(pTable->log(0), 0.0);
        EXPECT_EQ(pTable->log(1), 0.0);
        EXPECT_EQ(pTable->log(1), 0.0);
        for (int round = 0; round < 2; round++)
        {
            for (int i = 1; i <= 1100; i++)
            {
                ASSERT_EQ(pTable->log(i), std::log(static_cast<double>(i))) << i;
            }
        }
        EXPECT_EQ(pTable->log(0), 0.0);
    }
}

// Callers never pass negative arguments; should one arrive, it must not be
// read from or written to memory before the table.
TEST(TablesTest, NegativeArgumentsStayOutsideTheTable)
{
    EXPECT_TRUE(std::isnan(SqrtTable::instance()->sqrt(-4)));
    EXPECT_TRUE(std::isnan(LogTable::instance()->log(-1)));
    EXPECT_EQ(SqrtTable::instance()->sqrt(4), 2.0);
    EXPECT_EQ(LogTable::instance()->log(0), 0.0);
}
