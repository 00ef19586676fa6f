#ifndef KORVA_RINTERFACE_BEHAVIORREADERS_H
#define KORVA_RINTERFACE_BEHAVIORREADERS_H

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;
class BehaviorLongitudinalData;
class ContinuousLongitudinalData;

// Readers of the discrete and continuous behaviour variables of a group.
// Each variable is a list of a value matrix (integer for discrete, double
// for continuous behaviour) and a logical matrix of missing flags, one row
// per actor and one column per observation; its description lies in
// attributes of the value matrix. The variable's data are created as soon
// as its actor set is known, so a variable refused afterwards stays in the
// group without values; anything wrong is found before a value is stored.

void setupBehaviorGroup(SEXP groupElement, Data* pData);
void setupContinuousGroup(SEXP groupElement, Data* pData);

void setupBehavior(SEXP variable, BehaviorLongitudinalData* pBehaviorData);
void setupContinuous(SEXP variable, ContinuousLongitudinalData* pContinuousData);

} // namespace korva

#endif
