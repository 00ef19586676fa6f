/*
 * Adds the checks that readers of a group's data have in common to the basic readers of
 * RObjects.h. An attribute is first fetched as required, then converted by a basic reader under a
 * longer description that includes its name, so a message tells a missing attribute from a bad
 * value. Shapes and storage needs can be checked before anything is read or allocated. The
 * functions keep no state, and every refusal is thrown as an RError.
 */
#include "rinterface/ReaderSupport.h"

#include <limits>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "data/ActorSet.h"
#include "data/Data.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"

namespace korva
{

void inputError(const std::string& what, const std::string& problem)
{
    throw RError(what + ": " + problem);
}

namespace
{

// Infinite where the system does not tell.
double physicalMemoryBytes()
{
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 when it cannot tell, which then falls through to infinity.
    if (pages > 0 && pageSize > 0)
    {
        // Both factors are converted first, so the product cannot overflow where long has 32 bits.
        return static_cast<double>(pages) * static_cast<double>(pageSize);
    }
#endif
    return std::numeric_limits<double>::infinity();
}

} // namespace

void checkStorage(double bytes, const std::string& what, const std::string& amount)
{
    // An unknown memory size is infinite, so this refuses no finite amount in that case.
    if (bytes > physicalMemoryBytes())
    {
        inputError(what, amount + " need more memory than this machine has");
    }
}

MatrixShape matrixShape(SEXP x, SEXPTYPE type, const std::string& what)
{
    const std::string typeName = Rf_type2char(type);
    // Chooses the article for the message: "an integer matrix" but "a double matrix".
    const bool vowel = typeName.find_first_of("aeiou") == 0;
    const std::string expected =
        std::string(vowel ? "expected an " : "expected a ") + typeName + " matrix, found ";
    if (TYPEOF(x) != static_cast<int>(type))
    {
        inputError(what, expected + Rf_type2char(TYPEOF(x)));
    }
    SEXP dim = Rf_getAttrib(x, R_DimSymbol);
    // A vector without dimensions yields R NULL here, which fails the type test before its length
    // is asked for.
    if (TYPEOF(dim) != INTSXP || XLENGTH(dim) != 2)
    {
        inputError(what, expected + "a vector without two dimensions");
    }
    return MatrixShape{INTEGER(dim)[0], INTEGER(dim)[1]};
}

const ActorSet* namedActorSet(const Data* pData, const std::string& name,
    const std::string& what)
{
    const ActorSet* pActorSet = pData->pActorSet(name);
    // A null result ends in an exception, so callers can use the returned pointer without testing
    // it.
    if (!pActorSet)
    {
        inputError(what, "the group has no actor set named '" + name + "'");
    }
    return pActorSet;
}

const ActorSet* nodeSetAttribute(const Data* pData, SEXP x, const std::string& what)
{
    return namedActorSet(pData, stringAttribute(x, "nodeSet", what), what);
}

std::string stringAttribute(SEXP x, const char* name, const std::string& what)
{
    return firstString(requiredAttribute(x, name, what),
        what + ": \"" + name + "\"");
}

double doubleAttribute(SEXP x, const char* name, const std::string& what)
{
    return firstDouble(requiredAttribute(x, name, what),
        what + ": \"" + name + "\"");
}

void checkFinite(double value, const std::string& what, const std::string& position)
{
    // ISNAN holds for both NA and NaN, and ISNA then tells them apart. This test has to come
    // first: R_FINITE is false for NaN too, and the branch below would report it as "-Inf".
    if (ISNAN(value))
    {
        inputError(what, position + " is " + (ISNA(value) ? "NA" : "NaN"));
    }
    if (!R_FINITE(value))
    {
        inputError(what, position + " is " + (value > 0 ? "Inf" : "-Inf"));
    }
}

double finiteAttribute(SEXP x, const char* name, const std::string& what)
{
    const double value = doubleAttribute(x, name, what);
    checkFinite(value, what + ": \"" + name + "\"", "the value");
    return value;
}

bool logicalAttribute(SEXP x, const char* name, const std::string& what)
{
    return firstLogical(requiredAttribute(x, name, what),
        what + ": \"" + name + "\"");
}

std::vector<bool> periodFlags(SEXP x, const char* name, int periods, const std::string& what)
{
    SEXP flags = requiredAttribute(x, name, what);
    std::string flagsWhat = what + ": \"" + name + "\"";
    // The whole length is checked before reading, so a short vector is reported with the full
    // number of periods needed. Surplus flags are ignored.
    checkMinimumLength(flags, periods, flagsWhat);
    std::vector<bool> result(periods);
    for (int p = 0; p < periods; p++)
    {
        result[p] = logicalElement(flags, p, flagsWhat);
    }
    return result;
}

// The pairs keep the order of the attribute, and duplicate names are kept as separate entries.
NamedValues similarityMeansAttribute(SEXP x, const std::string& what)
{
    SEXP means = attribute(x, "simMeans");
    NamedValues result;
    if (means == R_NilValue || XLENGTH(means) == 0)
    {
        return result;
    }
    std::string meansWhat = what + ": \"simMeans\"";
    SEXP names = Rf_getAttrib(means, R_NamesSymbol);
    // Names must be tested against the values here because the loop reads both vectors with one
    // index.
    if (TYPEOF(names) != STRSXP || XLENGTH(names) != XLENGTH(means))
    {
        inputError(meansWhat, "expected one name (of a network) per value");
    }
    for (R_xlen_t i = 0; i < XLENGTH(means); i++)
    {
        const std::string name = stringElement(names, i, meansWhat + ": the names");
        const double mean = doubleElement(means, i, meansWhat);
        // doubleElement has already refused NA, so this catches NaN and infinite values and names
        // the network concerned.
        checkFinite(mean, meansWhat, "the value for '" + name + "'");
        result.emplace_back(name, mean);
    }
    return result;
}

// rows serves only to word the message; every element is tested whatever its value.
void checkFlags(SEXP flags, int rows, const char* rowName, const char* columnName,
    const std::string& what)
{
    if (TYPEOF(flags) != LGLSXP)
    {
        inputError(what, std::string("expected logical values, found ") +
            Rf_type2char(TYPEOF(flags)));
    }
    const int* values = LOGICAL(flags);
    for (R_xlen_t i = 0; i < XLENGTH(flags); i++)
    {
        if (values[i] == NA_LOGICAL)
        {
            inputError(what, "NA (" + matrixPosition(i, rows, rowName, columnName) +
                ") is not allowed");
        }
    }
}

std::string matrixPosition(R_xlen_t index, int rows, const char* rowName,
    const char* columnName)
{
    // Without a positive row count the divisions below are impossible, so the plain element number
    // is given.
    if (rows <= 0)
    {
        return std::string("element ") + std::to_string(index + 1);
    }
    // Elements run down the columns: with 3 rows, index 4 is row 4 % 3 + 1 = 2 and column 4 / 3 +
    // 1 = 2.
    return std::string(rowName) + " " + std::to_string(index % rows + 1) + " at " +
        columnName + " " + std::to_string(index / rows + 1);
}

} // namespace korva
