/*
 * Looks up an actor's rate factor by degree. The constructor picks the transform from the type and
 * sizes the table; value then reads the actor's present degree from the network and uses it as the
 * table index. Tie changes thus need no notice to this object, and actors of equal degree share
 * one computed entry.
 */
#include "effects/rate/StructuralRateEffect.h"

#include <algorithm>
#include <stdexcept>

#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "utils/Utils.h"

namespace korva
{

namespace
{

double (*transformOf(StructuralRateEffectType type))(int)
{
    switch (type)
    {
    case OUT_RATE_INV:
    case IN_RATE_INV:
    case RECIP_RATE_INV:
        return invertor;
    case OUT_RATE_LOG:
    case IN_RATE_LOG:
    case RECIP_RATE_LOG:
        return logarithmer;
    default:
        return identity;
    }
}

bool reciprocatedType(StructuralRateEffectType type)
{
    return type == RECIP_RATE || type == RECIP_RATE_INV || type == RECIP_RATE_LOG;
}

// Called from the initializer list, so that a null network is refused before the constructor body
// asks it for its sizes.
const Network* checkedNetwork(const Network* pNetwork)
{
    if (!pNetwork)
    {
        throw std::invalid_argument("StructuralRateEffect: null network");
    }
    return pNetwork;
}

} // namespace

StructuralRateEffect::StructuralRateEffect(const Network* pNetwork,
    StructuralRateEffectType type, double parameter)
    : lpNetwork(checkedNetwork(pNetwork)),
      lpOneModeNetwork(dynamic_cast<const OneModeNetwork*>(pNetwork)),
      ltype(type),
      lpTable()
{
    // The reciprocated types go through the one-mode pointer in value, which would be null for any
    // other network.
    if (reciprocatedType(type) && !lpOneModeNetwork)
    {
        throw std::invalid_argument("One-mode network variable expected");
    }
    // An out-degree reaches m, an in-degree n, a reciprocated degree n
    // (all others plus a loop): max(n, m) alone would be one entry short.
    lpTable.reset(new EffectValueTable(std::max(pNetwork->n(), pNetwork->m()) + 1,
        transformOf(type)));
    lpTable->parameter(parameter);
}

StructuralRateEffect::~StructuralRateEffect()
{
}

double StructuralRateEffect::value(int i) const
{
    // With OUT_RATE_LOG, parameter 2 and out-degree 3 the factor is exp(2 * ln 4) = 16.
    switch (ltype)
    {
    case OUT_RATE:
    case OUT_RATE_INV:
    case OUT_RATE_LOG:
        return lpTable->value(lpNetwork->outDegree(i));
    case IN_RATE:
    case IN_RATE_INV:
    case IN_RATE_LOG:
        return lpTable->value(lpNetwork->inDegree(i));
    case RECIP_RATE:
    case RECIP_RATE_INV:
    case RECIP_RATE_LOG:
        return lpTable->value(lpOneModeNetwork->reciprocalDegree(i));
    }
    throw std::logic_error("Unexpected structural rate effect type");
}

} // namespace korva
