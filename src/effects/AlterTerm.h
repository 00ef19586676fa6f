#ifndef KORVA_EFFECTS_ALTERTERM_H
#define KORVA_EFFECTS_ALTERTERM_H

#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/NetworkCache.h"
#include "network/Network.h"

namespace korva
{

// A contribution that is an integer count of what the ego's neighbourhood
// shows about the alter j, less a constant:
//   tie[2 x(ego, j) + x(j, ego)] + twoPaths T(j) + inStars S(j) + inDegree indeg(j)
// minus offset, where x tells whether a tie exists (x(j, ego) is 0 for a
// network that is not one-mode), T(j) counts the two-paths ego -> h -> j and
// S(j) the actors h with ego -> h <- j. Many effects have this form: their
// contributions can then be summed for all alters in one sweep over arrays
// that the effects share.
struct AlterTerm
{
    int tie[4] = {0, 0, 0, 0};
    int twoPaths = 0;
    int inStars = 0;
    int inDegree = 0;
    double offset = 0;

    // Whether the contribution depends on the ties between ego and alter alone.
    bool byTieOnly() const
    {
        return twoPaths == 0 && inStars == 0 && inDegree == 0;
    }

    // The integer count is formed first and the offset taken once, so the
    // value is the very double the effect's own contribution gives.
    double value(int tieCode, int twoPathCount, int inStarCount, int degree) const
    {
        return (tie[tieCode] + twoPaths * twoPathCount + inStars * inStarCount +
                   inDegree * degree) - offset;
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
    const Network* pNetwork = nullptr;

    AlterFeatures(NetworkCache* pCache, bool twoPaths, bool inStars) :
        pOutTies(pCache->outTieValues()),
        pInTies(pCache->oneModeNetwork() ? pCache->inTieValues() : nullptr),
        pTwoPaths(twoPaths ? pCache->pTwoPathTable()->values() : nullptr),
        pInStars(inStars ? pCache->pInStarTable()->values() : nullptr),
        pNetwork(pCache->pNetwork())
    {
    }

    int tieCode(int j) const
    {
        return 2 * (pOutTies[j] != 0) + (pInTies && pInTies[j] != 0);
    }

    // The term's value for alter j; the arrays it reads must be present.
    double value(const AlterTerm& rTerm, int j) const
    {
        return rTerm.value(tieCode(j), rTerm.twoPaths ? pTwoPaths[j] : 0,
            rTerm.inStars ? pInStars[j] : 0, rTerm.inDegree ? pNetwork->inDegree(j) : 0);
    }
};

// A weighted sum of AlterTerms, folded into one linear form in the counts
// per tie code: summing the effects' terms this way costs one evaluation
// per alter, however many effects there are.
class AlterUtility
{
public:
    void add(const AlterTerm& rTerm, double weight)
    {
        for (int code = 0; code < 4; code++)
        {
            lform[code][0] += (rTerm.tie[code] - rTerm.offset) * weight;
            lform[code][1] += rTerm.twoPaths * weight;
            lform[code][2] += rTerm.inStars * weight;
            lform[code][3] += rTerm.inDegree * weight;
        }
        ltwoPaths = ltwoPaths || rTerm.twoPaths != 0;
        linStars = linStars || rTerm.inStars != 0;
        linDegrees = linDegrees || rTerm.inDegree != 0;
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

    // Whether any term counts two-paths, in-stars, in-degrees; a count that
    // none does may be given as 0.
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

    double value(int tieCode, int twoPathCount, int inStarCount, int degree) const
    {
        const double* pForm = lform[tieCode];
        return pForm[0] + pForm[1] * twoPathCount + pForm[2] * inStarCount + pForm[3] * degree;
    }

private:
    // Per tie code: the constant, then the factors of the three counts.
    double lform[4][4] = {};
    bool ltwoPaths = false;
    bool linStars = false;
    bool linDegrees = false;
};

} // namespace korva

#endif
