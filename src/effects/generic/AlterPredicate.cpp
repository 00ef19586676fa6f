/*
 * Keeps the period and the ego for derived predicates to read; each is -1 until initialize or
 * preprocessEgo has set it.
 */
#include "effects/generic/AlterPredicate.h"

namespace korva
{

AlterPredicate::AlterPredicate() :
    lego(-1),
    lperiod(-1)
{
}

AlterPredicate::~AlterPredicate() = default;

void AlterPredicate::initialize(const Data*, State*, int period, Cache*)
{
    lperiod = period;
}

void AlterPredicate::preprocessEgo(int ego)
{
    lego = ego;
}

} // namespace korva
