#ifndef KORVA_EFFECTS_STRUCTURALRATEEFFECTTYPE_H
#define KORVA_EFFECTS_STRUCTURALRATEEFFECTTYPE_H

namespace korva
{

// Which degree of an actor a structural rate factor reads, and how the
// degree is transformed: plain, 1 / (k + 1) or ln(k + 1). The rate effect
// short names map onto these in this order. The underlying type is fixed so
// that any int converts to a value of the type (others are refused by use).
enum StructuralRateEffectType : int
{
    OUT_RATE = 0,
    IN_RATE = 1,
    RECIP_RATE = 2,
    OUT_RATE_INV = 3,
    OUT_RATE_LOG = 4,
    IN_RATE_INV = 5,
    IN_RATE_LOG = 6,
    RECIP_RATE_INV = 7,
    RECIP_RATE_LOG = 8
};

} // namespace korva

#endif
