#ifndef KORVA_EFFECTS_GENERIC_CONDITIONALFUNCTION_H
#define KORVA_EFFECTS_GENERIC_CONDITIONALFUNCTION_H

#include <memory>

#include "effects/generic/AlterPredicate.h"
#include "effects/generic/BinaryFunction.h"

namespace korva
{

// The first function where the predicate holds, else the second; a null
// part stands for 0. Only the part chosen is evaluated.
class ConditionalFunction : public BinaryFunction
{
public:
    ConditionalFunction(AlterPredicate* pPredicate, AlterFunction* pFirstFunction,
        AlterFunction* pSecondFunction);
    ~ConditionalFunction() override;

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using BinaryFunction::initialize;
    void preprocessEgo(int ego) override;
    double value(int alter) const override;

private:
    // value() is const for functions but not for predicates.
    std::unique_ptr<AlterPredicate> lpPredicate;
};

} // namespace korva

#endif
