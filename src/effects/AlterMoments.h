#ifndef KORVA_EFFECTS_ALTERMOMENTS_H
#define KORVA_EFFECTS_ALTERMOMENTS_H

#include <cmath>

#include "effects/AlterTerm.h"

namespace korva
{

// Weighted sums over the alters of what an AlterTerm reads, kept per tie
// code: W[code] (the weights), and the weights times each count. An
// AlterTerm is linear in the counts per tie code, so the weighted sum of its
// contributions over all alters is a dot product with these sums, however
// many effects ask. The weights are typically the choice probabilities, and
// the result the expected contribution that a score subtracts.
//
// The contributions are those of a toggle: an alter whose tie from the ego
// exists (codes 2 and 3) counts with the opposite sign.
class AlterMoments
{
public:
    // Weights of alters 0..m-1; the alter skipped (the ego of a one-mode
    // network, or -1) counts with none. Every array of the features must be
    // there (AlterFeatures::orZeros); in-degrees count only where asked for.
    AlterMoments(const AlterFeatures& rFeatures, bool inDegrees, const double* pWeights, int m,
        int skipped) :
        lfeatures(rFeatures),
        lpWeights(pWeights),
        lm(m),
        lskipped(skipped)
    {
        const int* const pOutTies = rFeatures.pOutTies;
        const int* const pInTies = rFeatures.pInTies;
        const int* const pTwoPaths = rFeatures.pTwoPaths;
        const int* const pInStars = rFeatures.pInStars;
        const int* const pReverse = rFeatures.pReverseTwoPaths;
        const int* const pPartners = rFeatures.pReciprocatedPartners;
        const Network* const pNetwork = rFeatures.pNetwork;
        // Most alters have no tie and no count: they add to code 0's weight
        // and degree sum only, kept apart so the loop carries two sums.
        double plainWeight = 0;
        double plainDegrees = 0;
        for (int j = 0; j < m; j++)
        {
            const double w = pWeights[j];
            if (j == skipped || w == 0)
            {
                continue;
            }
            const double degree = inDegrees ? pNetwork->inDegree(j) : 0;
            const int counted =
                pOutTies[j] | pInTies[j] | pTwoPaths[j] | pInStars[j] | pReverse[j] | pPartners[j];
            if (counted == 0)
            {
                plainWeight += w;
                plainDegrees += w * degree;
                continue;
            }
            double* pSums = lsums[2 * (pOutTies[j] != 0) + (pInTies[j] != 0)];
            pSums[0] += w;
            pSums[1] += w * pTwoPaths[j];
            pSums[2] += w * pInStars[j];
            pSums[3] += w * degree;
            pSums[4] += w * pReverse[j];
            pSums[5] += w * pPartners[j];
        }
        lsums[0][0] += plainWeight;
        lsums[0][3] += plainDegrees;
    }

    // The weighted sum of the term's contributions of a toggle over the
    // alters.
    double sum(const AlterTerm& rTerm) const
    {
        double total = 0;
        for (int code = 0; code < 4; code++)
        {
            const double* pSums = lsums[code];
            const int twoPathFactor = rTerm.twoPaths + ((code & 1) ? rTerm.reciprocalTwoPaths : 0);
            const double value = (rTerm.tie[code] - rTerm.offset) * pSums[0] +
                twoPathFactor * pSums[1] + rTerm.inStars * pSums[2] + rTerm.inDegree * pSums[3] +
                rTerm.reverseTwoPaths * pSums[4] + rTerm.reciprocatedPartners * pSums[5];
            total += code >= 2 ? -value : value;
        }
        if (rTerm.pValues)
        {
            total += rTerm.valueFactor * signedSum([&](int j) { return rTerm.pValues[j]; });
        }
        if (rTerm.pDistances)
        {
            const double* const pDistances = rTerm.pDistances;
            const double centre = rTerm.distanceCentre;
            total += rTerm.distanceFactor *
                signedSum([&](int j) { return std::fabs(centre - pDistances[j]); });
        }
        return total;
    }

    // The weighted sum of f over the alters, each with the sign of a toggle.
    template<class F>
    double signedSum(F f) const
    {
        const int* const pOutTies = lfeatures.pOutTies;
        double total = 0;
        for (int j = 0; j < lm; j++)
        {
            if (j != lskipped && lpWeights[j] != 0)
            {
                const double weighted = lpWeights[j] * f(j);
                total += pOutTies[j] != 0 ? -weighted : weighted;
            }
        }
        return total;
    }

private:
    const AlterFeatures lfeatures;
    const double* lpWeights;
    int lm;
    int lskipped;
    // Per tie code: the weights, then the weights times two-paths, in-stars,
    // in-degree, reverse two-paths and reciprocated partners.
    double lsums[4][6] = {};
};

} // namespace korva

#endif
