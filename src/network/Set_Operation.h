/*
 * Wraps an integer code in a class of its own, so that the explicit constructor keeps a plain int
 * from being taken for a set operation. Objects compare by that code, so a copy equals its
 * constant.
 */
#ifndef KORVA_NETWORK_SET_OPERATION_H
#define KORVA_NETWORK_SET_OPERATION_H

namespace korva
{

// The set operation that a GeneralTieIterator computes from two sources.
class Set_Operation
{
public:
    static const Set_Operation UNION;
    static const Set_Operation INTERSECTION;
    static const Set_Operation SYMDIFF;
    static const Set_Operation SET_MINUS;

    constexpr explicit Set_Operation(int value) : lvalue(value) {}

    constexpr int value() const { return lvalue; }
    constexpr bool operator==(const Set_Operation& other) const { return lvalue == other.lvalue; }
    constexpr bool operator!=(const Set_Operation& other) const { return lvalue != other.lvalue; }

private:
    int lvalue;
};

} // namespace korva

#endif
