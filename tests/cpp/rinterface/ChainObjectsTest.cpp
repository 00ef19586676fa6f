/*
 * Checks how chains of ministeps are written to R as data frames and lists, rebuilt from such
 * lists, and accompanied by matrices of change contributions. The fixtures build chains over one
 * small group; a writer's result is bound to a name in R's global environment, and R expressions
 * then compare it there, mostly with identical, so types and attributes count as much as values.
 * Lists written in R test the reader's error messages. Some tests repeat the work while R collects
 * garbage at every allocation, so R objects held from C++ must be protected until they are bound.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "rinterface/ChainObjects.h"
#include "rinterface/ExternalPointers.h"
#include "utils/RError.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::catchRError;
using testsupport::evalR;
using testsupport::evalRDoubles;
using testsupport::evalRObject;
using testsupport::RErrorResult;

namespace
{

// Binds an R object (protected meanwhile) to a name in R's global
// environment, where the checks below find it.
void defineR(const std::string& name, SEXP value)
{
    // Looking up the name may allocate a new symbol and so trigger a collection. Once bound, the
    // value is reachable from the environment and needs no protection.
    PROTECT(value);
    Rf_defineVar(Rf_install(name.c_str()), value, R_GlobalEnv);
    UNPROTECT(1);
}

// A logical R expression that must be TRUE; on failure the object named in
// show is printed.
void expectR(const std::string& code, const std::string& show = "")
{
    std::vector<double> value = evalRDoubles(code);
    // TRUE arrives as 1. FALSE, NA, an empty result and a vector longer than one all count as
    // failures.
    bool ok = value.size() == 1 && value[0] == 1;
    if (!ok && !show.empty())
    {
        evalR("print(" + show + ")");
    }
    // Does not end the test, so one run can report several differing columns.
    EXPECT_TRUE(ok) << code;
}

// (kind, variable id, ego, alter, difference, diagonal) of a ministep.
struct StepKey
{
    // Needed to tell the kinds apart, since a field that does not apply to a kind is set to 0.
    bool network;
    int variable;
    int ego;
    int alter;
    int difference;
    bool diagonal;

    bool operator==(const StepKey& rOther) const
    {
        return network == rOther.network && variable == rOther.variable &&
            ego == rOther.ego && alter == rOther.alter && difference == rOther.difference &&
            diagonal == rOther.diagonal;
    }
};

// Lets GoogleTest print keys readably when a comparison fails: a diagonal choice of club 3 by
// actor 4 appears as N2(4,3,0,diag).
std::ostream& operator<<(std::ostream& rOut, const StepKey& rKey)
{
    return rOut << (rKey.network ? "N" : "B") << rKey.variable << "(" << rKey.ego << ","
                << rKey.alter << "," << rKey.difference << (rKey.diagonal ? ",diag)" : ")");
}

StepKey keyOf(const MiniStep* pStep)
{
    // A ministep is one kind or the other, so one of the two casts gives null and the field it
    // would supply becomes 0.
    const NetworkChange* pNetwork = dynamic_cast<const NetworkChange*>(pStep);
    const BehaviorChange* pBehavior = dynamic_cast<const BehaviorChange*>(pStep);
    return {pStep->networkMiniStep(), pStep->variableId(), pStep->ego(),
        pNetwork ? pNetwork->alter() : 0, pBehavior ? pBehavior->difference() : 0,
        pStep->diagonal()};
}

std::vector<StepKey> keys(const Chain& rChain)
{
    std::vector<StepKey> result;
    // The first and last elements of a chain are sentinels, not ministeps, so the walk starts
    // behind one and stops at the other.
    for (const MiniStep* pStep = rChain.pFirst()->pNext(); pStep != rChain.pLast();
         pStep = pStep->pNext())
    {
        result.push_back(keyOf(pStep));
    }
    return result;
}

// State differences are kept in plain vectors without sentinels or links, so they are read by
// position.
std::vector<StepKey> keys(const std::vector<MiniStep*>& rSteps)
{
    std::vector<StepKey> result;
    for (const MiniStep* pStep : rSteps)
    {
        result.push_back(keyOf(pStep));
    }
    return result;
}

// One group of three observations and five actors with the one-mode
// network "friends" (id 0), the behaviour "smoke" (id 1) and the two-mode
// network "clubs" (id 2) onto three clubs. Tie (1, 2) of friends is
// missing at observation 1 only.
class ChainObjectsTest : public ::testing::Test
{
protected:
    // The order of creation fixes the variable ids 0, 1 and 2 that the expected frames and lists
    // contain. Three observations give the periods 0 and 1.
    ChainObjectsTest() : lgroup(3)
    {
        ActorSet* pActors = lgroup.createActorSet("actors", 5);
        ActorSet* pClubs = lgroup.createActorSet("clubSet", 3);
        lpFriends = lgroup.createOneModeNetworkData("friends", pActors);
        lpSmoke = lgroup.createBehaviorData("smoke", pActors);
        lpClubs = lgroup.createNetworkData("clubs", pActors, pClubs);
        lpFriends->missing(1, 2, 1, true);
    }

    // Returns an unowned object that the caller must either hold in a smart pointer or hand to a
    // chain. The default probabilities differ from those of behavior, so values taken from the
    // wrong step show up.
    MiniStep* network(int ego, int alter, double reciprocalRate = 0.25,
        double logOptionSet = -1.5, double logChoice = -0.5)
    {
        // In a one-mode network choosing oneself means no change. This helper serves friends only:
        // in clubs the no-change alter is 3, the number of clubs.
        MiniStep* pStep = new NetworkChange(lpFriends, ego, alter, ego == alter);
        setProbabilities(pStep, reciprocalRate, logOptionSet, logChoice);
        return pStep;
    }

    MiniStep* behavior(int ego, int difference, double reciprocalRate = 0.5,
        double logOptionSet = -2.0, double logChoice = -0.25)
    {
        MiniStep* pStep = new BehaviorChange(lpSmoke, ego, difference);
        setProbabilities(pStep, reciprocalRate, logOptionSet, logChoice);
        return pStep;
    }

    static void setProbabilities(MiniStep* pStep, double reciprocalRate, double logOptionSet,
        double logChoice)
    {
        pStep->reciprocalRate(reciprocalRate);
        pStep->logOptionSetProbability(logOptionSet);
        pStep->logChoiceProbability(logChoice);
    }

    // Builds a chain in the order of the vector, each step going in directly before the end
    // sentinel. Callers hand their steps over and do not delete them.
    std::unique_ptr<Chain> chain(const std::vector<MiniStep*>& rSteps, int period = 0)
    {
        std::unique_ptr<Chain> pChain(new Chain(&lgroup));
        pChain->period(period);
        for (MiniStep* pStep : rSteps)
        {
            pChain->insertBefore(pStep, pChain->pLast());
        }
        return pChain;
    }

    // The mixed chain of the frame tests: rows 1 to 6 in this order.
    std::unique_ptr<Chain> mixedChain()
    {
        // The rates 0.1 to 0.5 number the first five steps, so that a moved row can be recognised.
        // Ego 0 chooses 3 before 1, and the two smoke steps have the same ego, which gives the
        // sorting something to reorder and a tie to keep. The last step has no probabilities set
        // and shows zeros.
        return chain({network(2, 1, 0.1), behavior(0, 1, 0.2), network(0, 3, 0.3),
            network(0, 1, 0.4), behavior(0, -1, 0.5),
            new NetworkChange(lpClubs, 4, 3, true)});
    }

    Data lgroup;
    OneModeNetworkLongitudinalData* lpFriends;
    BehaviorLongitudinalData* lpSmoke;
    NetworkLongitudinalData* lpClubs;
};

TEST_F(ChainObjectsTest, MiniStepFrameHasTheTenTypedColumns)
{
    // This step never joins a chain, so the test has to own it.
    std::unique_ptr<MiniStep> pBehavior(behavior(3, 1, 0.5, -2.0, -0.25));
    defineR("df", getMiniStepDF(*pBehavior));
    expectR("identical(df, data.frame(Aspect = 'Behavior', Var = 1L, VarName = 'smoke', "
            "Ego = 3L, Alter = 0L, Diff = 1L, ReciRate = 0.5, LogOptionSetProb = -2, "
            "LogChoiceProb = -0.25, Diagonal = FALSE, stringsAsFactors = FALSE))",
        "df");
    // Type 0 asks for the row names as they are stored: NA followed by minus the number of rows is
    // R's compact form for automatic names.
    expectR("identical(.row_names_info(df, 0L), c(NA_integer_, -1L))");
    expectR("identical(class(df), 'data.frame')");

    // A choice of oneself: the row keeps the ego as its alter and is marked diagonal.
    std::unique_ptr<MiniStep> pNetwork(network(4, 4, 0.125, -3.0, -1.0));
    defineR("df", getMiniStepDF(*pNetwork));
    expectR("identical(df, data.frame(Aspect = 'Network', Var = 0L, VarName = 'friends', "
            "Ego = 4L, Alter = 4L, Diff = 0L, ReciRate = 0.125, LogOptionSetProb = -3, "
            "LogChoiceProb = -1, Diagonal = TRUE, stringsAsFactors = FALSE))",
        "df");

    // A sentinel is no ministep of a variable.
    Chain empty(&lgroup);
    EXPECT_EQ(getMiniStepDF(*empty.pFirst()), R_NilValue);
}

TEST_F(ChainObjectsTest, ChainFrameInChainOrderAndSorted)
{
    std::unique_ptr<Chain> pChain = mixedChain();
    const std::string expected =
        "data.frame(Aspect = c('Network', 'Behavior', 'Network', 'Network', 'Behavior', "
        "'Network'), Var = c(0L, 1L, 0L, 0L, 1L, 2L), VarName = c('friends', 'smoke', "
        "'friends', 'friends', 'smoke', 'clubs'), Ego = c(2L, 0L, 0L, 0L, 0L, 4L), "
        "Alter = c(1L, 0L, 3L, 1L, 0L, 3L), Diff = c(0L, 1L, 0L, 0L, -1L, 0L), "
        "ReciRate = c(0.1, 0.2, 0.3, 0.4, 0.5, 0), "
        "LogOptionSetProb = c(-1.5, -2, -1.5, -1.5, -2, 0), "
        "LogChoiceProb = c(-0.5, -0.25, -0.5, -0.5, -0.25, 0), "
        "Diagonal = c(FALSE, FALSE, FALSE, FALSE, FALSE, TRUE), stringsAsFactors = FALSE)";
    // The unsorted frame is compared as a whole, so column order, types and automatic row names
    // are all covered.
    defineR("df", getChainDF(*pChain, false));
    expectR("identical(df, " + expected + ")", "df");

    // By variable, then ego, then alter; equal keys keep chain order, and
    // the rows keep their chain positions as names.
    defineR("sorted", getChainDF(*pChain, true));
    // The friends steps have the keys (2, 1), (0, 3) and (0, 1) for ego and alter and come out as
    // chain rows 4, 3, 1; the smoke rows 2 and 5 follow, then row 6.
    expectR("identical(sorted$Var, c(0L, 0L, 0L, 1L, 1L, 2L))", "sorted");
    expectR("identical(sorted$Ego, c(0L, 0L, 2L, 0L, 0L, 4L))", "sorted");
    expectR("identical(sorted$Alter, c(1L, 3L, 1L, 0L, 0L, 3L))", "sorted");
    // The difference is not a sort key: 1 stays before -1, because that is their order in the
    // chain.
    expectR("identical(sorted$Diff, c(0L, 0L, 0L, 1L, -1L, 0L))", "sorted");
    expectR("identical(sorted$ReciRate, c(0.4, 0.3, 0.1, 0.2, 0.5, 0))", "sorted");
    expectR("identical(rownames(sorted), c('4', '3', '1', '2', '5', '6'))", "sorted");
    expectR("identical(names(sorted), names(df)) && identical(class(sorted), 'data.frame')");
    // The frame in chain order is untouched by the sorting.
    expectR("identical(df, " + expected + ")", "df");
}

TEST_F(ChainObjectsTest, EmptyChainGivesZeroRowsAndAnEmptyList)
{
    std::unique_ptr<Chain> pChain = chain({});
    pChain->finalReciprocalRate(0.75);
    // Sorting must also cope with having no rows.
    for (bool sorted : {false, true})
    {
        defineR("df", getChainDF(*pChain, sorted));
        expectR("is.data.frame(df) && nrow(df) == 0L && ncol(df) == 10L", "df");
        // Columns of length zero still need their types, which the check of the dimensions would
        // not notice.
        expectR("identical(sapply(df, typeof), c(Aspect = 'character', Var = 'integer', "
                "VarName = 'character', Ego = 'integer', Alter = 'integer', Diff = 'integer', "
                "ReciRate = 'double', LogOptionSetProb = 'double', LogChoiceProb = 'double', "
                "Diagonal = 'logical'))");
    }
    defineR("df", getChainDF(*pChain, false));
    // The compact form again, now for zero rows.
    expectR("identical(.row_names_info(df, 0L), c(NA_integer_, 0L))");

    defineR("cl", getChainList(*pChain));
    expectR("is.list(cl) && length(cl) == 0L");
    // The values of the chain as a whole travel as attributes even without ministeps. The
    // differences are empty lists rather than NULL, since an attribute set to NULL would not
    // exist.
    expectR("identical(attributes(cl), list(mu = 0, sigma2 = 0, finalReciprocalRate = 0.75, "
            "initialStateDifferences = list(), endStateDifferences = list()))",
        "attributes(cl)");
}

TEST_F(ChainObjectsTest, ChainFrameWithStateDifferences)
{
    std::unique_ptr<Chain> pChain = chain({network(3, 0), behavior(2, -1)});
    // Smoke comes before friends here, against the order of their ids, so that any sorting of the
    // differences would be visible.
    pChain->addInitialStateDifference(new BehaviorChange(lpSmoke, 4, 1));
    pChain->addInitialStateDifference(new NetworkChange(lpFriends, 1, 0, false));
    pChain->addEndStateDifference(new NetworkChange(lpFriends, 4, 2, false));

    defineR("dfp", getChainDFPlus(*pChain, false));
    // The special class comes first, so R tries its methods before those of plain data frames.
    expectR("identical(class(dfp), c('chains.data.frame', 'data.frame'))");
    expectR("nrow(dfp) == 2L && identical(dfp$Ego, c(3L, 2L))", "dfp");
    expectR("identical(attr(dfp, 'initialStateDifferences'), data.frame(Aspect = "
            "c('Behavior', 'Network'), Var = c(1L, 0L), VarName = c('smoke', 'friends'), "
            "Ego = c(4L, 1L), Alter = c(0L, 0L), Diff = c(1L, 0L), ReciRate = c(0, 0), "
            "LogOptionSetProb = c(0, 0), LogChoiceProb = c(0, 0), "
            "Diagonal = c(FALSE, FALSE), stringsAsFactors = FALSE))",
        "attr(dfp, 'initialStateDifferences')");
    expectR("identical(attr(dfp, 'endStateDifferences')$Ego, 4L) && "
            "identical(attr(dfp, 'endStateDifferences')$Alter, 2L)");

    // Sorted, the difference frames stay in their own order.
    defineR("dfs", getChainDFPlus(*pChain, true));
    // Sorting by variable would turn the 1, 0 of the initial differences into 0, 1.
    expectR("identical(dfs$Var, c(0L, 1L)) && "
            "identical(attr(dfs, 'initialStateDifferences')$Var, c(1L, 0L))",
        "dfs");
    expectR("identical(class(dfs), c('chains.data.frame', 'data.frame'))");
}

TEST_F(ChainObjectsTest, MiniStepAndChainLists)
{
    // Tie (1, 2) is missing at observation 1: at the end of period 0 and
    // at the start of period 1, not in period 2's observations.
    std::unique_ptr<MiniStep> pMissing(network(1, 2, 0.25, -1.5, -0.5));
    defineR("ml", getMiniStepList(*pMissing, 0));
    // Elements 10 and 11 are NULL but keep their places, so the missing flag stays at position 12
    // and the diagonal flag at 13.
    expectR("identical(ml, list('Network', 0L, 'friends', 1L, 2L, 0L, 0.25, -1.5, -0.5, NULL, "
            "NULL, TRUE, FALSE))",
        "ml");
    defineR("ml", getMiniStepList(*pMissing, 1));
    // The same step counts as missing in period 1 as well, where observation 1 is the start.
    expectR("isTRUE(ml[[12]])");
    std::unique_ptr<MiniStep> pOther(network(1, 3));
    defineR("ml", getMiniStepList(*pOther, 0));
    // A neighbouring tie that is observed, to show that the flag belongs to the tie and not to the
    // whole network.
    expectR("isFALSE(ml[[12]])");

    std::unique_ptr<MiniStep> pBehavior(behavior(3, -1, 0.5, -2.0, -0.25));
    defineR("ml", getMiniStepList(*pBehavior, 0));
    // A behaviour step has no alter, so 0 stands in its place and the change is in element 6.
    expectR("identical(ml, list('Behavior', 1L, 'smoke', 3L, 0L, -1L, 0.5, -2, -0.25, NULL, "
            "NULL, FALSE, FALSE))",
        "ml");

    // A behaviour change of 0 is the no-change choice, so the second step is expected to be marked
    // diagonal without being told so.
    std::unique_ptr<Chain> pChain = chain({network(1, 2, 0.2), behavior(0, 0, 0.3)});
    pChain->finalReciprocalRate(0.4);
    pChain->addInitialStateDifference(new NetworkChange(lpFriends, 3, 4, false));
    pChain->addEndStateDifference(new BehaviorChange(lpSmoke, 2, 1));
    defineR("cl", getChainList(*pChain));
    expectR("length(cl) == 2L && is.null(names(cl))", "cl");
    expectR("identical(cl[[1]], list('Network', 0L, 'friends', 1L, 2L, 0L, 0.2, -1.5, -0.5, "
            "NULL, NULL, TRUE, FALSE))",
        "cl[[1]]");
    expectR("identical(cl[[2]], list('Behavior', 1L, 'smoke', 0L, 0L, 0L, 0.3, -2, -0.25, "
            "NULL, NULL, FALSE, TRUE))",
        "cl[[2]]");
    // mu sums the rates, 0.2 + 0.3 = 0.5, and sigma2 their squares, 0.04 + 0.09 = 0.13; the final
    // rate enters neither. The sums are compared with a tolerance because of rounding, while the
    // final rate is only copied.
    expectR("isTRUE(all.equal(attr(cl, 'mu'), 0.5)) && "
            "isTRUE(all.equal(attr(cl, 'sigma2'), 0.13)) && "
            "identical(attr(cl, 'finalReciprocalRate'), 0.4)",
        "attributes(cl)");
    // State differences use the same 13 elements as ministeps. No probabilities were set for
    // these, so elements 7 to 9 are zero.
    expectR("identical(attr(cl, 'initialStateDifferences'), list(list('Network', 0L, "
            "'friends', 3L, 4L, 0L, 0, 0, 0, NULL, NULL, FALSE, FALSE)))",
        "attr(cl, 'initialStateDifferences')");
    expectR("identical(attr(cl, 'endStateDifferences'), list(list('Behavior', 1L, 'smoke', "
            "2L, 0L, 1L, 0, 0, 0, NULL, NULL, FALSE, FALSE)))",
        "attr(cl, 'endStateDifferences')");

    Chain empty(&lgroup);
    // Here a sentinel is an error, whereas getMiniStepDF answers it with NULL.
    EXPECT_THROW(getMiniStepList(*empty.pLast(), 0), std::invalid_argument);
}

TEST_F(ChainObjectsTest, RoundTripGivesBackTheSameChain)
{
    std::unique_ptr<Chain> pChain = mixedChain();
    // A missing tie and a zero behaviour change are added, so that the counts of missing and
    // diagonal steps compared below have something to count.
    pChain->insertBefore(network(1, 2), pChain->pLast());
    pChain->insertBefore(behavior(2, 0), pChain->pLast());
    pChain->addInitialStateDifference(new BehaviorChange(lpSmoke, 4, -1));
    pChain->addInitialStateDifference(new NetworkChange(lpClubs, 0, 2, false));
    pChain->addEndStateDifference(new NetworkChange(lpFriends, 4, 2, false));
    defineR("cl", getChainList(*pChain));

    // The reader returns a new chain that the caller owns.
    std::unique_ptr<Chain> pRebuilt(
        makeChainFromList(&lgroup, evalRObject("cl")->get(), pChain->period()));
    EXPECT_EQ(pRebuilt->period(), 0);
    EXPECT_EQ(pRebuilt->pData(), &lgroup);
    // The keys leave out rates and probabilities, which the reader does not restore.
    EXPECT_EQ(keys(*pRebuilt), keys(*pChain));
    EXPECT_EQ(keys(pRebuilt->rInitialStateDifferences()),
        keys(pChain->rInitialStateDifferences()));
    // The list does carry an end difference, but the reader takes over only the initial ones.
    EXPECT_TRUE(pRebuilt->rEndStateDifferences().empty());
    // The rebuilt chain is a working chain: its indexes know its ministeps.
    EXPECT_EQ(pRebuilt->ministepCount(), pChain->ministepCount());
    EXPECT_EQ(pRebuilt->diagonalMinistepCount(), pChain->diagonalMinistepCount());
    // Only the friends tie (1, 2) is missing, at the observation that ends period 0.
    EXPECT_EQ(pRebuilt->missingNetworkMiniStepCount(), 1);
    // Rates and probabilities are for the caller to compute.
    EXPECT_EQ(pRebuilt->mu(), 0.0);
    for (const MiniStep* pStep = pRebuilt->pFirst()->pNext(); pStep != pRebuilt->pLast();
         pStep = pStep->pNext())
    {
        EXPECT_EQ(pStep->reciprocalRate(), 0.0);
        EXPECT_EQ(pStep->logChoiceProbability(), 0.0);
        // Each rebuilt step has to point back to the new chain.
        EXPECT_EQ(pStep->pChain(), pRebuilt.get());
    }

    // Back to R: everything the list carries of the ministeps is unchanged.
    defineR("cl2", getChainList(*pRebuilt));
    // Leaves out elements 7 to 9, the rate and the two log probabilities, which are zero in the
    // rebuilt chain and would differ.
    const std::string kept = "function(l) lapply(l, `[`, c(1:6, 10:13))";
    expectR("identical((" + kept + ")(cl2), (" + kept + ")(cl))", "cl2");
    expectR("identical((" + kept + ")(attr(cl2, 'initialStateDifferences')), (" + kept +
        ")(attr(cl, 'initialStateDifferences')))");
    // The end difference was dropped on the way in, so it cannot come out again.
    expectR("identical(attr(cl2, 'endStateDifferences'), list())");

    // A list written in R, with doubles where integers are expected.
    auto pList = evalRObject(
        "structure(list(list('Behavior', 1, 'smoke', 2, 0, 1, 0, 0, 0, NULL, NULL, FALSE, "
        "FALSE), list('Network', 2, 'clubs', 1, 3, 0, 0, 0, 0, NULL, NULL, FALSE, 1)))");
    // Whole doubles are accepted for the integers, and the number 1 for the logical diagonal flag
    // of the second step.
    std::unique_ptr<Chain> pWritten(makeChainFromList(&lgroup, pList->get(), 1));
    EXPECT_EQ(keys(*pWritten),
        (std::vector<StepKey>{{false, 1, 2, 0, 1, false}, {true, 2, 1, 3, 0, true}}));
    EXPECT_EQ(pWritten->period(), 1);
    // The list has no attribute for initial differences, which means none rather than an error.
    EXPECT_TRUE(pWritten->rInitialStateDifferences().empty());

    // VECTOR_ELT counts from 0, so this reads the second step, the clubs one.
    std::unique_ptr<MiniStep> pStep(
        makeMiniStepFromList(&lgroup, VECTOR_ELT(pList->get(), 1)));
    EXPECT_EQ(keyOf(pStep.get()), (StepKey{true, 2, 1, 3, 0, true}));
    // A step read on its own belongs to no chain, so the test keeps it in a smart pointer.
    EXPECT_EQ(pStep->pChain(), nullptr);
}

TEST_F(ChainObjectsTest, BadChainListsRaiseClearErrors)
{
    // Builds a valid step and replaces the elements whose positions are given as argument names.
    // Assigning list(value) with single brackets stores a NULL as an element; assigning NULL
    // itself would delete the element and shorten the list.
    evalR("good <- function(...) { x <- list('Network', 0L, 'friends', 1L, 2L, 0L, 0, 0, 0, "
          "NULL, NULL, FALSE, FALSE); args <- list(...); "
          "for (i in names(args)) x[as.integer(i)] <- list(args[[i]]); x }");
    // The same for a behaviour step, valid with a change of 1 for actor 1.
    evalR("beh <- function(...) { x <- list('Behavior', 1L, 'smoke', 1L, 0L, 1L, 0, 0, 0, "
          "NULL, NULL, FALSE, FALSE); args <- list(...); "
          "for (i in names(args)) x[as.integer(i)] <- list(args[[i]]); x }");
    // Steps and elements are numbered from 1 in the messages, as in R, while egos and alters count
    // from 0.
    const std::string one = "chain list: ministep 1: ";
    // Most cases spoil one element of a valid step. For clubs, alter 3 means no change and so
    // needs the diagonal flag, and alter 4 is refused even with it. Where the fault is in a later
    // step or in an initial difference, the message must name that place.
    const struct
    {
        const char* list;
        std::string message;
    } cases[] = {
        {"1:3", "chain list: expected a list, found integer"},
        {"list(good(), 'x')", "chain list: ministep 2: expected a list, found character"},
        {"list(good()[1:12])", one + "expected 13 element(s), found 12"},
        {"list(c(good(), 1))", one + "expected 13 element(s), found 14"},
        {"list(good(`1` = 1L))",
            one + "aspect (element 1): expected a character vector, found integer"},
        {"list(good(`1` = character(0)))", one + "aspect (element 1): expected at least 1 "
                                                 "element(s), found 0"},
        {"list(good(`1` = 'Continuous'))",
            one + "aspect (element 1): expected \"Network\" or \"Behavior\", found "
                  "\"Continuous\""},
        {"list(good(`3` = 'enemies'))", one + "no network variable named 'enemies' in the group"},
        {"list(good(`3` = 'smoke'))", one + "no network variable named 'smoke' in the group"},
        {"list(beh(`3` = 'friends'))", one + "no behavior variable named 'friends' in the group"},
        {"list(good(`3` = NA_character_))", one + "variable name (element 3): NA is not allowed"},
        {"list(good(`4` = 5L))", one + "ego 5 is out of range (from 0 to 4)"},
        {"list(good(`4` = -1L))", one + "ego -1 is out of range (from 0 to 4)"},
        {"list(good(`4` = 'a'))",
            one + "ego (element 4): expected an integer, found character"},
        {"list(good(`4` = NA_integer_))", one + "ego (element 4): NA is not allowed"},
        {"list(good(`5` = 5L))", one + "alter 5 is out of range (from 0 to 4)"},
        {"list(good(`5` = 1.5))", one + "alter (element 5): expected a whole number"},
        {"list(good(`4` = 2L, `5` = 2L))",
            one + "alter equals ego 2, but the ministep is not diagonal"},
        {"list(good(`3` = 'clubs', `5` = 3L))",
            one + "alter 3 is the no-change choice, but the ministep is not diagonal"},
        {"list(good(`3` = 'clubs', `5` = 4L, `13` = TRUE))",
            one + "alter 4 is out of range (from 0 to 2)"},
        {"list(good(`13` = NA))", one + "diagonal (element 13): NA is not allowed"},
        {"list(good(`13` = NULL))",
            one + "diagonal (element 13): expected a logical value, found NULL"},
        {"list(beh(`4` = 5L))", one + "ego 5 is out of range (from 0 to 4)"},
        {"list(beh(`6` = 2L))", one + "the behavior change 2 is not -1, 0 or 1"},
        {"list(beh(`6` = -2L))", one + "the behavior change -2 is not -1, 0 or 1"},
        {"list(good(), beh(), good(`5` = 9L))",
            "chain list: ministep 3: alter 9 is out of range (from 0 to 4)"},
        {"structure(list(good()), initialStateDifferences = 1)",
            "chain list: initialStateDifferences: expected a list, found double"},
        {"structure(list(good()), initialStateDifferences = list(beh(), beh(`6` = 3L)))",
            "chain list: initialStateDifferences: ministep 2: the behavior change 3 is not -1, "
            "0 or 1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        // The list is built outside the guarded call, so a mistake in the R code of a case is not
        // taken for an error of the reader.
        auto pList = evalRObject(c.list);
        RErrorResult error = catchRError([&]() {
            // If the reader unexpectedly succeeds, the chain is still freed before the check of
            // the error fails.
            std::unique_ptr<Chain> pChain(makeChainFromList(&lgroup, pList->get(), 0));
        });
        EXPECT_TRUE(error.raised);
        EXPECT_EQ(error.message, c.message);
    }

    auto pGood = evalRObject("list(good())");
    // Three observations allow the periods 0 and 1 only. A wrong period is the C++ caller's
    // mistake and gives a C++ exception, not an R error.
    EXPECT_THROW(makeChainFromList(&lgroup, pGood->get(), 2), std::out_of_range);
    EXPECT_THROW(makeChainFromList(&lgroup, pGood->get(), -1), std::out_of_range);
    auto pBad = evalRObject("good(`4` = 7L)");
    RErrorResult error = catchRError([&]() {
        std::unique_ptr<MiniStep> pStep(makeMiniStepFromList(&lgroup, pBad->get()));
    });
    // A step read on its own has no position to report, so the prefix differs from that of a chain
    // list.
    EXPECT_EQ(error.message, "ministep list: ego 7 is out of range (from 0 to 4)");
}

// Every allocation collects garbage: an object left unprotected while the
// writers and the reader allocate would be reused and show up changed.
TEST_F(ChainObjectsTest, ObjectsSurviveGarbageCollectionAtEveryAllocation)
{
    std::unique_ptr<Chain> pChain = mixedChain();
    pChain->addInitialStateDifference(new BehaviorChange(lpSmoke, 4, 1));
    pChain->addEndStateDifference(new NetworkChange(lpFriends, 4, 2, false));
    // The reference results are written before the torture starts and are bound to names, which
    // keeps them reachable throughout.
    defineR("expectedDF", getChainDFPlus(*pChain, false));
    defineR("expectedList", getChainList(*pChain));

    evalR("gctorture(TRUE)");
    // Each result is protected as soon as it is returned, because the next call allocates and
    // could collect it.
    SEXP frame = PROTECT(getChainDFPlus(*pChain, false));
    SEXP list = PROTECT(getChainList(*pChain));
    std::unique_ptr<Chain> pRebuilt(makeChainFromList(&lgroup, list, 0));
    SEXP rebuilt = PROTECT(getChainList(*pRebuilt));
    evalR("gctorture(FALSE)");
    // All three objects have to be bound to names before UNPROTECT(3) releases them.
    defineR("df", frame);
    defineR("cl", list);
    defineR("cl2", rebuilt);
    UNPROTECT(3);
    expectR("identical(df, expectedDF)", "df");
    expectR("identical(cl, expectedList)", "cl");
    // Only the elements that identify a step are compared, since the rebuilt chain has lost its
    // rates and probabilities.
    expectR("identical(lapply(cl2, `[`, 1:6), lapply(cl, `[`, 1:6))", "cl2");
}

// Effects frames as the effects routine leaves them, with the pointers to
// the descriptions of a model made here.
class ChangeContributionsTest : public ChainObjectsTest
{
protected:
    // GoogleTest runs this once, before it constructs the first fixture object, so the R helpers
    // are in place when the constructor builds its frames.
    static void SetUpTestSuite()
    {
        testsupport::sourceTestthatHelper("helper-effects.R");
    }

    ChangeContributionsTest()
    {
        // Density is added twice, for evaluation and for endowment. The two descriptions share
        // their variable and name, so contributions must be found by pointer and not by effect
        // name.
        lpDensity = lmodel.addEffect("friends", "density", "eval", 0, 0, "", "", "");
        lpRecip = lmodel.addEffect("friends", "recip", "eval", 0, 0, "", "", "");
        lpDensityEndow = lmodel.addEffect("friends", "density", "endow", 0, 0, "", "", "");
        lpTransTrip = lmodel.addEffect("friends", "transTrip", "creation", 0, 0, "", "", "");
        lpLinear = lmodel.addEffect("smoke", "linear", "eval", 0, 0, "", "", "");
        lpQuad = lmodel.addEffect("smoke", "quad", "eval", 0, 0, "", "", "");
        const std::vector<std::pair<const char*, EffectInfo*>> pointers = {
            {"pDensity", lpDensity}, {"pRecip", lpRecip}, {"pDensityEndow", lpDensityEndow},
            {"pTransTrip", lpTransTrip}, {"pLinear", lpLinear}, {"pQuad", lpQuad}};
        for (const auto& named : pointers)
        {
            // Binds an R pointer to each description, so the R code below can put it into a frame.
            // The names are bound anew for each test, because the descriptions go away with that
            // test's model.
            defineR(named.first, effectPointer(named.second));
        }
        // Rate rows first and between the others: they give no matrix rows.
        evalR("{ friendsFrame <- effects_frame(c('Rate', 'Rate', 'density', 'recip', 'Rate', "
              "'density', 'transTrip'), type = c('rate', 'rate', 'eval', 'eval', 'rate', "
              "'endow', 'creation'), name = 'friends', period = c(1L, 2L, 1L, 1L, 1L, 1L, 1L)); "
              "friendsFrame$effectPtr <- list(NULL, NULL, pDensity, pRecip, NULL, "
              "pDensityEndow, pTransTrip) }");
        // A list column is needed for the pointers; the rate row has NULL in it.
        evalR("{ smokeFrame <- effects_frame(c('Rate', 'linear', 'quad'), type = c('rate', "
              "'eval', 'eval'), name = 'smoke', netType = 'behavior'); "
              "smokeFrame$effectPtr <- list(NULL, pLinear, pQuad) }");
    }

    // Maps each effect to one number per option the actor had. The map is allocated here and
    // handed to a ministep through changeContributions.
    static ChangeContributionMap* contributions(
        std::initializer_list<std::pair<const EffectInfo*, std::vector<double>>> values)
    {
        ChangeContributionMap* pMap = new ChangeContributionMap();
        for (const auto& value : values)
        {
            (*pMap)[value.first] = value.second;
        }
        return pMap;
    }

    SEXP contributionsOf(const Chain& rChain, const std::string& frames)
    {
        // The handle holds the frames while the writer runs.
        auto pFrames = evalRObject(frames);
        return getChangeContributionsList(rChain, pFrames->get(), &lmodel);
    }

    // Declared here by value: the effect pointers below refer to descriptions obtained from this
    // model.
    Model lmodel;
    EffectInfo* lpDensity;
    EffectInfo* lpRecip;
    EffectInfo* lpDensityEndow;
    EffectInfo* lpTransTrip;
    EffectInfo* lpLinear;
    EffectInfo* lpQuad;
};

TEST_F(ChangeContributionsTest, OneMatrixPerMiniStepFromItsVariablesFrame)
{
    MiniStep* pFriends = network(2, 1);
    // A friends step has five options, one for each actor, so each effect gets five numbers.
    pFriends->changeContributions(contributions({{lpDensity, {1, 2, 3, 4, 5}},
        {lpRecip, {0, 1, 0, 1, 0}}, {lpDensityEndow, {-1, -2, -3, -4, -5}},
        {lpTransTrip, {0.5, 0, 0, 2, 0}}}));
    MiniStep* pSmoke = behavior(1, 1);
    // A smoke step has three options, for the changes -1, 0 and 1, as the values of the linear
    // effect show.
    pSmoke->changeContributions(contributions({{lpLinear, {-1, 0, 1}}, {lpQuad, {1, 0, 1}}}));
    MiniStep* pClubs = new NetworkChange(lpClubs, 0, 1, false);
    pClubs->changeContributions(contributions({}));
    std::unique_ptr<Chain> pChain = chain({pFriends, pSmoke, pClubs});

    defineR("cc", contributionsOf(*pChain, "list(friendsFrame, smokeFrame)"));
    expectR("is.list(cc) && length(cc) == 3L");
    // Rows are effects in frame order and columns are options. R fills by column, so 1, 0, -1, 0.5
    // are the four effects at the first option. Three of the seven frame rows are rate effects and
    // leave no row here.
    expectR("identical(cc[[1]], structure(matrix(c(1, 0, -1, 0.5, 2, 1, -2, 0, 3, 0, -3, 0, "
            "4, 1, -4, 2, 5, 0, -5, 0), nrow = 4), effectNames = c('density', 'recip', "
            "'density', 'transTrip'), effectTypes = c('eval', 'eval', 'endow', 'creation'), "
            "networkName = 'friends', networkType = 'oneMode'))",
        "cc[[1]]");
    expectR("identical(cc[[2]], structure(matrix(c(-1, 1, 0, 0, 1, 1), nrow = 2), "
            "effectNames = c('linear', 'quad'), effectTypes = c('eval', 'eval'), "
            "networkName = 'smoke', networkType = 'behavior'))",
        "cc[[2]]");
    // No frame names the two-mode variable.
    expectR("is.null(cc[[3]])");

    // With several frames of a variable the last one counts.
    evalR("smokeQuad <- smokeFrame[c(1, 3), ]");
    // Two frames name smoke. The later one has only the quad effect besides the rate, and its
    // single row must still be a matrix and not a plain vector.
    defineR("cc", contributionsOf(*pChain, "list(smokeFrame, friendsFrame, smokeQuad)"));
    expectR("identical(cc[[2]], structure(matrix(c(1, 0, 1), nrow = 1), effectNames = 'quad', "
            "effectTypes = 'eval', networkName = 'smoke', networkType = 'behavior'))",
        "cc[[2]]");

    // The same under garbage collection at every allocation.
    evalR("expected <- list(friendsFrame, smokeFrame)");
    // Evaluated before the torture starts, so only the writer itself runs under it.
    auto pFrames = evalRObject("expected");
    evalR("gctorture(TRUE)");
    SEXP tortured = PROTECT(getChangeContributionsList(*pChain, pFrames->get(), &lmodel));
    evalR("gctorture(FALSE)");
    defineR("tortured", tortured);
    UNPROTECT(1);
    defineR("cc", contributionsOf(*pChain, "list(friendsFrame, smokeFrame)"));
    expectR("identical(tortured, cc)", "tortured");

    // No frames at all, and a chain without ministeps.
    defineR("cc", contributionsOf(*pChain, "list()"));
    // There is one element for each ministep even if no frame fits, so positions in the list still
    // match the chain.
    expectR("identical(cc, list(NULL, NULL, NULL))");
    std::unique_ptr<Chain> pEmpty = chain({});
    defineR("cc", contributionsOf(*pEmpty, "list(friendsFrame)"));
    expectR("identical(cc, list())");
}

TEST_F(ChangeContributionsTest, FaultsInContributionsOrPointers)
{
    // A ministep that recorded no contributions has no columns.
    std::unique_ptr<Chain> pNone = chain({behavior(0, 1)});
    defineR("cc", contributionsOf(*pNone, "list(smokeFrame)"));
    // The rows come from the frame and the columns from the recorded contributions, which gives 2
    // by 0 with the effect names still attached.
    expectR("identical(dim(cc[[1]]), c(2L, 0L)) && "
            "identical(attr(cc[[1]], 'effectNames'), c('linear', 'quad'))",
        "cc[[1]]");

    // Fewer contributions than options (the first effect of the map gives
    // their number), and an effect without any.
    MiniStep* pShort = behavior(0, 1);
    ChangeContributionMap* pShortMap =
        contributions({{lpLinear, {1, 2, 3}}, {lpQuad, {1, 2, 3}}});
    // Shortens whichever effect comes second in the map's own order. The first then announces
    // three options while the other has only two, and reading its third one throws.
    std::next(pShortMap->begin())->second.pop_back();
    pShort->changeContributions(pShortMap);
    std::unique_ptr<Chain> pChain = chain({pShort});
    EXPECT_THROW(contributionsOf(*pChain, "list(smokeFrame)"), std::out_of_range);
    MiniStep* pMissing = behavior(0, 1);
    // The frame lists quad, but the step recorded nothing for it, so the lookup throws.
    pMissing->changeContributions(contributions({{lpLinear, {1, 2, 3}}}));
    std::unique_ptr<Chain> pMissingChain = chain({pMissing});
    EXPECT_THROW(contributionsOf(*pMissingChain, "list(smokeFrame)"), std::out_of_range);

    // A pointer that is not one of this model's descriptions is not read.
    Model other;
    // The same variable, effect and type as lpLinear, but from another model, so only the pointer
    // itself gives it away.
    defineR("pForeign", effectPointer(other.addEffect("smoke", "linear", "eval", 0, 0, "", "",
                            "")));
    // R copies on assignment, so replacing the pointer here leaves smokeFrame as it was.
    evalR("{ foreignFrame <- smokeFrame; foreignFrame$effectPtr[[2]] <- pForeign }");
    MiniStep* pSmoke = behavior(0, 1);
    // The contributions are complete, which leaves the pointer as the only possible cause of the
    // error.
    pSmoke->changeContributions(contributions({{lpLinear, {1, 2, 3}}, {lpQuad, {1, 2, 3}}}));
    std::unique_ptr<Chain> pSmokeChain = chain({pSmoke});
    RErrorResult error = catchRError([&]() {
        contributionsOf(*pSmokeChain, "list(foreignFrame)");
    });
    EXPECT_TRUE(error.raised);
    EXPECT_NE(error.message.find("not one of this model"), std::string::npos) << error.message;
    error = catchRError([&]() {
        // A bare number in place of the list of frames has to be refused before anything is read
        // from it.
        contributionsOf(*pSmokeChain, "1");
    });
    EXPECT_EQ(error.message, "change contributions: the effects data frames: expected a list, "
                             "found double");
}

} // namespace
