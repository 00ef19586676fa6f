/*
 * Stores the two names and the type as given, without checking that such networks exist.
 */
#include "data/NetworkConstraint.h"

#include <utility>

namespace korva
{

NetworkConstraint::NetworkConstraint(std::string networkName1, std::string networkName2,
    NetworkConstraintType type) :
    lnetworkName1(std::move(networkName1)),
    lnetworkName2(std::move(networkName2)),
    ltype(type)
{
}

} // namespace korva
