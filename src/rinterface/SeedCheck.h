#ifndef KORVA_RINTERFACE_SEEDCHECK_H
#define KORVA_RINTERFACE_SEEDCHECK_H

#include <string>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

// Checks that seed is a state of R's generator that R can load: an integer
// vector whose first element codes a generator kind that R offers (kind +
// 100 x normal kind + 10000 x sample kind), with exactly the length that
// kind's state takes and, for the generators that keep a position in their
// state, a position within it. R loads a malformed state without complaint
// and then reads outside it, which kills the session; a refused seed throws
// an RError "<what>: ..." instead, before anything is installed.
void checkRandomSeed(SEXP seed, const std::string& what);

// Loads R's generator state from .Random.seed. R's own error for a
// malformed .Random.seed becomes an RError "<what>: <R's message>".
void getRandomState(const std::string& what);

} // namespace korva

#endif
