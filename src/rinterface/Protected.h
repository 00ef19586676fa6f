#ifndef KORVA_RINTERFACE_PROTECTED_H
#define KORVA_RINTERFACE_PROTECTED_H

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

// Keeps an R object protected for the lifetime of a C++ scope, also when an
// exception leaves it, so that R's protection stack stays balanced. Scopes
// end in reverse order, which is the order UNPROTECT needs. An object handed
// back to a caller is unprotected again and must be protected by the caller
// at once.
class Protected
{
public:
    explicit Protected(SEXP object) : lobject(PROTECT(object))
    {
    }

    ~Protected()
    {
        UNPROTECT(1);
    }

    Protected(const Protected&) = delete;
    Protected& operator=(const Protected&) = delete;

    SEXP get() const
    {
        return lobject;
    }

private:
    SEXP lobject;
};

} // namespace korva

#endif
