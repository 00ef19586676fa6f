#ifndef KORVA_EFFECTS_GENERIC_BINARYFUNCTION_H
#define KORVA_EFFECTS_GENERIC_BINARYFUNCTION_H

#include <memory>

#include "effects/generic/AlterFunction.h"

namespace korva
{

// A combinator of two alter functions, which it owns: both are initialised
// and prepared for each ego in turn, the first before the second. A null
// part is skipped.
class BinaryFunction : public AlterFunction
{
public:
    BinaryFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction);
    ~BinaryFunction() override;

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using AlterFunction::initialize;
    void preprocessEgo(int ego) override;

protected:
    const AlterFunction* pFirstFunction() const
    {
        return lpFirstFunction.get();
    }

    const AlterFunction* pSecondFunction() const
    {
        return lpSecondFunction.get();
    }

private:
    std::unique_ptr<AlterFunction> lpFirstFunction;
    std::unique_ptr<AlterFunction> lpSecondFunction;
};

} // namespace korva

#endif
