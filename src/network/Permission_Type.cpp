/*
 * Defines the shared permission constants, which differ only in their integer value.
 */
#include "network/Permission_Type.h"

namespace korva
{

const Permission_Type Permission_Type::BOTH(0);
const Permission_Type Permission_Type::UP(1);
const Permission_Type Permission_Type::DOWN(2);

} // namespace korva
