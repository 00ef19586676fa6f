#ifndef KORVA_RINTERFACE_ROBJECTS_H
#define KORVA_RINTERFACE_ROBJECTS_H

#include <string>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

// Checked readers of the R objects that routines receive. Each one tests the
// R type, length and NA-ness before it reads, and throws an RError
// naming what (a short description of the argument) otherwise: a vector
// read with the wrong accessor would crash the R session.

// The list (a generic vector, such as a data frame) itself.
SEXP checkedList(SEXP x, const std::string& what);
// Element i (from 0) of a list.
SEXP listElement(SEXP list, R_xlen_t i, const std::string& what);
// The element of a list with the given name, or R NULL when there is none.
SEXP namedListElement(SEXP list, const char* name);
// The length of a list, which must equal expected.
void checkListLength(SEXP list, R_xlen_t expected, const std::string& what);

// An attribute, which may be R NULL.
SEXP attribute(SEXP x, const char* name);
// An attribute that must be present.
SEXP requiredAttribute(SEXP x, const char* name, const std::string& what);

// The first element of a vector, converted: strings from character vectors;
// integers from integer or whole double values; doubles from integer or
// double vectors; logicals from logical, integer or double vectors (true
// when not 0). NA is refused.
std::string firstString(SEXP x, const std::string& what);
int firstInteger(SEXP x, const std::string& what);
double firstDouble(SEXP x, const std::string& what);
bool firstLogical(SEXP x, const std::string& what);

// Element i of a vector, with the same conversions; the vector must be long
// enough.
std::string stringElement(SEXP x, R_xlen_t i, const std::string& what);
int integerElement(SEXP x, R_xlen_t i, const std::string& what);
double doubleElement(SEXP x, R_xlen_t i, const std::string& what);
bool logicalElement(SEXP x, R_xlen_t i, const std::string& what);

// A vector of at least the given length (any atomic type).
void checkMinimumLength(SEXP x, R_xlen_t length, const std::string& what);

// An integer matrix (or integer vector read column-wise) with the given
// number of rows; returns its number of columns.
int integerMatrixColumns(SEXP x, int rows, const std::string& what);
// A double matrix with the given number of rows; returns its columns.
int doubleMatrixColumns(SEXP x, int rows, const std::string& what);

// A flag or selection argument as R's integer coercion reads it (doubles
// truncated toward zero; logicals as 0 or 1). R NULL counts as 0 when
// nullAllowed and is refused otherwise; NA and values out of the integer
// range are refused.
int flagValue(SEXP x, const std::string& what, bool nullAllowed);

// A new, unprotected real vector holding count values.
SEXP newDoubleVector(const double* pValues, int count);

// Evaluates a call in R's global environment. An R error raised there
// becomes an RError "<what>: <R's message>", so that R's jump passes no C++
// frame. The value is unprotected.
SEXP evaluateInGlobalEnv(SEXP call, const std::string& what);

// An actor number from 1 as R gives it, checked against the size of its
// actor set and returned from 0.
int actorIndex(int oneBased, int n, const std::string& what);

} // namespace korva

#endif
