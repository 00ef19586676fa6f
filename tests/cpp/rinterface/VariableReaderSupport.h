// Shared by the tests of the behaviour, covariate and event readers: the R
// builders of the test suite's helper file and checks of input errors.
#ifndef LINDVAR_TESTS_RINTERFACE_VARIABLEREADERSUPPORT_H
#define LINDVAR_TESTS_RINTERFACE_VARIABLEREADERSUPPORT_H

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "RTestSupport.h"
#include "utils/RError.h"

namespace variabletests
{

// The builders in tests/testthat/helper-variables.R make the R objects the
// readers get, exactly as the R tests make them; sourced once per process.
inline void loadBuilders()
{
    static bool loaded = false;
    if (!loaded)
    {
        testsupport::evalR("sys.source('" + testsupport::testthatPath("helper-variables.R") +
            "', envir = globalenv())");
        loaded = true;
    }
}

inline std::unique_ptr<testsupport::PreservedObject> build(const std::string& code)
{
    loadBuilders();
    return testsupport::evalRObject(code);
}

// The text of the RError that body throws ("" and a failure otherwise).
inline std::string inputErrorOf(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const korva::RError& error)
    {
        return error.what();
    }
    catch (const std::exception& error)
    {
        ADD_FAILURE() << "unexpected exception: " << error.what();
        return "";
    }
    ADD_FAILURE() << "no exception";
    return "";
}

} // namespace variabletests

#endif
