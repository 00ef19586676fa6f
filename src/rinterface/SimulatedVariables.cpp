// Simulated end values of the dependent variables as R objects.
#include "rinterface/SimulatedVariables.h"
#include "rinterface/Protected.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/BehaviorVariable.h"
#include "engine/ContinuousVariable.h"
#include "engine/DependentVariable.h"
#include "engine/NetworkVariable.h"
#include "network/Network.h"
#include "network/TieIterator.h"

namespace korva
{

// R stores matrices by column, so the three fields of a tie lie rows cells apart. With 5 ties, tie
// 0 fills cells 0, 5 and 10. The test on r keeps the writes inside the matrix if the iterator
// yields more ties than tieCount() gave.
SEXP getEdgeList(const Network& rNetwork)
{
    const int rows = rNetwork.tieCount();
    Protected edges(Rf_allocMatrix(INTSXP, rows, 3));
    int* pEdges = INTEGER(edges.get());
    int r = 0;
    for (TieIterator iter = rNetwork.ties(); iter.valid() && r < rows; iter.next(), r++)
    {
        pEdges[r] = iter.ego() + 1;
        pEdges[r + rows] = iter.alter() + 1;
        pEdges[r + 2 * rows] = iter.value();
    }
    return edges.get();
}

SEXP net_to_sexp(const Network* pNetwork)
{
    if (!pNetwork)
    {
        throw std::invalid_argument("net_to_sexp: no network");
    }
    return getEdgeList(*pNetwork);
}

// Rf_allocMatrix leaves integer cells unset, so all are zeroed before the ties are written.
SEXP getAdjacency(const Network& rNetwork)
{
    const int n = rNetwork.n();
    const int m = rNetwork.m();
    Protected adjacency(Rf_allocMatrix(INTSXP, n, m));
    int* pValues = INTEGER(adjacency.get());
    const R_xlen_t size = static_cast<R_xlen_t>(n) * m;
    for (R_xlen_t k = 0; k < size; k++)
    {
        pValues[k] = 0;
    }
    for (TieIterator iter = rNetwork.ties(); iter.valid(); iter.next())
    {
        // Column-major index with actors from 0: in a matrix of 3 senders, the tie from 1 to 2
        // goes to cell 1 + 2 * 3 = 7. The cast keeps the product from overflowing int in large
        // networks.
        pValues[iter.ego() + static_cast<R_xlen_t>(iter.alter()) * n] = iter.value();
    }
    return adjacency.get();
}

// The new vector needs no protection here, since nothing else is allocated in R before it is
// returned.
SEXP getBehaviorValues(const BehaviorVariable& rVariable)
{
    const int n = rVariable.n();
    SEXP values = Rf_allocVector(INTSXP, n);
    std::copy(rVariable.values(), rVariable.values() + n, INTEGER(values));
    return values;
}

SEXP getContinuousValues(const ContinuousVariable& rVariable)
{
    const int n = rVariable.n();
    SEXP values = Rf_allocVector(REALSXP, n);
    std::copy(rVariable.values(), rVariable.values() + n, REAL(values));
    return values;
}

SEXP var_to_sexp(const DependentVariable* pVariable)
{
    if (!pVariable)
    {
        throw std::invalid_argument("var_to_sexp: no variable");
    }
    // The static casts in this function rely on these kind tests, so each cast must stay under its
    // own test. A variable that passes neither test ends in the exception below.
    if (pVariable->networkVariable())
    {
        return getEdgeList(*static_cast<const NetworkVariable*>(pVariable)->pNetwork());
    }
    if (pVariable->behaviorVariable())
    {
        return getBehaviorValues(*static_cast<const BehaviorVariable*>(pVariable));
    }
    throw std::domain_error(pVariable->name() + ": unexpected class of DependentVariable");
}

} // namespace korva
