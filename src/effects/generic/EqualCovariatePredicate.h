#ifndef KORVA_EFFECTS_GENERIC_EQUALCOVARIATEPREDICATE_H
#define KORVA_EFFECTS_GENERIC_EQUALCOVARIATEPREDICATE_H

#include <string>

#include "effects/generic/CovariatePredicate.h"

namespace korva
{

// Whether the ego's and the alter's values are less than 1e-6 apart.
class EqualCovariatePredicate : public CovariatePredicate
{
public:
    explicit EqualCovariatePredicate(std::string attributeName);

    bool value(int alter) override;
};

} // namespace korva

#endif
