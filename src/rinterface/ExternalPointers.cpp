/*
 * Wraps C++ addresses as R external pointers and unwraps them again. Pointers are made through
 * makePointer, which attaches a tag symbol, and read through address, which compares that tag
 * first. The typed readers then cast the void pointer, which is right only while each tag stands
 * for one type.
 */
#include "rinterface/ExternalPointers.h"

#include <string>

#include "utils/RError.h"

namespace korva
{

namespace
{

const char* const GROUPS_TAG = "Lindvar.groups";
const char* const MODEL_TAG = "Lindvar.model";
const char* const EFFECT_TAG = "Lindvar.effect";

SEXP makePointer(void* address, const char* tag)
{
    return R_MakeExternalPtr(address, Rf_install(tag), R_NilValue);
}

void* address(SEXP pointer, const char* tag, const char* what, bool nullAllowed)
{
    // Rf_install gives the same symbol for the same string, so comparing the two pointers compares
    // the tags. The type is tested first because only an external pointer has a tag to read.
    if (TYPEOF(pointer) != EXTPTRSXP || R_ExternalPtrTag(pointer) != Rf_install(tag))
    {
        throw RError(std::string("expected ") + what);
    }
    void* p = R_ExternalPtrAddr(pointer);
    if (!p && !nullAllowed)
    {
        throw RError(std::string(what) + " has been deleted");
    }
    return p;
}

} // namespace

SEXP groupListPointer(GroupList* pGroups)
{
    return makePointer(pGroups, GROUPS_TAG);
}

GroupList* pGroupList(SEXP pointer)
{
    return static_cast<GroupList*>(
        address(pointer, GROUPS_TAG, "the data pointer made by setupData", false));
}

SEXP modelPointer(Model* pModel)
{
    return makePointer(pModel, MODEL_TAG);
}

Model* pModelOrNull(SEXP pointer)
{
    return static_cast<Model*>(
        address(pointer, MODEL_TAG, "the model pointer made by effects", true));
}

Model* pModel(SEXP pointer)
{
    return static_cast<Model*>(
        address(pointer, MODEL_TAG, "the model pointer made by effects", false));
}

SEXP effectPointer(const void* pEffectInfo)
{
    return makePointer(const_cast<void*>(pEffectInfo), EFFECT_TAG);
}

void* effectPointerAddress(SEXP pointer)
{
    return address(pointer, EFFECT_TAG, "an effect pointer made by effects", true);
}

void clearPointer(SEXP pointer)
{
    R_ClearExternalPtr(pointer);
}

} // namespace korva
