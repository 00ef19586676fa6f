#ifndef KORVA_EFFECTS_ALTERTERM_H
#define KORVA_EFFECTS_ALTERTERM_H

#include <cmath>
#include <initializer_list>

#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TwoPathTable.h"
#include "network/Network.h"

namespace korva
{

// What the ego's neighbourhood shows about one alter j: T(j) counts the
// two-paths ego -> h -> j, S(j) the actors h with ego -> h <- j, R(j) the
// reverse two-paths j -> h -> ego, B(j) the actors h with ego <-> h <- j.
struct AlterCounts
{
    int twoPaths = 0;
    int inStars = 0;
    int inDegree = 0;
    int reverseTwoPaths = 0;
    int reciprocatedPartners = 0;
};

// A contribution that is a constant per tie code plus an integer count of
// what the ego's neighbourhood shows about the alter j, less a constant:
//   tie[2 x(ego, j) + x(j, ego)] + twoPaths T(j) + reciprocalTwoPaths x(j, ego) T(j)
//   + inStars S(j) + inDegree indeg(j) + reverseTwoPaths R(j)
//   + reciprocatedPartners B(j)
// minus offset, where x tells whether a tie exists (x(j, ego) is 0 for a
// network that is not one-mode; so are R and B, which only one-mode
// effects use). Many effects have this form: their contributions can then
// be summed for all alters in one sweep over arrays that the effects
// share. An effect whose contribution depends on the ties between ego and
// alter alone has it with its four values as the tie constants.
struct AlterTerm
{
    double tie[4] = {0, 0, 0, 0};
    int twoPaths = 0;
    int reciprocalTwoPaths = 0;
    int inStars = 0;
    int inDegree = 0;
    int reverseTwoPaths = 0;
    int reciprocatedPartners = 0;
    double offset = 0;
    // Per-alter values read in place, null when none: the term adds
    //   valueFactor values[j] + distanceFactor |distanceCentre - distances[j]|.
    const double* pValues = nullptr;
    double valueFactor = 0;
    const double* pDistances = nullptr;
    double distanceCentre = 0;
    double distanceFactor = 0;

    // Whether the contribution depends on the ties between ego and alter alone.
    bool byTieOnly() const
    {
        return twoPaths == 0 && reciprocalTwoPaths == 0 && inStars == 0 && inDegree == 0 &&
            reverseTwoPaths == 0 && reciprocatedPartners == 0 && !pValues && !pDistances;
    }

    bool readsAttributes() const
    {
        return pValues || pDistances;
    }

    // The part of the per-alter values (0 when there is none).
    double attributeValue(int j) const
    {
        double value = 0;
        if (pValues)
        {
            value += valueFactor * pValues[j];
        }
        if (pDistances)
        {
            value += distanceFactor * std::fabs(distanceCentre - pDistances[j]);
        }
        return value;
    }

    bool readsTwoPaths() const
    {
        return twoPaths != 0 || reciprocalTwoPaths != 0;
    }

    // The integer count is formed first and the offset taken once, so the
    // value is the very double the effect's own contribution gives.
    double value(int tieCode, const AlterCounts& rCounts) const
    {
        const int twoPathFactor = twoPaths + ((tieCode & 1) ? reciprocalTwoPaths : 0);
        const int count = twoPathFactor * rCounts.twoPaths + inStars * rCounts.inStars +
            inDegree * rCounts.inDegree + reverseTwoPaths * rCounts.reverseTwoPaths +
            reciprocatedPartners * rCounts.reciprocatedPartners;
        return (tie[tieCode] + count) - offset;
    }

