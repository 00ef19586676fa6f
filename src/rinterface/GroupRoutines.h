#ifndef KORVA_RINTERFACE_GROUPROUTINES_H
#define KORVA_RINTERFACE_GROUPROUTINES_H

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;

// Reads one group's element of a group routine's list into its Data.
typedef void (*GroupReader)(SEXP groupElement, Data* pData);

// The common body of the group routines: checks that the list has one
// element per group and hands element g and group g to the reader in order.
// Raises "wrong number of groups" before anything is read otherwise.
SEXP readGroups(SEXP dataPointer, SEXP perGroupList, GroupReader reader);

} // namespace korva

#endif
