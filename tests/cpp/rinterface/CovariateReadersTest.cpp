/*
 * Checks how R descriptions of covariates end up as stored values, missing flags, means and ranges
 * in a Data object. Each test hands R code to build, passes the resulting list to a setup function
 * and then queries the covariates that appeared in the Data. Larger inputs are first assigned to R
 * variables through evalR, so the same variable can be read back as the expected result. R counts
 * actors and observations from 1, while the C++ accessors count from 0, and R matrices are laid
 * out column by column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RTestSupport.h"
#include "VariableReaderSupport.h"
#include "data/ActorSet.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "rinterface/CovariateReaders.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::evalR;
using testsupport::evalRDoubles;
using variabletests::build;
using variabletests::inputErrorOf;

namespace
{

// A group of four observations (three periods) with 3 actors and 2 schools.
class CovariateReadersTest : public ::testing::Test
{
protected:
    // The 4 is the number of observations, which is why matrices for changing covariates in these
    // tests need three columns, one per period.
    CovariateReadersTest() : ldata(4)
    {
        lpActors = ldata.createActorSet("actors", 3);
        lpSchools = ldata.createActorSet("schools", 2);
    }

    Data ldata;
    // The two sets differ in size, 3 against 2, so a mix-up of rows and columns or of actor sets
    // shows up in the values. The pointers come from ldata and are not deleted here.
    const ActorSet* lpActors;
    const ActorSet* lpSchools;
};

TEST_F(CovariateReadersTest, ConstantCovariatesImputeMissingValues)
{
    // The arguments follow the covariate's name in the R call. The values are always 1, missing,
    // 3, so just the stored value of the middle actor and the reported mean vary between cases.
    struct Case
    {
        const char* arguments;
        double second;
        double mean;
    };
    // The mean is taken over observed values: with 2.5 imputed it stays (1 + 3) / 2 = 2, not 6.5 /
    // 3. Centring makes the reported mean 0 even when mean = 7 is passed, but it leaves an
    // explicit imputation value such as 2.5 untouched. Without imputation values the gap takes the
    // reported mean, so mean = -4 stores -4.
    const Case cases[] = {
        {"c(1, NaN, 3), imputationValues = c(0, 2.5, 0)", 2.5, 2.0},
        {"c(1, NaN, 3), imputationValues = c(0, 2.5, 0), centered = TRUE", 2.5, 0.0},
        {"c(1, NaN, 3), centered = TRUE, mean = 7", 0.0, 0.0},
        {"c(1, NaN, 3), centered = FALSE, mean = 2", 2.0, 2.0},
        {"c(1, NA, 3), mean = -4", -4.0, -4.0},
        // The imputation values are read only where a value is missing.
        {"c(1, NA, 3), imputationValues = c(NA, 6, NaN)", 6.0, 2.0},
    };
    for (const Case& c : cases)
    {
        // Every case creates a covariate called x, so each gets its own Data instead of sharing
        // the fixture's.
        Data data(4);
        data.createActorSet("actors", 3);
        auto group = build(std::string("list(constant_covariate('x', ") + c.arguments + "))");
        setupConstantCovariateGroup(group->get(), &data);
        const ConstantCovariate* pX = data.pConstantCovariate("x");
        // An assertion rather than an expectation, because the lines below dereference the
        // pointer.
        ASSERT_NE(pX, nullptr) << c.arguments;
        EXPECT_EQ(pX->value(0), 1.0) << c.arguments;
        EXPECT_EQ(pX->value(1), c.second) << c.arguments;
        EXPECT_EQ(pX->value(2), 3.0) << c.arguments;
        // Imputing a value does not clear the missing flag: the middle actor has a usable number
        // and is still reported as missing.
        EXPECT_FALSE(pX->missing(0));
        EXPECT_TRUE(pX->missing(1));
        EXPECT_FALSE(pX->missing(2));
        EXPECT_EQ(pX->mean(), c.mean) << c.arguments;
    }
}

TEST_F(CovariateReadersTest, ConstantCovariatesCarryTheirDescription)
{
    // The range of 8 is given on purpose although the ages only span 16 - 10 = 6, so the test can
    // tell a supplied range from a computed one. The second covariate names its node set and has
    // two values to match the two schools; the first names none and lands on the actors.
    auto group = build(
        "list(constant_covariate('age', c(10, 12, 16), simMean = 0.3,"
        "    simMeans = c(friends = 0.2, advice = 0.6), range = 8),"
        "  constant_covariate('size', c(20, 30), node_set = 'schools'))");
    setupConstantCovariateGroup(group->get(), &ldata);
    // The indexing below relies on both covariates being present, and on them being kept in the
    // order of the list.
    ASSERT_EQ(ldata.rConstantCovariates().size(), 2u);
    const ConstantCovariate* pAge = ldata.rConstantCovariates()[0];
    const ConstantCovariate* pSize = ldata.rConstantCovariates()[1];
    EXPECT_EQ(pAge->name(), "age");
    EXPECT_EQ(pAge->pActorSet(), lpActors);
    EXPECT_EQ(pSize->pActorSet(), lpSchools);
    EXPECT_DOUBLE_EQ(pAge->mean(), 38.0 / 3);
    EXPECT_DOUBLE_EQ(pAge->range(), 8);
    EXPECT_DOUBLE_EQ(pAge->similarityMean(), 0.3);
    // Similarity is 1 - |10 - 12| / 8 less the mean for the named network: 0.75 - 0.2 = 0.55 for
    // friends and 0.75 - 0.6 = 0.15 for advice. The general simMean of 0.3 plays no part when the
    // network has its own entry.
    EXPECT_DOUBLE_EQ(pAge->similarityNetwork(10, 12, "friends"), 1 - 2.0 / 8 - 0.2);
    EXPECT_DOUBLE_EQ(pAge->similarityNetwork(10, 12, "advice"), 1 - 2.0 / 8 - 0.6);
    EXPECT_DOUBLE_EQ(pSize->value(1), 30);
    // No range was passed for this one, so it is derived from the values: 30 - 20 = 10.
    EXPECT_DOUBLE_EQ(pSize->range(), 10);
}

// Values and imputation values are read through in R's storage order:
// period by period, actor by actor within a period.
TEST_F(CovariateReadersTest, ChangingCovariatesImputeInStorageOrder)
{
    // Rows are actors and columns are periods. The gaps are actor 1 in period 0, actor 0 in period
    // 1 and actor 2 in period 2, and they mix NA with NaN because both count as missing here.
    evalR("crtValues <- matrix(c(1, NA, 3,  NaN, 5, 6,  7, 8, NA), 3, 3)");
    // Every cell holds a different number from 101 to 109, so an imputation value taken from the
    // wrong position cannot pass unnoticed.
    evalR("crtImputed <- matrix(100 + 1:9, 3, 3)");
    auto group = build("list(changing_covariate('mood', crtValues, imputationValues = crtImputed,"
                       "  mean = 4, simMeans = c(friends = 0.5), range = 7))");
    setupChangingCovariateGroup(group->get(), &ldata);
    const ChangingCovariate* pMood = ldata.pChangingCovariate("mood");
    ASSERT_NE(pMood, nullptr);
    ASSERT_EQ(pMood->periodCount(), 3);
    const std::vector<double> values = evalRDoubles("crtValues");
    const std::vector<double> imputed = evalRDoubles("crtImputed");
    for (int p = 0; p < 3; p++)
    {
        for (int a = 0; a < 3; a++)
        {
            // Actor 0 in period 1 gives i = 3, which is the NaN in crtValues and 104 in
            // crtImputed, so 104 is the value expected there.
            const int i = p * 3 + a;
            // R's NA for doubles is itself a NaN, so isnan catches both kinds of gap.
            const bool missing = std::isnan(values[i]);
            EXPECT_EQ(pMood->missing(a, p), missing) << a << " " << p;
            EXPECT_EQ(pMood->value(a, p), missing ? imputed[i] : values[i]) << a << " " << p;
        }
    }
    EXPECT_EQ(pMood->mean(), 4);
    EXPECT_EQ(pMood->range(), 7);
    // Equal values have no distance, which leaves 1 - 0 / 7 - 0.5 = 0.5.
    EXPECT_DOUBLE_EQ(pMood->similarityNetwork(1, 1, "friends"), 0.5);

    // Without imputation values a centred covariate stores 0, else the mean.
    Data data(4);
    data.createActorSet("actors", 3);
    // Both covariates reuse crtValues, so they have the same gaps and differ only in centring.
    // Cell (2, 2) is NA and becomes 0 in the centred one; cell (0, 1) is NaN and becomes 9 in the
    // other.
    auto centred = build("list(changing_covariate('a', crtValues, centered = TRUE, mean = 9),"
                         "  changing_covariate('b', crtValues, mean = 9))");
    setupChangingCovariateGroup(centred->get(), &data);
    EXPECT_EQ(data.pChangingCovariate("a")->value(2, 2), 0.0);
    EXPECT_EQ(data.pChangingCovariate("a")->mean(), 0.0);
    EXPECT_EQ(data.pChangingCovariate("b")->value(0, 1), 9.0);
    EXPECT_TRUE(data.pChangingCovariate("b")->missing(0, 1));
}

// A covariate is created only once it is known to fit; the ones before an
// error stay.
TEST_F(CovariateReadersTest, RefusedCovariatesAreNotCreated)
{
    // The routine string selects the setup function in the loop below, and the message must match
    // the reported error in full.
    struct Case
    {
        const char* routine;
        const char* code;
        const char* message;
    };
    // Each list pairs a valid covariate with one that breaks a single rule for 3 actors and three
    // periods. matrix(1:6, 3) has the right rows but two columns, while matrix(1:12, 4) has three
    // columns but four rows. In the last case diag(4) sits before the closing NULL because the
    // element for the last observation is not read, so as the final element it would not trigger
    // the error.
    const Case cases[] = {
        {"constant", "list(constant_covariate('ok', 1:3), constant_covariate('bad', 1:4))",
            "wrong number of actors"},
        {"changing", "list(changing_covariate('ok', matrix(1:9, 3)),"
                     "  changing_covariate('bad', matrix(1:6, 3)))",
            "wrong number of observations in Changing Covariate"},
        {"changing", "list(changing_covariate('ok', matrix(1:9, 3)),"
                     "  changing_covariate('bad', matrix(1:12, 4)))",
            "wrong number of actors"},
        {"dyadic", "list(dyadic_covariate('ok', diag(3)),"
                   "  dyadic_covariate('bad', list(dyadic_triples(1, 2, 1),"
                   "    dyadic_triples(3, 4, 1))))",
            "DyadicCovariates: covariate 'bad': the missing list: column 1: the alter 4 is not "
            "in the range [1,3]"},
        {"changingDyadic", "list(changing_dyadic_covariate('ok', list(diag(3), NULL)),"
                           "  changing_dyadic_covariate('bad', list(diag(3), diag(4), NULL)))",
            "ChangingDyadicCovariates: covariate 'bad': observation 2: the values: column 4: "
            "the ego 4 is not in the range [1,3]"},
    };
    for (const Case& c : cases)
    {
        Data data(4);
        data.createActorSet("actors", 3);
        data.createActorSet("schools", 2);
        auto group = build(c.code);
        const std::string routine = c.routine;
        std::string message;
        // Collected after the failed call, so it shows what the Data holds once the error has been
        // raised.
        std::vector<std::string> names;
        if (routine == "constant")
        {
            message = inputErrorOf([&] { setupConstantCovariateGroup(group->get(), &data); });
            for (auto* p : data.rConstantCovariates()) names.push_back(p->name());
        }
        else if (routine == "changing")
        {
            message = inputErrorOf([&] { setupChangingCovariateGroup(group->get(), &data); });
            for (auto* p : data.rChangingCovariates()) names.push_back(p->name());
        }
        else if (routine == "dyadic")
        {
            message = inputErrorOf([&] { setupDyadicCovariateGroup(group->get(), &data); });
            for (auto* p : data.rConstantDyadicCovariates()) names.push_back(p->name());
        }
        else
        {
            message =
                inputErrorOf([&] { setupChangingDyadicCovariateGroup(group->get(), &data); });
            for (auto* p : data.rChangingDyadicCovariates()) names.push_back(p->name());
        }
        EXPECT_EQ(message, c.message) << c.code;
        // One comparison covers both halves of the rule: the covariate before the error is kept,
        // and the refused one leaves no empty entry behind.
        EXPECT_EQ(names, std::vector<std::string>{"ok"}) << c.code;
    }
}

// The stored dyadic covariate against the dense matrix it was built from.
void expectDyadicValues(const std::string& matrix, int n, int m,
    const std::function<double(int, int)>& value, const std::function<bool(int, int)>& missing)
{
    const std::vector<double> dense = evalRDoubles(matrix);
    for (int i = 0; i < n; i++)
    {
        for (int j = 0; j < m; j++)
        {
            // Column-major lookup with n rows: for a 3 by 2 matrix, row 0 of column 1 is element 1
            // * 3 + 0 = 3.
            const double x = dense[j * n + i];
            // ISNA is true for R's NA but not for an ordinary NaN, so this helper suits matrices
            // whose gaps are written as NA.
            EXPECT_EQ(missing(i, j), ISNA(x)) << matrix << " " << i << " " << j;
            // A missing dyad reads as 0, with no imputation as for the actor covariates; only the
            // flag separates it from a true zero.
            EXPECT_EQ(value(i, j), ISNA(x) ? 0.0 : x) << matrix << " " << i << " " << j;
        }
    }
}

TEST_F(CovariateReadersTest, DyadicCovariatesStoreTheirTriples)
{
    // Includes a negative and a fractional value, with the gap at row 2, column 0.
    evalR("drtOne <- matrix(c(0, 1.5, NA,  2, 0, 3,  -1, 0, 0), 3, 3)");
    // Three rows by two columns, to fit actors against schools; the gap is at row 0, column 1.
    evalR("drtTwo <- matrix(c(1, 0, 0,  NA, 1, 4), 3, 2)");
    auto group = build("list(dyadic_covariate('distance', drtOne, mean = 1.2),"
                       "  dyadic_covariate('member', drtTwo, c('actors', 'schools')))");
    setupDyadicCovariateGroup(group->get(), &ldata);
    const ConstantDyadicCovariate* pDistance = ldata.pConstantDyadicCovariate("distance");
    const ConstantDyadicCovariate* pMember = ldata.pConstantDyadicCovariate("member");
    ASSERT_NE(pDistance, nullptr);
    ASSERT_NE(pMember, nullptr);
    EXPECT_EQ(pDistance->mean(), 1.2);
    // No mean was passed for this covariate, and it is reported as 0 rather than computed from the
    // values.
    EXPECT_EQ(pMember->mean(), 0.0);
    EXPECT_EQ(pMember->pFirstActorSet(), lpActors);
    EXPECT_EQ(pMember->pSecondActorSet(), lpSchools);
    expectDyadicValues("drtOne", 3, 3,
        [&](int i, int j) { return pDistance->value(i, j); },
        [&](int i, int j) { return pDistance->missing(i, j); });
    expectDyadicValues("drtTwo", 3, 2,
        [&](int i, int j) { return pMember->value(i, j); },
        [&](int i, int j) { return pMember->missing(i, j); });

    // Actor numbers are truncated; a zero flag clears nothing it did not set.
    ConstantDyadicCovariate* pRaw = ldata.createConstantDyadicCovariate("raw", lpActors, lpActors);
    // The first set of triples holds values, the second missing flags, each as ego, alter and
    // number. Ego 2.9 with alter 1 becomes dyad (1, 0) with value 5, and ego 1 with alter 3.2
    // becomes (0, 2) with value 6. The flag 2 at (3, 3) marks (2, 2) as missing, so any nonzero
    // number tested here counts; the flag 0 at (1, 2) leaves (0, 1) unmarked.
    auto pair = build("list(dyadic_triples(c(2.9, 1), c(1, 3.2), c(5, 6)),"
                      "  dyadic_triples(c(3, 1), c(3, 2), c(2, 0)))");
    setupDyadicCovariate(pair->get(), pRaw);
    EXPECT_EQ(pRaw->value(1, 0), 5.0);
    EXPECT_EQ(pRaw->value(0, 2), 6.0);
    EXPECT_TRUE(pRaw->missing(2, 2));
    EXPECT_FALSE(pRaw->missing(0, 1));
    // Row 0 holds just the entry for column 2, so the zero flag at column 1 did not add a value.
    EXPECT_EQ(pRaw->rRowValues(0).size(), 1u);
}

TEST_F(CovariateReadersTest, ChangingDyadicCovariatesFillOnePeriodPerElementButTheLast)
{
    // Four observations, one matrix each. The gap is at row 0, column 1 of the first. The last is
    // filled with 5, so any reading of it would leave entries in every row.
    evalR("cdtObs <- list(matrix(c(0, 1, 0,  NA, 0, 0,  2, 0, 0), 3, 3),"
          "  matrix(c(0, 0, 7,  0, 0, 0,  0, 3, 0), 3, 3), matrix(1, 3, 3), matrix(5, 3, 3))");
    // Single brackets keep cdtObs[4] a list, here of length one, so its only element is also its
    // last.
    auto group = build("list(changing_dyadic_covariate('contact', cdtObs, mean = 0.5),"
                       "  changing_dyadic_covariate('once', cdtObs[4]))");
    setupChangingDyadicCovariateGroup(group->get(), &ldata);
    const ChangingDyadicCovariate* pContact = ldata.pChangingDyadicCovariate("contact");
    const ChangingDyadicCovariate* pOnce = ldata.pChangingDyadicCovariate("once");
    ASSERT_NE(pContact, nullptr);
    ASSERT_NE(pOnce, nullptr);
    EXPECT_EQ(pContact->mean(), 0.5);
    for (int period = 0; period < 3; period++)
    {
        // R list elements start at 1, hence period + 1 inside the double brackets.
        expectDyadicValues("cdtObs[[" + std::to_string(period + 1) + "]]", 3, 3,
            [&](int i, int j) { return pContact->value(i, j, period); },
            [&](int i, int j) { return pContact->missing(i, j, period); });
    }
    // The element of the last observation is not read, and a list of one
    // element fills nothing.
    for (int slot = 0; slot < 4; slot++)
    {
        for (int i = 0; i < 3; i++)
        {
            // Slots 0 to 2 of the first covariate were compared in full above, so only the slot of
            // the last observation has to be empty.
            if (slot == 3)
            {
                EXPECT_TRUE(pContact->rRowValues(i, slot).empty());
            }
            EXPECT_TRUE(pOnce->rRowValues(i, slot).empty());
        }
    }

    ChangingDyadicCovariate* pDirect =
        ldata.createChangingDyadicCovariate("direct", lpActors, lpSchools);
    auto pair = build("dyadic_pair(matrix(c(0, 2, 0, 0, 0, 1), 3, 2))");
    // Called directly, the function fills whichever slot it is given, including slot 3, which the
    // group setup leaves empty. The matrix puts 2 at (1, 0) and 1 at (2, 1).
    unpackChangingDyadicPeriod(pair->get(), pDirect, 3);
    EXPECT_EQ(pDirect->value(1, 0, 3), 2.0);
    EXPECT_EQ(pDirect->value(2, 1, 3), 1.0);
    // Four observations allow slots 0 to 3. Slot 4 is refused, and the message counts from 1, so
    // it speaks of observation 5.
    EXPECT_EQ(inputErrorOf([&] { unpackChangingDyadicPeriod(pair->get(), pDirect, 4); }),
        "ChangingDyadicCovariates: covariate 'direct': observation 5: the covariate has no such "
        "observation");
    // Five empty pairs: the list is refused for its length alone, since none of its elements
    // carries data.
    auto tooLong = build("lapply(1:5, function(i) dyadic_pair())");
    EXPECT_EQ(inputErrorOf([&] { setupChangingDyadicObservations(tooLong->get(), pDirect); }),
        "ChangingDyadicCovariates: covariate 'direct': expected at most 4 observations, found 5");
}

} // namespace
