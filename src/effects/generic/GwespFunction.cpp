/*
 * Looks up how many configurations link ego and alter and turns that count into a weight with
 * diminishing growth. Binding fetches the table and fills the weights, so value and countWeights
 * need it first.
 */
#include "effects/generic/GwespFunction.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "model/tables/EgocentricConfigurationTable.h"
#include "network/Network.h"

namespace korva
{

GwespFunction::GwespFunction(std::string name, TableAccessor tableAccessor, double alpha) :
    NetworkAlterFunction(std::move(name)),
    ltableAccessor(tableAccessor),
    lexpA(std::exp(alpha / 100)),
    loneMinusExpMinusA(1 - std::exp(-alpha / 100)),
    lpTable(nullptr)
{
    if (alpha < 0)
    {
        throw std::runtime_error("Gwesp must have nonnegative internal effect parameter");
    }
}

void GwespFunction::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkAlterFunction::initialize(pData, pState, period, pCache);
    lpTable = requireTable((pNetworkCache()->*ltableAccessor)());
    const int m = pNetwork()->m();
    lweights.assign(m, 0);
    // q holds the k-th power without calling pow. If exp(a) is 2, the base is 0.5 and counts 0 to
    // 3 weigh 0, 1, 1.5 and 1.75.
    double q = 1;
    for (int k = 1; k < m; k++)
    {
        q *= loneMinusExpMinusA;
        lweights[k] = lexpA * (1 - q);
    }
}

double GwespFunction::value(int alter) const
{
    const int count = lpTable->get(alter);
    if (count < static_cast<int>(lweights.size()))
    {
        return lweights[count];
    }
    return weight(count);
}

// The weights pointer refers to lweights itself, so rebinding the function can invalidate it.
bool GwespFunction::countWeights(const int*& rpCounts, const double*& rpWeights,
    int& rSize) const
{
    rpCounts = lpTable->values();
    rpWeights = lweights.data();
    rSize = static_cast<int>(lweights.size());
    return true;
}

// Counts beyond the precomputed ones (possible with loops, or in the
// in-star table of a two-mode network) take the formula's value.
double GwespFunction::weight(int count) const
{
    return lexpA * (1 - std::pow(loneMinusExpMinusA, count));
}

} // namespace korva
