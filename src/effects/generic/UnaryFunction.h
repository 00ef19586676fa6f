#ifndef KORVA_EFFECTS_GENERIC_UNARYFUNCTION_H
#define KORVA_EFFECTS_GENERIC_UNARYFUNCTION_H

#include <memory>

#include "effects/generic/AlterFunction.h"

namespace korva
{

// A combinator that transforms the values of one alter function, which it
// owns and initialises and prepares for each ego.
class UnaryFunction : public AlterFunction
{
public:
    explicit UnaryFunction(AlterFunction* pFunction);
    ~UnaryFunction() override;

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using AlterFunction::initialize;
    void preprocessEgo(int ego) override;

protected:
    const AlterFunction* pFunction() const
    {
        return lpFunction.get();
    }

private:
    std::unique_ptr<AlterFunction> lpFunction;
};

} // namespace korva

#endif
