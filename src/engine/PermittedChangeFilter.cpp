/*
 * Stores its variable's pointer without taking ownership: the destructor here deletes nothing.
 */
#include "engine/PermittedChangeFilter.h"

namespace korva
{

PermittedChangeFilter::PermittedChangeFilter(NetworkVariable* pOwnerVariable) :
    lpOwnerVariable(pOwnerVariable)
{
}

PermittedChangeFilter::~PermittedChangeFilter()
{
}

} // namespace korva
