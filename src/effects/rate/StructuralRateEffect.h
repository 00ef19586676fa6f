#ifndef KORVA_EFFECTS_STRUCTURALRATEEFFECT_H
#define KORVA_EFFECTS_STRUCTURALRATEEFFECT_H

#include <memory>

#include "effects/rate/EffectValueTable.h"
#include "effects/rate/StructuralRateEffectType.h"

namespace korva
{

class Network;
class OneModeNetwork;

// A factor of an actor's rate: exp(parameter * f(k)), where k is the actor's
// out-, in- or reciprocated degree in a network variable's current network
// and f the identity, 1 / (k + 1) or ln(k + 1). The rates of all actors are
// recomputed at every step, so the factors come from a value table over all
// possible degrees. The variable whose rate function holds the effect owns
// it; the network belongs to the network variable.
class StructuralRateEffect
{
public:
    // Reads the degrees of the given network, not owned, at every value call:
    // the current network of a network variable, which keeps that object for
    // its whole life and only changes its ties.
    // The table has one entry per possible degree: 0 .. max(n, m), the
    // largest degree being reached by a complete row, a complete column or a
    // loop. std::invalid_argument for a null network, and "One-mode network
    // variable expected" for a reciprocated-degree type on a network that is
    // not one-mode. A type outside the nine is not refused here; value then
    // throws.
    StructuralRateEffect(const Network* pNetwork, StructuralRateEffectType type,
        double parameter);
    virtual ~StructuralRateEffect();

    StructuralRateEffect(const StructuralRateEffect&) = delete;
    StructuralRateEffect& operator=(const StructuralRateEffect&) = delete;

    // The factor of actor i (a sender for the out- and reciprocated-degree
    // types, a receiver for the in-degree types); std::logic_error
    // "Unexpected structural rate effect type" for a type outside the nine.
    double value(int i) const;

    void parameter(double parameter)
    {
        lpTable->parameter(parameter);
    }

    double parameter() const
    {
        return lpTable->parameter();
    }

private:
    const Network* lpNetwork;
    // The same network when it is one-mode, else null.
    const OneModeNetwork* lpOneModeNetwork;
    StructuralRateEffectType ltype;
    std::unique_ptr<EffectValueTable> lpTable;
};

} // namespace korva

#endif
