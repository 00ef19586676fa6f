#ifndef KORVA_EFFECTS_GENERIC_GWESPFUNCTION_H
#define KORVA_EFFECTS_GENERIC_GWESPFUNCTION_H

#include <string>
#include <vector>

#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

class EgocentricConfigurationTable;

// A geometrically weighted count of two-step configurations between the ego
// and the alter: with a = alpha / 100, the count k weighs
// exp(a) * (1 - (1 - exp(-a))^k), so the first configuration counts 1 and
// further ones ever less, towards exp(a) in all. The configuration is the
// one of the cache's table that the accessor selects.
class GwespFunction : public NetworkAlterFunction
{
public:
    typedef EgocentricConfigurationTable* (NetworkCache::*TableAccessor)() const;

    // std::runtime_error for a negative alpha.
    GwespFunction(std::string name, TableAccessor tableAccessor, double alpha);

    // Binds the table and computes the weights of the counts below the
    // number of receivers.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using NetworkAlterFunction::initialize;
    double value(int alter) const override;
    bool countWeights(const int*& rpCounts, const double*& rpWeights, int& rSize) const override;

private:
    double weight(int count) const;

    TableAccessor ltableAccessor;
    std::vector<double> lweights;
    double lexpA;
    double loneMinusExpMinusA;
    EgocentricConfigurationTable* lpTable;
};

} // namespace korva

#endif
