/*
 * Reads cycle counts per alter from the reverse two-path table, one alter at a time or in bulk
 * through the table's array. Both routes give unscaled counts; only the statistic divides.
 */
#include "effects/ThreeCyclesEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

ThreeCyclesEffect::ThreeCyclesEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double ThreeCyclesEffect::calculateContribution(int alter) const
{
    return pReverseTwoPathTable()->get(alter);
}

void ThreeCyclesEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    const int* pCycles = pReverseTwoPathTable()->values();
    addEach(weight, pPermitted, pSums, stride,
        [pCycles](int j) { return static_cast<double>(pCycles[j]); });
}

double ThreeCyclesEffect::tieStatistic(int alter)
{
    // A tie lying on 2 cycles yields 2/3; the divisor 3.0 keeps the fraction.
    return pReverseTwoPathTable()->get(alter) / 3.0;
}

} // namespace korva
