#ifndef KORVA_RINTERFACE_COVARIATEREADERS_H
#define KORVA_RINTERFACE_COVARIATEREADERS_H

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;
class ConstantCovariate;
class ChangingCovariate;
class ConstantDyadicCovariate;
class ChangingDyadicCovariate;

// Readers of the actor and dyadic covariates of a group. A covariate is
// checked as a whole before it is created, so a refused covariate leaves no
// trace in the group; the covariates before it stay.
//
// Actor covariates are double vectors (constant) or actors x periods
// matrices (changing) with their description in attributes; NA and NaN
// values are imputed (from "imputationValues", else 0 when "centered", else
// "mean") and marked missing. Dyadic covariates are lists of two 3-row
// double matrices of (ego, alter, value) and (ego, alter, missing flag)
// columns, ego and alter from 1.

void setupConstantCovariateGroup(SEXP groupElement, Data* pData);
void setupChangingCovariateGroup(SEXP groupElement, Data* pData);
void setupDyadicCovariateGroup(SEXP groupElement, Data* pData);
void setupChangingDyadicCovariateGroup(SEXP groupElement, Data* pData);

// Fill a covariate that exists already from its R object; the covariate's
// mean and other attributes are set as well.
void setupConstantCovariate(SEXP vector, ConstantCovariate* pCovariate);
void setupChangingCovariate(SEXP matrix, ChangingCovariate* pCovariate);

// Fill the values and missing flags of a dyadic covariate (not its mean).
void setupDyadicCovariate(SEXP pair, ConstantDyadicCovariate* pCovariate);
// Elements 0 to length - 2 of the list give the periods; the last is not read.
void setupChangingDyadicObservations(SEXP list, ChangingDyadicCovariate* pCovariate);
void unpackChangingDyadicPeriod(SEXP pair, ChangingDyadicCovariate* pCovariate, int period);

} // namespace korva

#endif
