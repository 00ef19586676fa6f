#ifndef KORVA_EFFECTS_GENERIC_INTALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INTALTERFUNCTION_H

namespace korva
{

// The value of a counting alter function as the count itself. Objects are
// never deleted through this interface, so it has no virtual destructor.
class IntAlterFunction
{
public:
    virtual int intValue(int alter) = 0;

protected:
    ~IntAlterFunction() = default;

    // For counting functions in a square-root mode, whose values are no
    // longer counts: std::logic_error.
    [[noreturn]] static void throwSquareRootError();
};

} // namespace korva

#endif
