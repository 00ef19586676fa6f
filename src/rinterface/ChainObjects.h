#ifndef KORVA_RINTERFACE_CHAINOBJECTS_H
#define KORVA_RINTERFACE_CHAINOBJECTS_H

#include <vector>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Chain;
class Data;
class MiniStep;
class Model;

// Ministeps and chains as R objects: data frames for inspection in R, lists
// of ministep lists that R keeps and hands back to rebuild a chain, and the
// per-ministep matrices of change contributions.
//
// Ids in these objects count from 0: the variable id (the position among
// the group's dependent variables), the ego and the alter. Every function
// that returns an R object returns a new, unprotected one, which the caller
// protects at once.

// Columns "Aspect", "Var", "VarName", "Ego", "Alter", "Diff", "ReciRate",
// "LogOptionSetProb", "LogChoiceProb", "Diagonal", with compact automatic
// row names and the class "data.frame". R NULL for a ministep that is
// neither a network nor a behaviour ministep.
SEXP getMiniStepDF(const MiniStep& rMiniStep);
// One row per ministep in vector order (each must be a network or
// behaviour ministep); sorted reorders the rows by variable, ego and alter
// through R's order and [.data.frame.
SEXP getDFFromVector(const std::vector<MiniStep*>& rMiniSteps, bool sorted);
// The ministeps between the chain's sentinels, in chain order unless sorted.
SEXP getChainDF(const Chain& rChain, bool sorted);
// The chain's frame with the frames of its initial-state and end-state
// differences as the attributes "initialStateDifferences" and
// "endStateDifferences", class c("chains.data.frame", "data.frame").
SEXP getChainDFPlus(const Chain& rChain, bool sorted);

// The 13 unnamed elements: aspect, variable id, variable name, ego, alter,
// behaviour change, reciprocal rate, log option-set probability, log choice
// probability, NULL, NULL, whether the option is missing in the period,
// whether the ministep is diagonal.
SEXP getMiniStepList(const MiniStep& rMiniStep, int period);
// One ministep list per ministep (for the chain's period), with the
// attributes "mu", "sigma2", "finalReciprocalRate",
// "initialStateDifferences" and "endStateDifferences".
SEXP getChainList(const Chain& rChain);

// A new ministep of the group, owned by the caller, from a ministep list.
// Only the aspect, the variable name, ego, alter, the behaviour change and
// the diagonal flag are read; rates and probabilities are left for the
// caller to compute. Faults in the list raise an RError.
MiniStep* makeMiniStepFromList(Data* pData, SEXP ministepList);
// A new chain of the period (from 0) of the group, owned by the caller:
// the ministeps of the list in order and the initial-state differences of
// its attribute. Its end-state differences, rates and probabilities are
// left for the caller. Faults in the list raise an RError, a period
// outside the group std::out_of_range.
Chain* makeChainFromList(Data* pData, SEXP chainList, int period);

// One element per ministep of the chain: a double matrix with one row per
// "eval", "endow" and "creation" row of the variable's effects frame (in
// frame order) and one column per option, with the attributes
// "effectNames", "effectTypes", "networkName" and "networkType". R NULL for
// a ministep whose variable has no frame among effectsFrames. The effect
// pointers of the frames are checked against the model before use.
SEXP getChangeContributionsList(const Chain& rChain, SEXP effectsFrames, const Model* pModel);

} // namespace korva

#endif
