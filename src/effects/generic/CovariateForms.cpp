/*
 * Makes the contribution and the statistic as two separate function trees, wrapping what build
 * returns in conditional functions. Each tree owns its parts, so build is run once for each. The
 * condition on equal values goes on first and the missing-value condition around it, so the latter
 * is asked first when the statistic is evaluated.
 */
#include "effects/generic/CovariateForms.h"

#include <utility>

#include "effects/generic/ConditionalFunction.h"
#include "effects/generic/EqualCovariatePredicate.h"
#include "effects/generic/MissingCovariatePredicate.h"

namespace korva
{

namespace
{

typedef std::unique_ptr<AlterFunction> Fn;
typedef std::unique_ptr<AlterPredicate> Predicate;

// Ownership passes to the new function through release; an empty pointer arrives as a null part,
// which counts as 0.
Fn conditional(Predicate predicate, Fn first, Fn second)
{
    return Fn(new ConditionalFunction(predicate.release(), first.release(), second.release()));
}

// The function where the condition on the attribute holds (equal values
// for the homogeneous form, different ones for the jump form), else 0.
Fn restricted(CovariateForm form, const std::string& attribute, Fn function)
{
    if (form == HOMOGENEOUS)
    {
        return conditional(Predicate(new EqualCovariatePredicate(attribute)),
            std::move(function), nullptr);
    }
    // The jump form uses the same predicate with the parts swapped: values 1 and 3 are unequal, so
    // the function is evaluated, while 3 and 3 give 0.
    if (form == JUMP)
    {
        return conditional(Predicate(new EqualCovariatePredicate(attribute)), nullptr,
            std::move(function));
    }
    return function;
}

} // namespace

CovariateFormFunctions covariateFormFunctions(CovariateForm form, const std::string& attribute,
    const std::function<Fn(bool excludeMissing)>& build)
{
    CovariateFormFunctions functions;
    functions.effect = restricted(form, attribute, build(false));
    functions.statistic = restricted(form, attribute, build(true));
    if (form != MISSING_EXCLUDED)
    {
        // The null first part gives 0 where the missing-value predicate holds.
        functions.statistic = conditional(Predicate(new MissingCovariatePredicate(attribute)),
            nullptr, std::move(functions.statistic));
    }
    return functions;
}

} // namespace korva
