/*
 * Vets a vector that is to become R's random generator state, and loads the state in force with
 * R's errors turned into C++ exceptions. The vetting splits the kind code into its three parts,
 * gets the expected state length from the uniform part, and tests the position inside the state
 * last, once the length is known to be right. Loading runs through R_tryCatchError with two small
 * callbacks that share a message string. The two entry points do not call each other, so loading a
 * state does not vet it.
 */
#include "rinterface/SeedCheck.h"

#include <algorithm>

#include <R_ext/Random.h>
#include <R_ext/Rdynload.h>

#include "utils/RError.h"

namespace korva
{

namespace
{

// Body callback for R_tryCatchError. The loaded state lives inside R, so there is nothing to hand
// back but R NULL.
SEXP loadState(void*)
{
    GetRNGstate();
    return R_NilValue;
}

// Error callback: pMessage must point to the caller's std::string. A general text is stored first
// and replaced when the condition's first element is a non-NA string, so a condition of an unusual
// shape still leaves a message.
SEXP keepMessage(SEXP condition, void* pMessage)
{
    std::string& rMessage = *static_cast<std::string*>(pMessage);
    rMessage = "R's random generator state could not be loaded";
    if (TYPEOF(condition) == VECSXP && XLENGTH(condition) > 0)
    {
        SEXP text = VECTOR_ELT(condition, 0);
        if (TYPEOF(text) == STRSXP && XLENGTH(text) > 0 && STRING_ELT(text, 0) != NA_STRING)
        {
            rMessage = CHAR(STRING_ELT(text, 0));
        }
    }
    return R_NilValue;
}

[[noreturn]] void refuse(const std::string& what, const std::string& problem)
{
    throw RError(what + ": " + problem);
}

// The entry points of a user-supplied generator, looked up as R looks them up.
bool userSymbol(const char* name)
{
    return R_FindSymbol(name, "", nullptr) != nullptr;
}

// The number of integers after the kind code in the state of a uniform
// generator, or -1 for a code that names none.
int stateLength(int kind)
{
    // The code itself is not counted: a Mersenne-Twister state gives 625 here, so its whole vector
    // has 626 elements.
    switch (kind)
    {
    case WICHMANN_HILL:
        return 3;
    case MARSAGLIA_MULTICARRY:
    case SUPER_DUPER:
        return 2;
    case MERSENNE_TWISTER:
        return 625;
    case KNUTH_TAOCP:
    case KNUTH_TAOCP2:
        return 101;
    case LECUYER_CMRG:
        return 6;
    case USER_UNIF:
    {
        // A user generator keeps its state in .Random.seed only when it
        // tells how many integers it has.
        typedef int* (*SeedCount)();
        DL_FUNC count = R_FindSymbol("user_unif_nseed", "", nullptr);
        // A negative count is raised to 0, because -1 would read as a code that names no
        // generator.
        return count ? std::max(*reinterpret_cast<SeedCount>(count)(), 0) : 0;
    }
    default:
        return -1;
    }
}

} // namespace

void checkRandomSeed(SEXP seed, const std::string& what)
{
    if (TYPEOF(seed) != INTSXP)
    {
        refuse(what, std::string("expected an integer vector, found ") +
            Rf_type2char(TYPEOF(seed)));
    }
    const R_xlen_t length = XLENGTH(seed);
    if (length == 0)
    {
        refuse(what, "expected the kind code and the state of R's generator, found an empty "
            "vector");
    }
    const int* values = INTEGER(seed);
    const int code = values[0];
    // NA_INTEGER is itself negative in R, so it is tested by name to be reported as "NA" and not
    // as a number.
    if (code == NA_INTEGER || code < 0)
    {
        refuse(what, "the kind code (element 1) " +
            std::string(code == NA_INTEGER ? "NA" : std::to_string(code)) +
            " is not one of R's generators");
    }
    // For example, 10403 splits into uniform kind 3, normal kind 4 and sample kind 1.
    const int kind = code % 100;
    const int normalKind = code % 10000 / 100;
    const int sampleKind = code / 10000;
    const std::string codeText = "the kind code (element 1) " + std::to_string(code);
    const int expected = stateLength(kind);
    if (expected < 0)
    {
        refuse(what, codeText + " names no uniform generator of R");
    }
    if (normalKind > KINDERMAN_RAMAGE)
    {
        refuse(what, codeText + " names no normal generator of R");
    }
    if (sampleKind > REJECTION)
    {
        refuse(what, codeText + " names no sampling method of R");
    }
    if (kind == USER_UNIF && !userSymbol("user_unif_rand"))
    {
        refuse(what, codeText + " names the user-supplied uniform generator, but none is "
            "loaded");
    }
    if (normalKind == USER_NORM && !userSymbol("user_norm_rand"))
    {
        refuse(what, codeText + " names the user-supplied normal generator, but none is "
            "loaded");
    }
    // This test must come before the position is read: it ensures that the element at index 1 or
    // 101 exists. The sum is done in R_xlen_t to match the vector's length.
    if (length != static_cast<R_xlen_t>(expected) + 1)
    {
        refuse(what, "the state of the generator of kind code " + std::to_string(code) +
            " has " + std::to_string(expected) + " integers after the code, found " +
            std::to_string(length - 1));
    }
    // The generators that read their state from a position: the
    // Mersenne-Twister's position comes first, Knuth's last.
    R_xlen_t positionElement = 0;
    int positions = 0;
    if (kind == MERSENNE_TWISTER)
    {
        positionElement = 1;
        positions = 624;
    }
    else if (kind == KNUTH_TAOCP || kind == KNUTH_TAOCP2)
    {
        positionElement = 101;
        positions = 100;
    }
    if (positions > 0)
    {
        // The message counts elements from 1, so index 1 is reported as element 2 and index 101 as
        // element 102.
        const int position = values[positionElement];
        if (position == NA_INTEGER || position < 1 || position > positions)
        {
            refuse(what, "the position (element " + std::to_string(positionElement + 1) +
                ") " + (position == NA_INTEGER ? std::string("NA") : std::to_string(position)) +
                " is not in 1.." + std::to_string(positions));
        }
    }
}

void getRandomState(const std::string& what)
{
    std::string message;
    R_tryCatchError(loadState, nullptr, keepMessage, &message);
    // keepMessage runs only when loading raised an R error, so any text here means failure.
    // Throwing waits until R_tryCatchError has returned, which keeps the C++ exception out of R's
    // own frames.
    if (!message.empty())
    {
        throw RError(what + ": " + message);
    }
}

} // namespace korva
