/*
 * Fixes the three key numbers of a choice; no setter changes them later.
 */
#include "ml/Option.h"

namespace korva
{

Option::Option(int variable, int ego, int alter) : lvariable(variable), lego(ego), lalter(alter)
{
}

} // namespace korva
