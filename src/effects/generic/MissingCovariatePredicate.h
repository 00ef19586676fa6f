#ifndef KORVA_EFFECTS_GENERIC_MISSINGCOVARIATEPREDICATE_H
#define KORVA_EFFECTS_GENERIC_MISSINGCOVARIATEPREDICATE_H

#include <string>

#include "effects/generic/CovariatePredicate.h"

namespace korva
{

// Whether the ego's or the alter's value is missing.
class MissingCovariatePredicate : public CovariatePredicate
{
public:
    explicit MissingCovariatePredicate(std::string attributeName);

    bool value(int alter) override;
};

} // namespace korva

#endif
