#ifndef KORVA_RINTERFACE_EXTERNALPOINTERS_H
#define KORVA_RINTERFACE_EXTERNALPOINTERS_H

#include <vector>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;
class Model;

// The groups of a study, one Data per group, in the order R gave them.
// Owned by the vector, which R holds until deleteData.
typedef std::vector<Data*> GroupList;

// External pointers to the objects that R holds between calls. Each kind has
// its own tag so that a pointer of one kind (or one already deleted, whose
// address is cleared) is refused with an R error instead of being used as
// another. No finalizers: the objects live until deleteData / deleteModel.
SEXP groupListPointer(GroupList* pGroups);
GroupList* pGroupList(SEXP pointer);

SEXP modelPointer(Model* pModel);
// Null when the address is null (deleteModel accepts that).
Model* pModelOrNull(SEXP pointer);
Model* pModel(SEXP pointer);

// Pointers to effect descriptions owned by a model; the address may be null
// (basic-rate, setting-rate and scale rows).
SEXP effectPointer(const void* pEffectInfo);
// The address of an effect pointer (possibly null), after checking its kind.
void* effectPointerAddress(SEXP pointer);

void clearPointer(SEXP pointer);

} // namespace korva

#endif
