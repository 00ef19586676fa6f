#include "network/Set_Operation.h"

namespace korva
{

// constexpr construction: the values are in place before any dynamic
// initialisation of other translation units can read them.
const Set_Operation Set_Operation::UNION(0);
const Set_Operation Set_Operation::INTERSECTION(1);
const Set_Operation Set_Operation::SYMDIFF(2);
const Set_Operation Set_Operation::SET_MINUS(3);

} // namespace korva
