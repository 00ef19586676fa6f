/*
 * Runs R code and C++ callbacks inside the embedded R for the tests. Strings of R code go through
 * parseEval, and results come back as copied doubles or as a preserved object. catchRError passes
 * a callback through R's own error handling and carries its outcome across R's C frames in a
 * Protected record.
 */
#include "RTestSupport.h"

#include <exception>
#include <stdexcept>

#include "utils/RError.h"

#define R_NO_REMAP
#include <R.h>
#include <Rinternals.h>

namespace testsupport
{

namespace
{
SEXP parseEval(const std::string& code)
{
    return R_ParseEvalString(code.c_str(), R_GlobalEnv);
}

// What runBody hands back to catchRError, since its R return value carries nothing.
struct Protected
{
    const std::function<void()>* body = nullptr;
    std::exception_ptr exception;
    bool rError = false;
    std::string message;
};

SEXP runBody(void* data)
{
    auto* p = static_cast<Protected*>(data);
    try
    {
        (*p->body)();
    }
    catch (const korva::RError& error)
    {
        // What the routine guard turns into an R error with this text.
        p->rError = true;
        p->message = error.what();
    }
    catch (...)
    {
        // A C++ exception must not unwind through R's C frames, so it is kept here and rethrown by
        // catchRError.
        p->exception = std::current_exception();
    }
    return R_NilValue;
}

SEXP onError(SEXP condition, void* data)
{
    auto* result = static_cast<RErrorResult*>(data);
    result->raised = true;
    // The first element of an R error condition is its message.
    SEXP message = VECTOR_ELT(condition, 0);
    if (TYPEOF(message) == STRSXP && XLENGTH(message) > 0)
        result->message = CHAR(STRING_ELT(message, 0));
    return R_NilValue;
}
} // namespace

std::vector<double> evalRDoubles(const std::string& code)
{
    SEXP value = PROTECT(Rf_coerceVector(parseEval(code), REALSXP));
    // The copy is made before UNPROTECT, after which R may collect the vector.
    std::vector<double> out(REAL(value), REAL(value) + XLENGTH(value));
    UNPROTECT(1);
    return out;
}

PreservedObject::PreservedObject(SEXP object) : lobject(object)
{
    R_PreserveObject(lobject);
}

PreservedObject::~PreservedObject()
{
    R_ReleaseObject(lobject);
}

std::unique_ptr<PreservedObject> evalRObject(const std::string& code)
{
    return std::unique_ptr<PreservedObject>(new PreservedObject(parseEval(code)));
}

void evalR(const std::string& code)
{
    parseEval(code);
}

std::string testthatPath(const std::string& name)
{
    // Set by the build: the compiler cache may make __FILE__ relative to the
    // build folder.
    return std::string(LINDVAR_TESTTHAT_DIR) + "/" + name;
}

void sourceTestthatHelper(const std::string& name)
{
    evalR("source('" + testthatPath(name) + "')");
}

RErrorResult catchRError(const std::function<void()>& body)
{
    RErrorResult result;
    Protected p;
    p.body = &body;
    R_tryCatchError(runBody, &p, onError, &result);
    // runBody returned normally to R in this case, so onError did not run and the result is filled
    // in here.
    if (p.rError)
    {
        result.raised = true;
        result.message = p.message;
    }
    if (p.exception)
        std::rethrow_exception(p.exception);
    return result;
}

void withRSeed(int seed, const std::function<void()>& body)
{
    evalR("set.seed(" + std::to_string(seed) + ")");
    // Loads the state that set.seed has just stored in R, so it must come after that call.
    GetRNGstate();
    try
    {
        body();
    }
    catch (...)
    {
        // The state is written back on this path too, so draws made before the exception still
        // count in R.
        PutRNGstate();
        throw;
    }
    PutRNGstate();
}

} // namespace testsupport
