#ifndef KORVA_NETWORK_PERMISSION_TYPE_H
#define KORVA_NETWORK_PERMISSION_TYPE_H

namespace korva
{

// The permitted direction of tie change in a setting: BOTH (ties may be
// created and dissolved), UP (only created), DOWN (only dissolved).
class Permission_Type
{
public:
    static const Permission_Type BOTH;
    static const Permission_Type UP;
    static const Permission_Type DOWN;

    constexpr explicit Permission_Type(int value) : lvalue(value) {}

    constexpr int value() const { return lvalue; }
    constexpr bool operator==(const Permission_Type& other) const { return lvalue == other.lvalue; }
    constexpr bool operator!=(const Permission_Type& other) const { return lvalue != other.lvalue; }

private:
    int lvalue;
};

} // namespace korva

#endif
