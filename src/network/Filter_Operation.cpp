/*
 * Both constants have constexpr constructors and literal arguments, so other static initializers
 * can use them.
 */
#include "network/Filter_Operation.h"

namespace korva
{

const Filter_Operation Filter_Operation::FILTER(0);
const Filter_Operation Filter_Operation::KEEP(1);

} // namespace korva
