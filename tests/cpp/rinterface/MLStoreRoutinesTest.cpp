// The chain store of a model that outlives the group lists it served, as R
// drives the likelihood routines: chains of one group list are refused for
// another, deleteData leaves the model nothing that points into the deleted
// groups (the sanitizer build reads no freed memory and finds no leak), and
// a set-up collects nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "model/Model.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
namespace ts = testsupport;

namespace
{

typedef std::unique_ptr<ts::PreservedObject> Object;

class MLStoreRoutinesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        for (const char* helper :
             {"helper-lindvar.R", "helper-effects.R", "helper-networks.R", "helper-targets.R"})
        {
            ts::sourceTestthatHelper(helper);
        }
        // One group of six actors observed three times (two periods); the
        // seed gives the waves, so lists of one seed hold the same data.
        ts::evalR(".mlStoreNetworks <- function(seed) {"
              "  waves <- withr::with_seed(seed, lapply(1:3, function(i)"
              "    random_wave(6, density = 0.3, missing = 0, structural = 0)));"
              "  list(list(one_mode_network('friendship', lapply(waves, wave_observation))))"
              "}");
    }

    // A group list made and filled as setupData and OneMode make it.
    Object groups(int seed)
    {
        Object counts = ts::evalRObject("list(3L)");
        Object sets = ts::evalRObject("list(actor_sets(actors = 6))");
        Object pointer = succeed([&] { return setupData(counts->get(), sets->get()); });
        Object networks = ts::evalRObject(".mlStoreNetworks(" + std::to_string(seed) + ")");
        succeed([&] { return OneMode(pointer->get(), networks->get()); });
        return pointer;
    }

    // The model of density and recip, made by effects on the group list.
    void createModel(SEXP groupList)
    {
        Object frames = ts::evalRObject("list(rbind(rate_rows(1:2, initialValue = 1.5), "
                                    "effects_frame(c('density', 'recip'), "
                                    "initialValue = c(-0.8, 0.9))))");
        lresult = succeed([&] { return effects(groupList, frames->get()); });
        Rf_defineVar(Rf_install(".mlStoreFrames"), frames->get(), R_GlobalEnv);
        Rf_defineVar(Rf_install(".mlStoreResult"), lresult->get(), R_GlobalEnv);
        lframes = ts::evalRObject("Map(with_pointers, .mlStoreFrames, .mlStoreResult[[2]])");
        ts::evalR("rm(.mlStoreFrames, .mlStoreResult)");
        ltheta = ts::evalRObject("c(1.5, 1.5, -0.8, 0.9)");
    }

    SEXP model() const
    {
        return VECTOR_ELT(VECTOR_ELT(lresult->get(), 0), 0);
    }

    template<class Body>
    Object succeed(Body body)
    {
        SEXP value = R_NilValue;
        ts::RErrorResult error = ts::catchRError([&] { value = body(); });
        EXPECT_FALSE(error.raised) << error.message;
        return std::make_unique<ts::PreservedObject>(error.raised ? R_NilValue : value);
    }

    Object makeChains(SEXP groupList)
    {
        Object probabilities = ts::evalRObject("c(0.1, 0.1, 0.2, 0.2, 0.2, 0, 0)");
        Object missing = ts::evalRObject("c(0, 0)");
        Object minimum = ts::evalRObject("2");
        Object maximum = ts::evalRObject("6");
        Object initial = ts::evalRObject("3");
        ts::evalR("set.seed(5)");
        return succeed([&] {
            return mlMakeChains(groupList, model(), probabilities->get(), missing->get(),
                missing->get(), minimum->get(), maximum->get(), initial->get(), R_NilValue);
        });
    }

    // mlPeriod with scores and the log-likelihood, or the error it raised.
    ts::RErrorResult period(SEXP groupList, int period)
    {
        Object one = ts::evalRObject("1L");
        Object number = ts::evalRObject(std::to_string(period) + "L");
        Object steps = ts::evalRObject("20L");
        return ts::catchRError([&] {
            mlPeriod(one->get(), groupList, model(), lframes->get(), ltheta->get(), one->get(),
                number->get(), steps->get(), R_NilValue, R_NilValue, one->get(), one->get(),
                one->get(), R_NilValue);
        });
    }

    ts::RErrorResult probabilities(SEXP groupList, int period)
    {
        Object one = ts::evalRObject("1L");
        Object number = ts::evalRObject(std::to_string(period) + "L");
        return ts::catchRError([&] {
            getChainProbabilities(groupList, model(), one->get(), number->get(), one->get(),
                lframes->get(), ltheta->get(), one->get());
        });
    }

    void fileForwardChains(SEXP groupList)
    {
        Object one = ts::evalRObject("1L");
        Object zero = ts::evalRObject("0L");
        succeed([&] {
            return forwardModel(zero->get(), groupList, R_NilValue, zero->get(), model(),
                lframes->get(), ltheta->get(), R_NilValue, zero->get(), zero->get(),
                zero->get(), one->get(), R_NilValue, R_NilValue, R_NilValue, R_NilValue,
                R_NilValue);
        });
    }

    static void expectRefused(const ts::RErrorResult& rResult, const std::string& text)
    {
        EXPECT_TRUE(rResult.raised);
        EXPECT_NE(rResult.message.find(text), std::string::npos) << rResult.message;
    }

    Object lresult;
    Object lframes;
    Object ltheta;
};

} // namespace

TEST_F(MLStoreRoutinesTest, ChainsOfDeletedOrOtherGroupListsAreNeverRead)
{
    Object a = groups(3);
    Object b = groups(3);
    createModel(a->get());
    makeChains(a->get());
    for (int k : {1, 2})
    {
        expectRefused(period(b->get(), k), "group list: the chain stored for group 1, period " +
            std::to_string(k) + " belongs to another group list");
        expectRefused(probabilities(b->get(), k), "belongs to another group list");
    }

    // b's forward chains, newest in the store, go with b.
    fileForwardChains(b->get());
    expectRefused(period(a->get(), 1), "belongs to another group list");
    succeed([&] { return deleteData(b->get()); });
    for (int k : {1, 2})
    {
        EXPECT_FALSE(period(a->get(), k).raised);
        EXPECT_FALSE(probabilities(a->get(), k).raised);
    }

    // The model still holds a's chains when a goes.
    Object c = groups(3);
    succeed([&] { return deleteData(a->get()); });
    expectRefused(period(c->get(), 1), "no chain is stored for group 1, period 1");
    expectRefused(probabilities(c->get(), 2), "index invalid (0 chains are stored");

    // A set-up collects nothing, whatever the calls before it asked for.
    Model* pModel = korva::pModel(model());
    pModel->needScores(true);
    pModel->needDerivatives(true);
    pModel->needChangeContributions(true);
    makeChains(c->get());
    EXPECT_FALSE(pModel->needScores());
    EXPECT_FALSE(pModel->needDerivatives());
    EXPECT_FALSE(pModel->needChangeContributions());
    EXPECT_FALSE(period(c->get(), 2).raised);

    succeed([&] { return deleteData(c->get()); });
    succeed([&] { return deleteModel(model()); });
}