    // The term of a contribution that depends on whether the ego's tie to
    // the alter (absent, present) and the alter's tie to the ego (away,
    // back) exist: value[back][present].
    static AlterTerm byTies(const double (&rValues)[2][2])
    {
        AlterTerm term;
        for (int code = 0; code < 4; code++)
        {
            term.tie[code] = rValues[code & 1][code >> 1];
        }
        return term;
    }
};

// What the terms read about the alters of the cache's current ego: dense
// arrays indexed by alter, the tables among them only where asked for (they
// are counted on first use), null otherwise.
struct AlterFeatures
{
    const int* pOutTies = nullptr;
    // Null for a network that is not one-mode.
    const int* pInTies = nullptr;
    const int* pTwoPaths = nullptr;
    const int* pInStars = nullptr;
    const int* pReverseTwoPaths = nullptr;
    const int* pReciprocatedPartners = nullptr;
    const Network* pNetwork = nullptr;

    AlterFeatures(NetworkCache* pCache, bool twoPaths, bool inStars, bool reverseTwoPaths,
        bool reciprocatedPartners) :
        pOutTies(pCache->outTieValues()),
        pInTies(pCache->oneModeNetwork() ? pCache->inTieValues() : nullptr),
        pTwoPaths(twoPaths ? pCache->pTwoPathTable()->values() : nullptr),
        pInStars(inStars ? pCache->pInStarTable()->values() : nullptr),
        pReverseTwoPaths(reverseTwoPaths ? pCache->pReverseTwoPathTable()->values() : nullptr),
        pReciprocatedPartners(reciprocatedPartners ? pCache->pRBTable()->values() : nullptr),
        pNetwork(pCache->pNetwork())
    {
    }

    // The arrays the term reads.
    AlterFeatures(NetworkCache* pCache, const AlterTerm& rTerm) :
        AlterFeatures(pCache, rTerm.readsTwoPaths(), rTerm.inStars != 0,
            rTerm.reverseTwoPaths != 0, rTerm.reciprocatedPartners != 0)
    {
    }

    // A copy in which the absent arrays of in-ties and counts are the given
    // zeros (m of them at least), for loops that read every array without
    // a test.
    AlterFeatures orZeros(const int* pZeros) const
    {
        AlterFeatures features = *this;
        for (const int** ppArray : {&features.pInTies, &features.pTwoPaths, &features.pInStars,
                 &features.pReverseTwoPaths, &features.pReciprocatedPartners})
        {
            if (!*ppArray)
            {
                *ppArray = pZeros;
            }
        }
        return features;
    }

    int tieCode(int j) const
    {
        return 2 * (pOutTies[j] != 0) + (pInTies && pInTies[j] != 0);
    }

    // The counts of alter j that are present, 0 for the others.
    AlterCounts counts(int j, bool inDegree) const
    {
        AlterCounts counts;
        counts.twoPaths = pTwoPaths ? pTwoPaths[j] : 0;
        counts.inStars = pInStars ? pInStars[j] : 0;
        counts.inDegree = inDegree ? pNetwork->inDegree(j) : 0;
        counts.reverseTwoPaths = pReverseTwoPaths ? pReverseTwoPaths[j] : 0;
        counts.reciprocatedPartners = pReciprocatedPartners ? pReciprocatedPartners[j] : 0;
        return counts;
    }

    // The term's value for alter j; the arrays it reads must be present.
    double value(const AlterTerm& rTerm, int j) const
    {
        const double value = rTerm.value(tieCode(j), counts(j, rTerm.inDegree != 0));
        return rTerm.readsAttributes() ? value + rTerm.attributeValue(j) : value;
    }
};

// A weighted sum of AlterTerms, folded into one linear form in the counts
// per tie code: summing the effects' terms this way costs one evaluation
// per alter, however many effects there are.
class AlterUtility
{
public:
    // Whether the term's per-alter values fold in: one array of values and
    // one of distances from one centre, shared by the terms that read them.
    bool fits(const AlterTerm& rTerm) const
    {
        return (!rTerm.pValues || !lpValues || rTerm.pValues == lpValues) &&
            (!rTerm.pDistances || !lpDistances ||
                (rTerm.pDistances == lpDistances && rTerm.distanceCentre == ldistanceCentre));
    }

