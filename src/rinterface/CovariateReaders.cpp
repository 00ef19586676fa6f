// The routines ConstantCovariates, ChangingCovariates, DyadicCovariates and
// ChangingDyadicCovariates and their readers.
#include "rinterface/CovariateReaders.h"

#include <cmath>
#include <sstream>
#include <string>

#include "data/ActorSet.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "rinterface/GroupRoutines.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"
#include "rinterface/ReaderSupport.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

namespace korva
{

namespace
{

// Actor covariates

// The checked description of an actor covariate.
struct CovariateAttributes
{
    bool centered = false;
    // The covariate's mean: 0 for a centred covariate.
    double mean = 0;
    // R NULL when absent; else a double vector of one value per position.
    SEXP imputationValues = R_NilValue;
    double similarityMean = 0;
    NamedValues similarityMeans;
    double range = 0;
};

// The index counts from 0 and the message from 1, so index 4 of a constant covariate reads "actor
// 5". A changing covariate needs n as well, to split the index into an actor and a period.
std::string actorPosition(R_xlen_t i, int n, bool changing)
{
    return changing ? matrixPosition(i, n, "actor", "period") :
        "actor " + std::to_string(i + 1);
}

// Reads and checks the attributes of the values x (n actors, read through
// in R's storage order), including that every missing value can be imputed
// by a number: a NaN must never end up among the stored values.
CovariateAttributes covariateAttributes(SEXP x, int n, bool changing, const std::string& what)
{
    CovariateAttributes attributes;
    // Read first because it decides whether "mean" is needed: a centred covariate may come without
    // one and keeps the default of 0.
    attributes.centered = logicalAttribute(x, "centered", what);
    if (!attributes.centered)
    {
        attributes.mean = finiteAttribute(x, "mean", what);
    }
    // The length of the whole object, which for a matrix is actors times periods, so the loop
    // below reaches each cell and not just the first column.
    const R_xlen_t size = XLENGTH(x);
    SEXP imputation = attribute(x, "imputationValues");
    if (imputation != R_NilValue)
    {
        const std::string imputationWhat = what + ": \"imputationValues\"";
        // An integer vector is refused rather than converted, because the values are later read
        // through REAL, which is valid for double storage alone.
        if (TYPEOF(imputation) != REALSXP)
        {
            inputError(imputationWhat, std::string("expected a double vector, found ") +
                Rf_type2char(TYPEOF(imputation)));
        }
        // Imputation values are looked up by the same index as the covariate's own values, so the
        // lengths must agree: a 50 x 3 matrix needs 150 of them. Only the length is compared, not
        // the dimensions.
        if (XLENGTH(imputation) != size)
        {
            inputError(imputationWhat, "expected " + std::to_string(size) +
                " values like the covariate, found " + std::to_string(XLENGTH(imputation)));
        }
        // The pointer is kept, not the numbers, so the R object must outlive this description.
        attributes.imputationValues = imputation;
    }
    // An infinite value, stored or imputed, would make every centred value
    // and similarity of the covariate unusable.
    const double* values = REAL(x);
    for (R_xlen_t i = 0; i < size; i++)
    {
        // ISNAN holds for R's NA as well as for NaN, so this branch takes the numbers and the
        // infinities. The imputation value beside a present number is not examined, because
        // covariateValue does not read it.
        if (!ISNAN(values[i]))
        {
            checkFinite(values[i], what, "the value of " + actorPosition(i, n, changing));
            continue;
        }
        // Without imputation values a missing cell needs no check: covariateValue then falls back
        // to 0 or to the mean, which has already passed finiteAttribute.
        if (imputation != R_NilValue)
        {
            // A gap in the imputation values matters only where the covariate has one too. For the
            // values (1, NA), the imputation (NA, 3) passes and (3, NA) is refused.
            if (ISNAN(REAL(imputation)[i]))
            {
                inputError(what + ": \"imputationValues\"", "the value of " +
                    actorPosition(i, n, changing) + " is missing and so is its imputation value");
            }
            checkFinite(REAL(imputation)[i], what + ": \"imputationValues\"",
                "the imputation value of " + actorPosition(i, n, changing));
        }
    }
    attributes.similarityMean = finiteAttribute(x, "simMean", what);
    attributes.similarityMeans = similarityMeansAttribute(x, what);
    attributes.range = finiteAttribute(x, "range", what);
    return attributes;
}

// The value at position i, imputed when it is NA or NaN.
double covariateValue(SEXP x, R_xlen_t i, const CovariateAttributes& attributes, bool& rMissing)
{
    const double value = REAL(x)[i];
    // Set on both paths, so the caller can flag the cell as missing although a number is stored
    // for it.
    rMissing = ISNAN(value);
    if (!rMissing)
    {
        return value;
    }
    // Imputation values take precedence even over centring. With a mean of 2.5, a missing value
    // becomes 2.5 when not centred and 0 when centred, but 4 in both cases if its imputation value
    // is 4.
    if (attributes.imputationValues != R_NilValue)
    {
        return REAL(attributes.imputationValues)[i];
    }
    return attributes.centered ? 0.0 : attributes.mean;
}

// Works through the base class, so constant and changing covariates share it.
void setDescription(Covariate* pCovariate, const CovariateAttributes& attributes)
{
    pCovariate->mean(attributes.mean);
    pCovariate->similarityMean(attributes.similarityMean);
    for (const auto& mean : attributes.similarityMeans)
    {
        // The setter takes the two parts of the pair in the opposite order, second before first.
        pCovariate->similarityMeans(mean.second, mean.first);
    }
    pCovariate->range(attributes.range);
}

// Expects x to hold covariateN() doubles and the attributes to come from covariateAttributes on
// the same x. Nothing is checked here, and a shorter x would be read past its end.
void fillConstantCovariate(SEXP x, const CovariateAttributes& attributes,
    ConstantCovariate* pCovariate)
{
    const int n = pCovariate->covariateN();
    for (int a = 0; a < n; a++)
    {
        bool missing = false;
        const double value = covariateValue(x, a, attributes, missing);
        pCovariate->value(a, value);
        pCovariate->missing(a, missing);
    }
    setDescription(pCovariate, attributes);
}

// As for the constant case, the caller has checked x: covariateN() rows and periodCount() columns
// of doubles.
void fillChangingCovariate(SEXP x, const CovariateAttributes& attributes,
    ChangingCovariate* pCovariate)
{
    const int n = pCovariate->covariateN();
    for (int p = 0; p < pCovariate->periodCount(); p++)
    {
        for (int a = 0; a < n; a++)
        {
            bool missing = false;
            // R stores a matrix column by column, and a column is a period here: with 50 actors,
            // actor 3 of period 2 (both from 0) is at 2 * 50 + 3 = 103. The cast comes before the
            // multiplication so that a large product is not formed in int.
            const double value =
                covariateValue(x, static_cast<R_xlen_t>(p) * n + a, attributes, missing);
            pCovariate->value(a, p, value);
            pCovariate->missing(a, p, missing);
        }
    }
    setDescription(pCovariate, attributes);
}

// The found count stays an R_xlen_t, so the length of a long vector is compared whole instead of
// being cut to int first.
void checkActorCount(R_xlen_t found, int expected)
{
    if (found != expected)
    {
        throw RError("wrong number of actors");
    }
}

// Has to run before covariateAttributes, which reads x through REAL without testing its type.
void checkConstantValues(SEXP x, const std::string& what)
{
    if (TYPEOF(x) != REALSXP)
    {
        inputError(what, std::string("expected a double vector, found ") +
            Rf_type2char(TYPEOF(x)));
    }
}

// The period count of a changing covariate checked against the group.
MatrixShape changingShape(SEXP x, int observations, const std::string& what)
{
    const MatrixShape shape = matrixShape(x, REALSXP, what);
    // Each column holds the values of one period, and periods lie between observations: a group
    // with 4 observations needs exactly 3 columns.
    if (shape.columns + 1 != observations)
    {
        throw RError("wrong number of observations in Changing Covariate");
    }
    return shape;
}

// Dyadic covariates

std::string numberText(double x)
{
    if (ISNAN(x))
    {
        return "NA";
    }
    // The stream writes 3 as "3" and 2.5 as "2.5", where std::to_string would pad both to six
    // decimals.
    std::ostringstream text;
    text << x;
    return text.str();
}

// An actor number from 1, given as a double and truncated, within [1, n].
void checkDyadActor(double x, int n, const char* role, R_xlen_t column, const std::string& what)
{
    // Truncates as the cast in forEachTriple does, so the number checked is the number used: 2.9
    // counts as actor 2, 0.9 becomes 0 and is refused, and n + 0.5 passes as n.
    const double actor = std::trunc(x);
    // Written as a negated range so that NaN, which fails both comparisons, is refused. It also
    // keeps infinite and huge numbers from the later cast to int, where they would be undefined
    // behaviour.
    if (!(actor >= 1 && actor <= n))
    {
        inputError(what, "column " + std::to_string(column + 1) + ": the " + role + " " +
            numberText(x) + " is not in the range [1," + std::to_string(n) + "]");
    }
}

// One matrix of (ego, alter, third) columns.
// A value must be finite, a flag only not NA.
void checkTriples(SEXP triples, int n, int m, const char* thirdName, bool finite,
    const std::string& what)
{
    const int columns = doubleMatrixColumns(triples, 3, what);
    const double* x = REAL(triples);
    for (int c = 0; c < columns; c++)
    {
        // Column c occupies elements 3c to 3c + 2, so column 2 is read from 6, 7 and 8. A matrix
        // without columns passes and stores nothing.
        const R_xlen_t i = static_cast<R_xlen_t>(c) * 3;
        checkDyadActor(x[i], n, "ego", c, what);
        checkDyadActor(x[i + 1], m, "alter", c, what);
        if (ISNAN(x[i + 2]))
        {
            inputError(what, "column " + std::to_string(c + 1) + ": the " + thirdName +
                " is NA");
        }
        // An infinite flag is accepted because fillDyadicPair only compares it with 0.
        if (finite)
        {
            checkFinite(x[i + 2], what,
                "column " + std::to_string(c + 1) + ": the " + thirdName);
        }
    }
}

// n bounds the egos and m the alters. Both matrices are checked before either is stored, since
// fillDyadicPair tests nothing itself. List elements after the second are ignored.
void checkDyadicPair(SEXP pair, int n, int m, const std::string& what)
{
    checkedList(pair, what);
    if (XLENGTH(pair) < 2)
    {
        inputError(what, "expected a list of the values and the missing list, found " +
            std::to_string(XLENGTH(pair)) + " element(s)");
    }
    checkTriples(VECTOR_ELT(pair, 0), n, m, "value", true, what + ": the values");
    checkTriples(VECTOR_ELT(pair, 1), n, m, "flag", false, what + ": the missing list");
}

// Hands every checked (ego, alter, third) column to store, actors from 0.
template<class Store>
void forEachTriple(SEXP triples, Store store)
{
    const double* x = REAL(triples);
    const R_xlen_t columns = XLENGTH(triples) / 3;
    for (R_xlen_t c = 0; c < columns; c++)
    {
        const double* column = x + 3 * c;
        // The column (3, 1, 0.5) arrives as store(2, 0, 0.5). A dyad listed twice is handed over
        // twice, in column order.
        store(static_cast<int>(column[0]) - 1, static_cast<int>(column[1]) - 1, column[2]);
    }
}

// Stores the values of a checked (values, missing list) pair, then marks
// the dyads of the missing list whose flag is not 0.
template<class SetValue, class SetMissing>
void fillDyadicPair(SEXP pair, SetValue setValue, SetMissing setMissing)
{
    // A dyad that is in neither matrix gets no call, so a covariate that was filled before keeps
    // its old entry there.
    forEachTriple(VECTOR_ELT(pair, 0), setValue);
    // A flag of 0 is passed on as false, not skipped.
    forEachTriple(VECTOR_ELT(pair, 1),
        [&setMissing](int ego, int alter, double flag) { setMissing(ego, alter, flag != 0); });
}

void fillDyadicCovariate(SEXP pair, ConstantDyadicCovariate* pCovariate)
{
    fillDyadicPair(
        pair,
        [pCovariate](int ego, int alter, double value) { pCovariate->value(ego, alter, value); },
        [pCovariate](int ego, int alter, bool missing) {
            pCovariate->missing(ego, alter, missing);
        });
}

// The lambdas capture the period, which lets the pair code stay the same as for a constant
// covariate. The period is not tested here; callers must have kept it within the covariate's
// slots.
void fillChangingDyadicPeriod(SEXP pair, ChangingDyadicCovariate* pCovariate, int period)
{
    fillDyadicPair(
        pair,
        [pCovariate, period](int ego, int alter, double value) {
            pCovariate->value(ego, alter, period, value);
        },
        [pCovariate, period](int ego, int alter, bool missing) {
            pCovariate->missing(ego, alter, period, missing);
        });
}

std::string observationWhat(const std::string& what, int period)
{
    return what + ": observation " + std::to_string(period + 1);
}

// Elements 0 to length - 2 each fill a period, which must be one of the
// covariate's slots.
void checkChangingDyadicObservations(SEXP list, int slots, int n, int m, const std::string& what)
{
    checkedList(list, what);
    // The limit applies to the list's length although one element fewer is used: with 4 slots, a
    // list of 4 passes and fills periods 0 to 2.
    if (XLENGTH(list) > slots)
    {
        inputError(what, "expected at most " + std::to_string(slots) +
            " observations, found " + std::to_string(XLENGTH(list)));
    }
    // An empty list and a list of one element both give no passes and are accepted. Checking all
    // the periods before the fill keeps a fault in the third from leaving the first two stored.
    for (R_xlen_t j = 0; j + 1 < XLENGTH(list); j++)
    {
        checkDyadicPair(VECTOR_ELT(list, j), n, m, observationWhat(what, static_cast<int>(j)));
    }
}

void fillChangingDyadicObservations(SEXP list, ChangingDyadicCovariate* pCovariate)
{
    // Must cover the same elements as the loop in checkChangingDyadicObservations; going further
    // would store pairs that nobody checked.
    for (R_xlen_t j = 0; j + 1 < XLENGTH(list); j++)
    {
        fillChangingDyadicPeriod(VECTOR_ELT(list, j), pCovariate, static_cast<int>(j));
    }
}

// The ego and alter sets of a dyadic covariate, from its "nodeSet".
struct DyadicSets
{
    const ActorSet* pFirst;
    const ActorSet* pSecond;
};

DyadicSets dyadicSets(const Data* pData, SEXP covariate, const std::string& what)
{
    SEXP names = requiredAttribute(covariate, "nodeSet", what);
    const std::string namesWhat = what + ": \"nodeSet\"";
    // The position gives the role: the first name is the set of the egos (matrix n), the second
    // that of the alters (m).
    const std::string first = stringElement(names, 0, namesWhat);
    const std::string second = stringElement(names, 1, namesWhat);
    return DyadicSets{namedActorSet(pData, first, what), namedActorSet(pData, second, what)};
}

// Identifies a covariate by its number, from 1, for messages raised before its name is known.
std::string covariateWhat(const char* routine, R_xlen_t i)
{
    return std::string(routine) + ": covariate " + std::to_string(i + 1);
}

std::string covariateWhat(const char* routine, const std::string& name)
{
    return std::string(routine) + ": covariate '" + name + "'";
}

std::string groupWhat(const char* routine)
{
    return std::string(routine) + ": the covariates of a group";
}

// A covariate's name and the prefix of the messages about it.
struct CovariateName
{
    std::string name;
    std::string what;
};

// A fault in the name itself can only be reported by number, so that prefix is used for reading
// it; later messages use the name.
CovariateName covariateName(SEXP x, const char* routine, R_xlen_t i)
{
    CovariateName named;
    named.name = stringAttribute(x, "name", covariateWhat(routine, i));
    named.what = covariateWhat(routine, named.name);
    return named;
}

// What a group's dyadic covariate says before its values are read.
struct DyadicDescription
{
    SEXP covariate;
    CovariateName named;
    DyadicSets sets;
    double mean;
};

// Gathers everything except the values, and can throw at each step, so it has to run before the
// covariate is created. The result borrows the R object and the actor sets.
DyadicDescription dyadicDescription(const Data* pData, SEXP element, const char* routine,
    R_xlen_t i)
{
    SEXP covariate = checkedList(element, covariateWhat(routine, i));
    const CovariateName named = covariateName(covariate, routine, i);
    const DyadicSets sets = dyadicSets(pData, covariate, named.what);
    const double mean = finiteAttribute(covariate, "mean", named.what);
    return DyadicDescription{covariate, named, sets, mean};
}

} // namespace

// The order of the steps matters: the type check permits REAL, the actor count makes n a valid
// bound for x, and the attributes are complete before creation.
void setupConstantCovariateGroup(SEXP groupElement, Data* pData)
{
    const char* routine = "ConstantCovariates";
    forEachGroupElement(groupElement, groupWhat(routine), [&](SEXP x, R_xlen_t i) {
        const CovariateName named = covariateName(x, routine, i);
        checkConstantValues(x, named.what);
        const ActorSet* pSet = nodeSetAttribute(pData, x, named.what);
        checkActorCount(XLENGTH(x), pSet->n());
        const CovariateAttributes attributes =
            covariateAttributes(x, pSet->n(), false, named.what);
        // Creation is part of the last statement, so an error in any step above leaves pData
        // without this covariate.
        fillConstantCovariate(x, attributes, pData->createConstantCovariate(named.name, pSet));
    });
}

void setupChangingCovariateGroup(SEXP groupElement, Data* pData)
{
    const char* routine = "ChangingCovariates";
    forEachGroupElement(groupElement, groupWhat(routine), [&](SEXP x, R_xlen_t i) {
        // Every covariate, not only the first, must have a value per period.
        const MatrixShape shape =
            changingShape(x, pData->observationCount(), covariateWhat(routine, i));
        // The shape was tested before the name was read, which is why its messages use the
        // covariate's number.
        const CovariateName named = covariateName(x, routine, i);
        const ActorSet* pSet = nodeSetAttribute(pData, x, named.what);
        // Both covariateAttributes and the fill split x by the actor count of the set, so the rows
        // must match it first.
        checkActorCount(shape.rows, pSet->n());
        const CovariateAttributes attributes =
            covariateAttributes(x, pSet->n(), true, named.what);
        fillChangingCovariate(x, attributes, pData->createChangingCovariate(named.name, pSet));
    });
}

void setupDyadicCovariateGroup(SEXP groupElement, Data* pData)
{
    const char* routine = "DyadicCovariates";
    forEachGroupElement(groupElement, groupWhat(routine), [&](SEXP element, R_xlen_t i) {
        const DyadicDescription d = dyadicDescription(pData, element, routine, i);
        checkDyadicPair(d.covariate, d.sets.pFirst->n(), d.sets.pSecond->n(), d.named.what);
        ConstantDyadicCovariate* pCovariate =
            pData->createConstantDyadicCovariate(d.named.name, d.sets.pFirst, d.sets.pSecond);
        fillDyadicCovariate(d.covariate, pCovariate);
        // Set separately because the fill, shared with setupDyadicCovariate, leaves the mean
        // alone.
        pCovariate->mean(d.mean);
    });
}

void setupChangingDyadicCovariateGroup(SEXP groupElement, Data* pData)
{
    const char* routine = "ChangingDyadicCovariates";
    forEachGroupElement(groupElement, groupWhat(routine), [&](SEXP element, R_xlen_t i) {
        const DyadicDescription d = dyadicDescription(pData, element, routine, i);
        // The covariate has one slot per observation of the group.
        checkChangingDyadicObservations(d.covariate, pData->observationCount(),
            d.sets.pFirst->n(), d.sets.pSecond->n(), d.named.what);
        ChangingDyadicCovariate* pCovariate =
            pData->createChangingDyadicCovariate(d.named.name, d.sets.pFirst, d.sets.pSecond);
        fillChangingDyadicObservations(d.covariate, pCovariate);
        pCovariate->mean(d.mean);
    });
}

// The sizes come from the covariate itself, so the "name" and "nodeSet" attributes are not read
// here.
void setupConstantCovariate(SEXP vector, ConstantCovariate* pCovariate)
{
    const std::string what = covariateWhat("ConstantCovariates", pCovariate->name());
    checkConstantValues(vector, what);
    checkActorCount(XLENGTH(vector), pCovariate->covariateN());
    // The argument is evaluated before the fill starts, so a bad attribute throws while the
    // covariate still has its old values.
    fillConstantCovariate(vector,
        covariateAttributes(vector, pCovariate->covariateN(), false, what), pCovariate);
}

void setupChangingCovariate(SEXP matrix, ChangingCovariate* pCovariate)
{
    const std::string what = covariateWhat("ChangingCovariates", pCovariate->name());
    // changingShape expects a count of observations; adding 1 makes the test amount to columns ==
    // periodCount().
    const MatrixShape shape = changingShape(matrix, pCovariate->periodCount() + 1, what);
    checkActorCount(shape.rows, pCovariate->covariateN());
    fillChangingCovariate(matrix,
        covariateAttributes(matrix, pCovariate->covariateN(), true, what), pCovariate);
}

void setupDyadicCovariate(SEXP pair, ConstantDyadicCovariate* pCovariate)
{
    checkDyadicPair(pair, pCovariate->pFirstActorSet()->n(),
        pCovariate->pSecondActorSet()->n(),
        covariateWhat("DyadicCovariates", pCovariate->name()));
    fillDyadicCovariate(pair, pCovariate);
}

// The whole list is checked before the first period is overwritten.
void setupChangingDyadicObservations(SEXP list, ChangingDyadicCovariate* pCovariate)
{
    checkChangingDyadicObservations(list, pCovariate->slotCount(),
        pCovariate->pFirstActorSet()->n(), pCovariate->pSecondActorSet()->n(),
        covariateWhat("ChangingDyadicCovariates", pCovariate->name()));
    fillChangingDyadicObservations(list, pCovariate);
}

void unpackChangingDyadicPeriod(SEXP pair, ChangingDyadicCovariate* pCovariate, int period)
{
    const std::string what = observationWhat(
        covariateWhat("ChangingDyadicCovariates", pCovariate->name()), period);
    // The period comes from the caller, not from a position in a checked list, so it needs its own
    // bounds. The last slot is allowed, though the list readers do not reach it when the list is
    // as long as the slots.
    if (period < 0 || period >= pCovariate->slotCount())
    {
        inputError(what, "the covariate has no such observation");
    }
    checkDyadicPair(pair, pCovariate->pFirstActorSet()->n(),
        pCovariate->pSecondActorSet()->n(), what);
    fillChangingDyadicPeriod(pair, pCovariate, period);
}

} // namespace korva

using namespace korva;

extern "C" {

// The work sits in a lambda so that runRoutine, not R, calls the code that may throw: a C++
// exception must not unwind through R's C frames. The four routines differ only in the group
// reader they pass.
SEXP ConstantCovariates(SEXP dataPointer, SEXP groups)
{
    return runRoutine(
        [&]() { return readGroups(dataPointer, groups, setupConstantCovariateGroup); });
}

SEXP ChangingCovariates(SEXP dataPointer, SEXP groups)
{
    return runRoutine(
        [&]() { return readGroups(dataPointer, groups, setupChangingCovariateGroup); });
}

SEXP DyadicCovariates(SEXP dataPointer, SEXP groups)
{
    return runRoutine(
        [&]() { return readGroups(dataPointer, groups, setupDyadicCovariateGroup); });
}

SEXP ChangingDyadicCovariates(SEXP dataPointer, SEXP groups)
{
    return runRoutine(
        [&]() { return readGroups(dataPointer, groups, setupChangingDyadicCovariateGroup); });
}

}
