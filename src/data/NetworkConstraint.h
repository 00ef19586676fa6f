#ifndef KORVA_DATA_NETWORKCONSTRAINT_H
#define KORVA_DATA_NETWORKCONSTRAINT_H

#include <string>

namespace korva
{

// The kind of a constraint between two network variables.
enum NetworkConstraintType
{
    // The first network is higher than the second: a tie of the first may be
    // withdrawn only where the second has none, a tie of the second created
    // only where the first has one.
    HIGHER = 0,
    // A tie may be created in either network only where the other has none.
    DISJOINT = 1,
    // A tie may be withdrawn from either network only where the other has one.
    AT_LEAST_ONE = 2
};

// A constraint between two network variables of a group, named by the names
// of their data; the names are resolved by the simulation.
class NetworkConstraint
{
public:
    NetworkConstraint(std::string networkName1, std::string networkName2,
        NetworkConstraintType type);

    const std::string& networkName1() const
    {
        return lnetworkName1;
    }

    const std::string& networkName2() const
    {
        return lnetworkName2;
    }

    NetworkConstraintType type() const
    {
        return ltype;
    }

private:
    std::string lnetworkName1;
    std::string lnetworkName2;
    NetworkConstraintType ltype;
};

} // namespace korva

#endif
