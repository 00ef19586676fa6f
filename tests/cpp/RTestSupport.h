// Helpers for C++ tests that talk to the embedded R.
#ifndef LINDVAR_TESTS_RTESTSUPPORT_H
#define LINDVAR_TESTS_RTESTSUPPORT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SEXPREC;

namespace testsupport
{

// Evaluates one R expression (wrap several statements in braces) in the
// global environment and returns its value as doubles.
std::vector<double> evalRDoubles(const std::string& code);

// An R object kept alive (preserved from R's garbage collector) for the
// lifetime of this handle.
class PreservedObject
{
public:
    explicit PreservedObject(SEXPREC* object);
    ~PreservedObject();
    PreservedObject(const PreservedObject&) = delete;
    PreservedObject& operator=(const PreservedObject&) = delete;
    SEXPREC* get() const
    {
        return lobject;
    }

private:
    SEXPREC* lobject;
};

// Evaluates one R expression and keeps its value alive, e.g. to build the R
// objects that the R interface reads.
std::unique_ptr<PreservedObject> evalRObject(const std::string& code);

// Evaluates R code for its side effects (for example "set.seed(3)").
void evalR(const std::string& code);

// The path of one of the R tests' files (tests/testthat/<name>), wherever
// the binary runs from.
std::string testthatPath(const std::string& name);

// Sources one of the R tests' helper files (tests/testthat/<name>), whose
// builders the C++ tests share.
void sourceTestthatHelper(const std::string& name);

// Runs body under R's error handling and reports the R error it raised, if
// any: an R error proper or a korva::RError, which the routine guard turns
// into one. Any other C++ exception is rethrown after R has unwound.
struct RErrorResult
{
    bool raised = false;
    std::string message;
};
RErrorResult catchRError(const std::function<void()>& body);

// Brackets draws from R's generator the way the R routines do: the seed is
// set in R, GetRNGstate runs before body and PutRNGstate after it.
void withRSeed(int seed, const std::function<void()>& body);

} // namespace testsupport

#endif
