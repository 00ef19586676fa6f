#ifndef KORVA_NETWORK_FILTER_OPERATION_H
#define KORVA_NETWORK_FILTER_OPERATION_H

namespace korva
{

// How a filtering GeneralTieIterator reads its flags: FILTER keeps the
// actors whose flag is false, KEEP those whose flag is true.
class Filter_Operation
{
public:
    static const Filter_Operation FILTER;
    static const Filter_Operation KEEP;

    constexpr explicit Filter_Operation(int value) : lvalue(value) {}

    constexpr int value() const { return lvalue; }
    constexpr bool operator==(const Filter_Operation& other) const { return lvalue == other.lvalue; }
    constexpr bool operator!=(const Filter_Operation& other) const { return lvalue != other.lvalue; }

private:
    int lvalue;
};

} // namespace korva

#endif
