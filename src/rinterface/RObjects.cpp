/*
 * Turns R values into C++ ones after testing them, with each refusal passing through one function
 * that throws. The readers of a first element delegate to the element readers at index 0; these
 * test the type, then the index, then NA, and only then convert. That order matters, because
 * length and data accessors are valid only for vectors of the right type. No object is protected
 * here: callers keep their arguments protected while a reader runs, and must protect a newly
 * created or evaluated result before R allocates again.
 */
#include "rinterface/RObjects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "utils/RError.h"

namespace korva
{

namespace
{

// Being declared as not returning lets the element readers end on a call to it without a return
// value.
[[noreturn]] void fail(const std::string& what, const std::string& problem)
{
    throw RError(what + ": " + problem);
}

const char* typeName(SEXP x)
{
    return Rf_type2char(TYPEOF(x));
}

// The caller tests the type first, since XLENGTH applies to vectors only. Index 2 in a vector of 2
// reports "expected at least 3 element(s), found 2".
void checkIndex(SEXP x, R_xlen_t i, const std::string& what)
{
    if (i < 0 || i >= XLENGTH(x))
    {
        fail(what, "expected at least " + std::to_string(i + 1) + " element(s), found " +
            std::to_string(XLENGTH(x)));
    }
}

// R NULL and lists give false; checkMinimumLength admits lists by a test of its own.
bool isAtomic(SEXP x)
{
    switch (TYPEOF(x))
    {
    case LGLSXP:
    case INTSXP:
    case REALSXP:
    case CPLXSXP:
    case STRSXP:
    case RAWSXP:
        return true;
    default:
        return false;
    }
}

// The type must match exactly: a double matrix of whole numbers is refused where an integer one is
// expected. rows must be above 0, because the length of a vector without dimensions is divided by
// it.
int matrixColumns(SEXP x, SEXPTYPE type, int rows, const std::string& what)
{
    if (TYPEOF(x) != static_cast<int>(type))
    {
        fail(what, std::string("expected a matrix of type ") + Rf_type2char(type) +
            ", found " + typeName(x));
    }
    R_xlen_t length = XLENGTH(x);
    SEXP dim = Rf_getAttrib(x, R_DimSymbol);
    if (dim != R_NilValue)
    {
        // Dimensions, when present, decide alone: a 2 by 3 matrix is refused for 3 rows although
        // its 6 elements would divide evenly.
        if (TYPEOF(dim) != INTSXP || XLENGTH(dim) != 2 || INTEGER(dim)[0] != rows)
        {
            fail(what, "expected a matrix with " + std::to_string(rows) + " rows");
        }
        return INTEGER(dim)[1];
    }
    // With 3 rows, 12 elements make 4 columns, 13 are refused and an empty vector makes 0 columns.
    // The upper limit keeps the cast below in range, as R's long vectors can hold more elements
    // than an int can count.
    if (length % rows != 0 || length / rows > std::numeric_limits<int>::max())
    {
        fail(what, "expected a matrix with " + std::to_string(rows) + " rows");
    }
    return static_cast<int>(length / rows);
}

} // namespace

SEXP checkedList(SEXP x, const std::string& what)
{
    if (TYPEOF(x) != VECSXP)
    {
        fail(what, std::string("expected a list, found ") + typeName(x));
    }
    return x;
}

SEXP listElement(SEXP list, R_xlen_t i, const std::string& what)
{
    checkedList(list, what);
    checkIndex(list, i, what);
    return VECTOR_ELT(list, i);
}

// R NULL also comes back for something that is not a list or has no names, so a caller cannot tell
// these cases from an element that is itself NULL. Among duplicate names the first one wins.
SEXP namedListElement(SEXP list, const char* name)
{
    if (TYPEOF(list) != VECSXP)
    {
        return R_NilValue;
    }
    SEXP names = Rf_getAttrib(list, R_NamesSymbol);
    if (TYPEOF(names) != STRSXP)
    {
        return R_NilValue;
    }
    R_xlen_t n = std::min(XLENGTH(names), XLENGTH(list));
    for (R_xlen_t i = 0; i < n; i++)
    {
        SEXP entry = STRING_ELT(names, i);
        // NA_STRING is tested apart because its characters read "NA" and would otherwise match an
        // element sought under that name.
        if (entry != NA_STRING && std::string(CHAR(entry)) == name)
        {
            return VECTOR_ELT(list, i);
        }
    }
    return R_NilValue;
}

void checkListLength(SEXP list, R_xlen_t expected, const std::string& what)
{
    checkedList(list, what);
    if (XLENGTH(list) != expected)
    {
        fail(what, "expected " + std::to_string(expected) + " element(s), found " +
            std::to_string(XLENGTH(list)));
    }
}

SEXP attribute(SEXP x, const char* name)
{
    return Rf_getAttrib(x, Rf_install(name));
}

SEXP requiredAttribute(SEXP x, const char* name, const std::string& what)
{
    SEXP value = attribute(x, name);
    if (value == R_NilValue)
    {
        fail(what, std::string("the attribute \"") + name + "\" is missing");
    }
    return value;
}

std::string firstString(SEXP x, const std::string& what)
{
    return stringElement(x, 0, what);
}

int firstInteger(SEXP x, const std::string& what)
{
    return integerElement(x, 0, what);
}

double firstDouble(SEXP x, const std::string& what)
{
    return doubleElement(x, 0, what);
}

bool firstLogical(SEXP x, const std::string& what)
{
    return logicalElement(x, 0, what);
}

std::string stringElement(SEXP x, R_xlen_t i, const std::string& what)
{
    if (TYPEOF(x) != STRSXP)
    {
        fail(what, std::string("expected a character vector, found ") + typeName(x));
    }
    checkIndex(x, i, what);
    SEXP value = STRING_ELT(x, i);
    if (value == NA_STRING)
    {
        fail(what, "NA is not allowed");
    }
    return CHAR(value);
}

int integerElement(SEXP x, R_xlen_t i, const std::string& what)
{
    if (TYPEOF(x) == INTSXP || TYPEOF(x) == LGLSXP)
    {
        checkIndex(x, i, what);
        // R stores logicals as ints and uses the same value for a missing one, so the single NA
        // test below serves both types.
        int value = TYPEOF(x) == INTSXP ? INTEGER(x)[i] : LOGICAL(x)[i];
        if (value == NA_INTEGER)
        {
            fail(what, "NA is not allowed");
        }
        return value;
    }
    if (TYPEOF(x) == REALSXP)
    {
        checkIndex(x, i, what);
        double value = REAL(x)[i];
        // This precedes the whole-number test, which NaN would also fail, so that a missing value
        // is reported as NA.
        if (std::isnan(value))
        {
            fail(what, "NA is not allowed");
        }
        // 3.0 passes and 2.5 is refused. The range is tested before the cast, since converting a
        // double that does not fit an int is undefined in C++.
        if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
        {
            fail(what, "expected a whole number");
        }
        return static_cast<int>(value);
    }
    fail(what, std::string("expected an integer, found ") + typeName(x));
}

double doubleElement(SEXP x, R_xlen_t i, const std::string& what)
{
    if (TYPEOF(x) == REALSXP)
    {
        checkIndex(x, i, what);
        double value = REAL(x)[i];
        // ISNA recognises R's NA but not an ordinary NaN, so NaN and infinite values pass;
        // finiteAttribute is the reader that refuses them too.
        if (ISNA(value))
        {
            fail(what, "NA is not allowed");
        }
        return value;
    }
    if (TYPEOF(x) == INTSXP)
    {
        checkIndex(x, i, what);
        int value = INTEGER(x)[i];
        if (value == NA_INTEGER)
        {
            fail(what, "NA is not allowed");
        }
        return value;
    }
    fail(what, std::string("expected a number, found ") + typeName(x));
}

bool logicalElement(SEXP x, R_xlen_t i, const std::string& what)
{
    // Doubles avoid integerElement, which would refuse 0.5 as not whole; here it counts as true.
    if (TYPEOF(x) == REALSXP)
    {
        return doubleElement(x, i, what) != 0;
    }
    if (TYPEOF(x) == LGLSXP || TYPEOF(x) == INTSXP)
    {
        return integerElement(x, i, what) != 0;
    }
    fail(what, std::string("expected a logical value, found ") + typeName(x));
}

void checkMinimumLength(SEXP x, R_xlen_t length, const std::string& what)
{
    // R NULL is neither atomic nor a list, so it is refused even when length is 0.
    if (!isAtomic(x) && TYPEOF(x) != VECSXP)
    {
        fail(what, std::string("expected a vector, found ") + typeName(x));
    }
    if (XLENGTH(x) < length)
    {
        fail(what, "expected at least " + std::to_string(length) + " element(s), found " +
            std::to_string(XLENGTH(x)));
    }
}

int integerMatrixColumns(SEXP x, int rows, const std::string& what)
{
    return matrixColumns(x, INTSXP, rows, what);
}

int doubleMatrixColumns(SEXP x, int rows, const std::string& what)
{
    return matrixColumns(x, REALSXP, rows, what);
}

int actorIndex(int oneBased, int n, const std::string& what)
{
    // Both ends are inclusive: with n = 5, actor 5 becomes index 4, while 0 and 6 are refused.
    // When n is 0 no number passes.
    if (oneBased == NA_INTEGER || oneBased < 1 || oneBased > n)
    {
        fail(what, "the actor " + std::to_string(oneBased) + " is not in the range [1," +
            std::to_string(n) + "]");
    }
    return oneBased - 1;
}

int flagValue(SEXP x, const std::string& what, bool nullAllowed)
{
    // NULL has to be handled before the type test, which would refuse it.
    if (x == R_NilValue)
    {
        if (!nullAllowed)
        {
            fail(what, "expected a number, found NULL");
        }
        return 0;
    }
    if (TYPEOF(x) != LGLSXP && TYPEOF(x) != INTSXP && TYPEOF(x) != REALSXP)
    {
        fail(what, std::string(nullAllowed ? "expected NULL or a number, found "
            : "expected a number, found ") + typeName(x));
    }
    if (XLENGTH(x) < 1)
    {
        fail(what, nullAllowed ? "expected NULL or a number, found an empty vector"
            : "expected a number, found an empty vector");
    }
    if (TYPEOF(x) == REALSXP)
    {
        // Truncation comes before the range test, so 1.9 reads as 1 and -0.5 as 0, unlike
        // integerElement, which refuses fractions.
        const double value = std::trunc(REAL(x)[0]);
        // The lower bound lies one above the smallest int because R reserves that int for
        // NA_INTEGER.
        if (std::isnan(value) || value < std::numeric_limits<int>::min() + 1.0 ||
            value > std::numeric_limits<int>::max())
        {
            fail(what, "NA or a number out of the integer range");
        }
        return static_cast<int>(value);
    }
    const int value = TYPEOF(x) == INTSXP ? INTEGER(x)[0] : LOGICAL(x)[0];
    if (value == NA_INTEGER)
    {
        fail(what, "NA is not allowed");
    }
    return value;
}

SEXP newDoubleVector(const double* pValues, int count)
{
    // Nothing allocates between here and the return, so the vector needs no protection in this
    // function.
    SEXP vector = Rf_allocVector(REALSXP, count);
    std::copy(pValues, pValues + count, REAL(vector));
    return vector;
}

SEXP evaluateInGlobalEnv(SEXP call, const std::string& what)
{
    int failed = 0;
    // R catches the error itself and sets the flag, so control comes back here normally and the
    // exception below can unwind the C++ frames.
    SEXP value = R_tryEvalSilent(call, R_GlobalEnv, &failed);
    if (failed)
    {
        std::string message = R_curErrorBuf();
        // R ends its error text with a newline, which would otherwise stay at the end of the
        // exception's message.
        while (!message.empty() && message.back() == '\n')
        {
            message.pop_back();
        }
        fail(what, message);
    }
    return value;
}

} // namespace korva
