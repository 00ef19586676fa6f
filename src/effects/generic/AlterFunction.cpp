/*
 * Supplies the defaults a function node starts from: both initialize forms do nothing, count
 * weights are refused, and preprocessEgo just records the ego.
 */
#include "effects/generic/AlterFunction.h"

namespace korva
{

// The ego is -1 until the first preprocessEgo.
AlterFunction::AlterFunction() :
    lego(-1)
{
}

AlterFunction::~AlterFunction() = default;

void AlterFunction::initialize(const Data*, State*, int, Cache*)
{
}

void AlterFunction::initialize(const Data*, State*, State*, int, Cache*)
{
}

bool AlterFunction::countWeights(const int*&, const double*&, int&) const
{
    return false;
}

void AlterFunction::preprocessEgo(int ego)
{
    lego = ego;
}

} // namespace korva
