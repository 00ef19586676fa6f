/*
 * Scores a tie by the difference or the sum of the ego's and the alter's values, in a form fixed
 * at construction. With ego 2 and alter 5 the difference is 3, or 9 squared; the sum is 7, or 4 +
 * 25 = 29 with squares.
 */
#include "effects/covariate/CovariateDiffEffect.h"

#include <cmath>

namespace korva
{

CovariateDiffEffect::CovariateDiffEffect(const EffectInfo* pEffectInfo, bool difference,
    int type) :
    CovariateDependentNetworkEffect(pEffectInfo),
    ldifference(difference),
    lsquared(type == 2),
    labsolute(type == 1)
{
}

double CovariateDiffEffect::calculateContribution(int alter) const
{
    const double xe = value(ego());
    const double xa = value(alter);
    if (ldifference)
    {
        const double d = xa - xe;
        if (lsquared)
        {
            return d * d;
        }
        return labsolute ? std::fabs(d) : d;
    }
    // The absolute type changes nothing here: types 0 and 1 both give the plain sum.
    return lsquared ? xe * xe + xa * xa : xe + xa;
}

void CovariateDiffEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    addOwnContributions(this, weight, pPermitted, pSums, stride);
}

bool CovariateDiffEffect::alterTerm(AlterTerm& rTerm) const
{
    // v(j) - v(ego), |v(j) - v(ego)| and v(ego) + v(j); the squares are no
    // such term.
    const double* pValues = egoAndAlterValues();
    if (!pValues || lsquared)
    {
        return false;
    }
    const double egoValue = pValues[ego()];
    rTerm = AlterTerm();
    if (ldifference && labsolute)
    {
        rTerm.pDistances = pValues;
        rTerm.distanceCentre = egoValue;
        rTerm.distanceFactor = 1;
        return true;
    }
    rTerm.pValues = pValues;
    rTerm.valueFactor = 1;
    // The offset is subtracted from the alter's value, so the sum needs the ego's value negated: 5
    // - (-2) = 7.
    rTerm.offset = ldifference ? egoValue : -egoValue;
    return true;
}

double CovariateDiffEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
