#ifndef KORVA_EFFECTS_GENERIC_COVARIATEFORMS_H
#define KORVA_EFFECTS_GENERIC_COVARIATEFORMS_H

#include <functional>
#include <memory>
#include <string>

namespace korva
{

class AlterFunction;

// How the contribution E and the statistic S of a generic effect are made
// from a function F of an actor attribute, F(x) with exclude missing x.
// Conditions are on the attribute, equal meaning less than 1e-6 apart.
enum CovariateForm
{
    // E = F(false), S = F(true).
    MISSING_EXCLUDED,
    // Counted only where ego and alter have equal values.
    HOMOGENEOUS,
    // Counted only where their values differ.
    JUMP,
    // E = F(false); S = F(true), or 0 where ego or alter is missing.
    PLAIN
};

struct CovariateFormFunctions
{
    std::unique_ptr<AlterFunction> effect;
    std::unique_ptr<AlterFunction> statistic;
};

// E and S of the form, F built by build(excludeMissing), the conditions on
// the attribute of the name. The contribution counts every value, imputed
// ones included; the statistic leaves missing values out, and in the
// conditional forms gives 0 for a tie whose ego or alter is missing.
CovariateFormFunctions covariateFormFunctions(CovariateForm form, const std::string& attribute,
    const std::function<std::unique_ptr<AlterFunction>(bool excludeMissing)>& build);

} // namespace korva

#endif