    // Folds the term in; it must fit.
    void add(const AlterTerm& rTerm, double weight)
    {
        if (rTerm.pValues)
        {
            lpValues = rTerm.pValues;
            lvalueFactor += rTerm.valueFactor * weight;
        }
        if (rTerm.pDistances)
        {
            lpDistances = rTerm.pDistances;
            ldistanceCentre = rTerm.distanceCentre;
            ldistanceFactor += rTerm.distanceFactor * weight;
        }
        for (int code = 0; code < 4; code++)
        {
            const int twoPathFactor = rTerm.twoPaths + ((code & 1) ? rTerm.reciprocalTwoPaths : 0);
            lform[code][0] += (rTerm.tie[code] - rTerm.offset) * weight;
            lform[code][1] += twoPathFactor * weight;
            lform[code][2] += rTerm.inStars * weight;
            lform[code][3] += rTerm.inDegree * weight;
            lform[code][4] += rTerm.reverseTwoPaths * weight;
            lform[code][5] += rTerm.reciprocatedPartners * weight;
        }
        ltwoPaths = ltwoPaths || rTerm.readsTwoPaths();
        linStars = linStars || rTerm.inStars != 0;
        linDegrees = linDegrees || rTerm.inDegree != 0;
        lreverseTwoPaths = lreverseTwoPaths || rTerm.reverseTwoPaths != 0;
        lreciprocatedPartners = lreciprocatedPartners || rTerm.reciprocatedPartners != 0;
    }

    // Negates the forms of the tie codes 2 and 3, where the ego's tie
    // exists: a step drops it, and the statistics change the other way.
    void dropExistingTies()
    {
        for (int code = 2; code < 4; code++)
        {
            for (double& rCoefficient : lform[code])
            {
                rCoefficient = -rCoefficient;
            }
        }
    }

    // Whether any term counts two-paths, in-stars, in-degrees, reverse
    // two-paths, reciprocated partners; a count that none does may be
    // given as 0.
    bool twoPaths() const
    {
        return ltwoPaths;
    }

    bool inStars() const
    {
        return linStars;
    }

    bool inDegrees() const
    {
        return linDegrees;
    }

    bool reverseTwoPaths() const
    {
        return lreverseTwoPaths;
    }

    bool reciprocatedPartners() const
    {
        return lreciprocatedPartners;
    }

    bool attributes() const
    {
        return lpValues || lpDistances;
    }

    // The per-alter values' arrays, each standing in for the other where
    // it is absent (its factor then being 0); null when neither is there.
    const double* pValues() const
    {
        return lpValues ? lpValues : lpDistances;
    }

    const double* pDistances() const
    {
        return lpDistances ? lpDistances : lpValues;
    }

    // Their part for alter j, from the arrays above, before the sign of an
    // existing tie.
    double attributeValue(const double* pValues, const double* pDistances, int j) const
    {
        return lvalueFactor * pValues[j] + ldistanceFactor * std::fabs(ldistanceCentre - pDistances[j]);
    }

    // Tie code 0 and no count but the degree.
    double value(int degree) const
    {
        return lform[0][0] + lform[0][3] * degree;
    }

    // The first four counts.
    double value(int tieCode, int twoPathCount, int inStarCount, int degree) const
    {
        const double* pForm = lform[tieCode];
        return pForm[0] + pForm[1] * twoPathCount + pForm[2] * inStarCount + pForm[3] * degree;
    }

    // All of them.
    double value(int tieCode, int twoPathCount, int inStarCount, int degree, int reverseCount,
        int partnerCount) const
    {
        const double* pForm = lform[tieCode];
        return value(tieCode, twoPathCount, inStarCount, degree) + pForm[4] * reverseCount +
            pForm[5] * partnerCount;
    }

private:
    // Per tie code: the constant, then the factors of the five counts.
    double lform[4][6] = {};
    bool ltwoPaths = false;
    bool linStars = false;
    bool linDegrees = false;
    bool lreverseTwoPaths = false;
    bool lreciprocatedPartners = false;
    const double* lpValues = nullptr;
    double lvalueFactor = 0;
    const double* lpDistances = nullptr;
    double ldistanceCentre = 0;
    double ldistanceFactor = 0;
};

} // namespace korva

#endif
