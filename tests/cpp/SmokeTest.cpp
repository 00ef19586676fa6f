/*
 * Checks that the embedded R evaluates code, reports its errors and keeps preserved objects alive.
 */
#include <gtest/gtest.h>

#include "RTestSupport.h"

#define R_NO_REMAP
#include <Rinternals.h>

TEST(EmbeddedR, EvaluatesAndCatchesErrors)
{
    EXPECT_EQ(testsupport::evalRDoubles("1 + 2"), std::vector<double>{3.0});
    auto result = testsupport::catchRError([] { testsupport::evalR("stop('boom')"); });
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.message, "boom");
}

TEST(EmbeddedR, KeepsEvaluatedObjects)
{
    auto object = testsupport::evalRObject("list(a = 1:3)");
    // Forces a collection, which could free the list if the handle did not preserve it.
    testsupport::evalR("gc()");
    EXPECT_EQ(TYPEOF(object->get()), VECSXP);
}
