#ifndef KORVA_RINTERFACE_SIMULATEDVARIABLES_H
#define KORVA_RINTERFACE_SIMULATEDVARIABLES_H

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class BehaviorVariable;
class ContinuousVariable;
class DependentVariable;
class Network;

// The simulated end values of dependent variables as fresh, unprotected R
// objects (the caller protects them); nothing is stored.

// An integer matrix with one row per tie, in the order of the network's
// tie iterator: sender + 1, receiver + 1 and the tie's value.
SEXP getEdgeList(const Network& rNetwork);
SEXP net_to_sexp(const Network* pNetwork);

// An integer n x m matrix (senders x receivers) of tie values, 0 elsewhere.
SEXP getAdjacency(const Network& rNetwork);

// An integer vector of the variable's current values, in actor order.
SEXP getBehaviorValues(const BehaviorVariable& rVariable);

// A real vector of the continuous variable's current values, in actor order.
SEXP getContinuousValues(const ContinuousVariable& rVariable);

// The edge list of the current network of a network variable, the values
// of a behaviour variable. Other kinds throw std::domain_error
// "<name>: unexpected class of DependentVariable".
SEXP var_to_sexp(const DependentVariable* pVariable);

} // namespace korva

#endif
