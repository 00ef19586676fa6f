#include <gtest/gtest.h>

#include "RTestSupport.h"

TEST(EmbeddedR, EvaluatesAndCatchesErrors)
{
    EXPECT_EQ(testsupport::evalRDoubles("1 + 2"), std::vector<double>{3.0});
    auto result = testsupport::catchRError([] { testsupport::evalR("stop('boom')"); });
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.message, "boom");
}
