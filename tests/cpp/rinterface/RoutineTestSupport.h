#ifndef KORVA_TESTS_RINTERFACE_ROUTINETESTSUPPORT_H
#define KORVA_TESTS_RINTERFACE_ROUTINETESTSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RTestSupport.h"
#include "data/Data.h"
#include "model/Model.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <Rinternals.h>

namespace testsupport
{

// The objects that R holds between routine calls: a group list that the
// test fills in C++, and the model that the effects routine makes of frames
// written with the R tests' builders. Both are deleted with the fixture.
class RoutineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sourceTestthatHelper("helper-effects.R");
    }

    ~RoutineTest() override
    {
        if (lresult)
        {
            SEXP pointer = modelPointer();
            delete korva::pModelOrNull(pointer);
            korva::clearPointer(pointer);
        }
        for (korva::Data* pData : lgroups)
        {
            delete pData;
        }
    }

    // Call once the groups are filled.
    void publishGroups()
    {
        lgroupsPointer = std::make_unique<PreservedObject>(korva::groupListPointer(&lgroups));
    }

    // Runs effects on the frames of the R expression and keeps them, with
    // their effect pointers, in lframes.
    void createModel(const std::string& frames)
    {
        auto pFrames = evalRObject(frames);
        lresult = std::make_unique<PreservedObject>(
            ::effects(lgroupsPointer->get(), pFrames->get()));
        Rf_defineVar(Rf_install(".routineTestResult"), lresult->get(), R_GlobalEnv);
        Rf_defineVar(Rf_install(".routineTestFrames"), pFrames->get(), R_GlobalEnv);
        lframes = evalRObject("Map(with_pointers, .routineTestFrames, .routineTestResult[[2]])");
        evalR("rm(.routineTestResult, .routineTestFrames)");
    }

    SEXP modelPointer() const
    {
        return VECTOR_ELT(VECTOR_ELT(lresult->get(), 0), 0);
    }

    korva::Model* model() const
    {
        return korva::pModel(modelPointer());
    }

    korva::GroupList lgroups;
    std::unique_ptr<PreservedObject> lgroupsPointer;
    std::unique_ptr<PreservedObject> lresult;
    std::unique_ptr<PreservedObject> lframes;
};

} // namespace testsupport

#endif
