#ifndef KORVA_RINTERFACE_TARGETROUTINES_H
#define KORVA_RINTERFACE_TARGETROUTINES_H

#include <vector>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;
class EffectRows;
class StatisticCalculator;

// The static change contributions of one labelled row (see labelledRow),
// owned by the calculator: one array per ego of valuesPerEgo values (3 for
// a behaviour effect, changes -1, 0 and +1; one per alter for a network
// effect). Rows other than evaluation rows of one-mode, two-mode and
// behaviour variables are not collected.
struct ChangeContributionValues
{
    bool lcollected;
    int lvaluesPerEgo;
    std::vector<double*> legoValues;
};

// Appends one entry per labelled row, in row order, so that entry k belongs
// to label k of createRObjectAttributes. The calculator's error for a
// description without contributions propagates. Nothing happens with a
// null out.
void getChangeContributionStatistics(const EffectRows& rRows,
    const StatisticCalculator& rCalculator, const Data* pData,
    std::vector<ChangeContributionValues>* pOut);

// The two variants of getTargets (their arguments are those of getTargets):
// per group a list with one element per observation, whose element j + 1
// holds period j's per-actor statistics; and per group a list with one
// element per period holding the static change contributions at the start
// of the period. Slot k of every such element belongs to label k of the
// attributes "effectNames", "effectTypes", "networkNames" and
// "networkTypes" of the outer list; slots of rows without values hold
// NULL. New, unprotected results.
SEXP getTargetActorStatistics(SEXP dataPointer, SEXP modelPointer, SEXP effects,
    SEXP parallelRun);
SEXP getTargetsChangeContributions(SEXP dataPointer, SEXP modelPointer, SEXP effects,
    SEXP parallelRun);

} // namespace korva

#endif
