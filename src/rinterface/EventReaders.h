#ifndef KORVA_RINTERFACE_EVENTREADERS_H
#define KORVA_RINTERFACE_EVENTREADERS_H

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;

// Readers of the composition changes of a group (the routine ExogEvent) and
// the routine Constraints, which adds constraints between networks to every
// group.
//
// Each element of a group's list belongs to one actor set (its attribute
// "nodeSet") and holds two parts: the events, a list of four equally long
// vectors (type: 1 joins, else leaves; period from 1; actor from 1; time
// within the period), and the activity, a logical actors x observations
// matrix. An element is checked as a whole before anything of it is stored.

void setupExogenousEventGroup(SEXP groupElement, Data* pData);
void setupExogenousEventSet(SEXP element, Data* pData);

} // namespace korva

#endif
