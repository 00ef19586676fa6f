#ifndef KORVA_RINTERFACE_MLROUTINES_H
#define KORVA_RINTERFACE_MLROUTINES_H

#include <vector>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class MLSimulation;

// The scores and derivatives of a likelihood simulation laid out by the rows
// of the effects data frames, all frames in order: scores one value per row;
// derivatives for each row in turn, one value for a rate row (the basic-rate
// derivative of the row's own group and period, else 0) and for any other
// row one value per non-rate row of the same frame. Both vectors are sized
// by the caller (rows and rows squared) and filled with zeros beforehand.
// period and group count from 0. A rate row other than the basic rate
// raises an RError.
void getScores(SEXP effects, int period, int group, const MLSimulation* pSimulation,
    std::vector<double>* pDerivatives, std::vector<double>* pScores);

} // namespace korva

#endif
