/*
 * Adds each step's share to the simulation's scores and derivatives, the gradient and curvature of
 * the log probability of the choices made. For a choice among many alters, a score is the chosen
 * row's contribution less the expected one, and a derivative is minus a covariance of
 * contributions. accumulateScores and accumulateDerivatives read kept rows, while
 * accumulateUnkeptScores works from weighted sums. The two remaining score methods handle
 * yes-or-no decisions, using the symmetric rows and the probabilities or utilities left by the
 * acceptance calculation. They must run before the tie is flipped or those buffers are refilled.
 */
#include "engine/NetworkVariable.h"

#include <algorithm>
#include <cmath>

#include "effects/AlterMoments.h"
#include "effects/NetworkEffect.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariableSupport.h"
#include "engine/Setting.h"
#include "model/EffectInfo.h"
#include "network/Network.h"
#include "utils/RError.h"

#include <R_ext/Print.h>

namespace korva
{

namespace
{

// The simulation's score and derivative accumulators, keyed by the effects'
// descriptions.
double accumulatedScore(const EpochSimulation* pSimulation, const EffectInfo* pInfo)
{
    return pSimulation->score(pInfo);
}

void addScore(EpochSimulation* pSimulation, const EffectInfo* pInfo, double value)
{
    pSimulation->score(pInfo, pSimulation->score(pInfo) + value);
}

void addDerivative(EpochSimulation* pSimulation, const EffectInfo* pRow,
    const EffectInfo* pColumn, double value)
{
    pSimulation->derivative(pRow, pColumn, pSimulation->derivative(pRow, pColumn) + value);
}

} // namespace

// Needs the contribution rows and normalized probabilities of the current ego. For one effect with
// contributions 1, 2 and 0, probabilities 0.5, 0.3 and 0.2 and the first row chosen, the score is
// 1 - (0.5 + 0.6 + 0) = -0.1.
void NetworkVariable::accumulateScores(int alter) const
{
    int type = stepType();
    if (type == -1 && alter >= lrows)
    {
        Rprintf("this->n = %d this->m = %d m = %d alter = %d \n", n(), lm, lrows, alter);
        throw RError("alter too large");
    }

    int permittedCount;
    if (type == -1)
    {
        permittedCount = static_cast<int>(std::count(lpermitted.get(), lpermitted.get() + lrows,
            true));
    }
    else
    {
        collectPermittedSteps("iterator not valid");
        permittedCount = pSetting(type)->getPermittedSize();
    }
    if (permittedCount < 1)
    {
        throw RError("nothing was permitted");
    }
    // A single permitted row has probability 1, so its contribution equals the expectation and the
    // scores would not change.
    if (permittedCount == 1)
    {
        return;
    }

    // Per effect: its contribution to the choice made less the sum of the
    // probabilities times its contributions, subtracted in the order of the
    // rows. The rows are read one after the other, all effects of a row at
    // once.
    EpochSimulation* pSim = pSimulation();
    for (int part = 0; part < 3; part++)
    {
        const FunctionPart& rPart = lparts[part];
        const bool evaluation = part == 0;
        const double* const pContributions = rPart.pContributions->data();
        const int count = rPart.count;
        if (count == 0)
        {
            continue;
        }
        double* const pScores = lrowContributions.data();
        // Each row holds count entries side by side: with 3 effects, the row of alter 2 starts at
        // entry 6.
        const double* const pChosen = pContributions + static_cast<std::size_t>(alter) * count;
        std::copy(pChosen, pChosen + count, pScores);
        auto subtract = [&](int j) {
            // A row that is not permitted may hold values that are not numbers, and even a
            // probability of 0 would carry them into the sum.
            if (!lpermitted[j])
            {
                return;
            }
            const double p = lprobabilities[j];
            const double* const pRow = pContributions + static_cast<std::size_t>(j) * count;
            for (int k = 0; k < count; k++)
            {
                pScores[k] -= p * pRow[k];
            }
        };
        // Without a setting the sum runs over all rows; with one it runs over the listed
        // positions, which keeps the cost to the size of the setting.
        if (type == -1)
        {
            for (int j = 0; j < lrows; j++)
            {
                subtract(j);
            }
        }
        else
        {
            for (int j : lpositions)
            {
                subtract(j);
            }
        }
        for (int k = 0; k < count; k++)
        {
            const double score = pScores[k];
            if (evaluation && std::isnan(score))
            {
                reportNanScore(k, alter);
            }
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            // The accumulator is tested before the addition, so that a total already spoilt by an
            // earlier step is told apart from a bad score in this one.
            if (evaluation && std::isnan(accumulatedScore(pSim, pInfo)))
            {
                Rprintf("R_IsNaN error: i = %d ego = %d alter = %d m = %d\n", k, lego, alter,
                    lrows);
                throw RError("nan score 0");
            }
            addScore(pSim, pInfo, score);
        }
    }
}

// Repeats the subtraction for effect k in the same row order as accumulateScores, this time
// testing after each term. It ends in an exception on every path, so the caller does not go on to
// add the score.
void NetworkVariable::reportNanScore(int k, int alter) const
{
    // Once not a number, the score stays so: the first row that made it so
    // is the one to name.
    const double* pContributions = levaluationEffectContribution.data();
    const int count = levaluationCount;
    double score = pContributions[alter * count + k];
    if (std::isnan(score))
    {
        Rprintf("R_IsNaN error: i = %d ego = %d alter = %d m = %d\n", k, lego, alter, lrows);
        throw RError("nan score 41");
    }
    auto subtract = [&](int j) {
        if (!lpermitted[j])
        {
            return;
        }
        score -= lprobabilities[j] * pContributions[j * count + k];
        if (std::isnan(score))
        {
            Rprintf("R_IsNaN error: i = %d ego = %d alter = %d j = %d m = %d\n", k, lego, alter,
                j, lrows);
            Rprintf("R_IsNaN error: this->levaluationEffectContribution[j][i] = %f\n",
                pContributions[j * count + k]);
            Rprintf("R_IsNaN Rf_error: this->lprobabilities[j] = %f\n", lprobabilities[j]);
            throw RError("nan score 1");
        }
    };
    if (stepType() == -1)
    {
        for (int j = 0; j < lrows; j++)
        {
            subtract(j);
        }
    }
    else
    {
        for (int j : lpositions)
        {
            subtract(j);
        }
    }
    // Reached if the repeated sum stays a number; the caller has already seen one that was not, so
    // this is an error all the same.
    throw RError("nan score 1");
}

// Scores the evaluation effects without contribution rows. The entries of lprobabilities serve as
// weights here, with ltotal as their sum, and the division is left to the end: a weighted sum of 6
// with ltotal 4 gives an expectation of 1.5, so an own contribution of 2 scores 0.5.
void NetworkVariable::accumulateUnkeptScores(int alter) const
{
    if (alter < 0 || alter >= lrows)
    {
        throw RError("alter too large");
    }
    const int permittedCount =
        static_cast<int>(std::count(lpermitted.get(), lpermitted.get() + lrows, true));
    if (permittedCount < 1)
    {
        throw RError("nothing was permitted");
    }
    if (permittedCount == 1)
    {
        return;
    }

    // The score of an effect is its contribution to the choice made less
    // its expected contribution under the choice probabilities. The swept
    // effects' expectations come from one pass of weighted counts.
    bool twoPaths = false;
    bool inStars = false;
    bool inDegrees = false;
    bool reverse = false;
    bool partners = false;
    // The flags gather what the swept terms read, so that the features are requested for those and
    // not for terms that have their own column.
    for (const UnkeptTerm& rEntry : lunkeptTerms)
    {
        if (rEntry.swept)
        {
            twoPaths = twoPaths || rEntry.term.readsTwoPaths();
            inStars = inStars || rEntry.term.inStars != 0;
            inDegrees = inDegrees || rEntry.term.inDegree != 0;
            reverse = reverse || rEntry.term.reverseTwoPaths != 0;
            partners = partners || rEntry.term.reciprocatedPartners != 0;
        }
    }
    const AlterFeatures features =
        AlterFeatures(lpNetworkCache, twoPaths, inStars, reverse, partners)
            .orZeros(lpNetworkCache->zeros());
    // In a one-mode network the ego's own position is passed along as the diagonal; a two-mode
    // network has none among its receivers, hence -1.
    const AlterMoments moments(features, inDegrees, lprobabilities.data(), lm,
        loneMode ? lego : -1);
    const bool diagonal = diagonalMiniStep(lego, alter);
    // The features and columns hold contributions to a tie being present. Dropping an existing tie
    // therefore counts with the opposite sign, and a diagonal step changes nothing, so its own
    // contribution stays 0.
    const double sign = !diagonal && features.pOutTies[alter] != 0 ? -1 : 1;
    const double scale = 1 / ltotal;

    EpochSimulation* pSim = pSimulation();
    for (std::size_t k = 0; k < lunkeptTerms.size(); k++)
    {
        const UnkeptTerm& rEntry = lunkeptTerms[k];
        double own = 0;
        double expected = 0;
        if (rEntry.swept)
        {
            if (!diagonal)
            {
                own = sign * features.value(rEntry.term, alter);
            }
            expected = moments.sum(rEntry.term);
        }
        else
        {
            // An effect outside the sweep has its values in a column of its own, starting at
            // rEntry.column and indexed by alter.
            const double* pColumn = lunkeptColumns.data() + rEntry.column;
            if (!diagonal)
            {
                own = sign * pColumn[alter];
            }
            expected = moments.signedSum([pColumn](int j) { return pColumn[j]; });
        }
        const double score = own - expected * scale;
        // Entry k of lunkeptTerms belongs to evaluation effect k, so both lists must keep the same
        // order.
        const EffectInfo* pInfo = levaluationEffects[k]->pEffectInfo();
        // The test comes before the addition, so a bad score is not stored, though effects earlier
        // in the list have been added by then.
        if (std::isnan(score) || std::isnan(accumulatedScore(pSim, pInfo)))
        {
            Rprintf("R_IsNaN error: i = %d ego = %d alter = %d m = %d\n", static_cast<int>(k),
                lego, alter, lrows);
            throw RError("nan score 1");
        }
        addScore(pSim, pInfo, score);
    }
}

void NetworkVariable::addAlterAgreementScores(bool accepted)
{
    double p = lacceptanceProbability;
    // These are the factors in the derivatives of log(p) and log(1 - p) for a logistic p. With p =
    // 0.8, agreement weighs the alter's contributions by 0.2 and refusal by -0.8.
    double weight = accepted ? 1 - p : -p;
    // The alter's view of the tie decides which of endowment and creation
    // take part; the other's entries are 0 already.
    EpochSimulation* pSim = pSimulation();
    for (const FunctionPart& rPart : lparts)
    {
        // Row 1 is the alter's view, filled by checkAlterAgreement; the ego's own choice is scored
        // separately by accumulateScores.
        const double* pRow = rPart.pSymmetric->data() + rPart.count;
        for (int k = 0; k < rPart.count; k++)
        {
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            addScore(pSim, pInfo, weight * pRow[k]);
        }
    }
}

// Differentiates the log probability of the pair's decision, whether accepted or refused. It
// relies on computePairAcceptance having just run for the same pair, and on the tie not being
// flipped yet.
void NetworkVariable::accumulateSymmetricModelScores(int alter, bool accepted)
{
    bool tie = lpNetwork->tieValue(lego, alter) != 0;
    // For model types 4 and 5 these entries are probabilities, for type 6 still utilities, so only
    // there is the logistic of their sum taken.
    double p = lsymmetricValue[0];
    double q = lsymmetricValue[1];
    double sigma = lmodelType == 6 ? logistic(p + q) : 0;
    EpochSimulation* pSim = pSimulation();
    for (int part = 0; part < 3; part++)
    {
        // Part 1 holds the endowment effects, which matter when a tie can be lost, and part 2 the
        // creation effects, which matter when one can be gained.
        if ((part == 1 && !tie) || (part == 2 && tie))
        {
            continue;
        }
        const FunctionPart& rPart = lparts[part];
        const double* pEgo = rPart.pSymmetric->data();
        const double* pAlter = pEgo + rPart.count;
        for (int k = 0; k < rPart.count; k++)
        {
            double e = pEgo[k];
            double a = pAlter[k];
            double score;
            if (lmodelType == 4)
            {
                // The alter has no say in this model, so its contribution does not enter.
                score = accepted ? (1 - p) * e : -p * e;
            }
            else if (lmodelType == 6)
            {
                score = accepted ? (1 - sigma) * (e + a) : -sigma * (e + a);
            }
            else if (tie)
            {
                // The toggle is refused with probability (1 - p)(1 - q), whose log has derivative
                // -l. With p = 0.5, q = 0.4 and both contributions 1, l is 0.9, so refusal scores
                // -0.9 and acceptance 0.3 * 0.9 / 0.7, about 0.386.
                double l = p * e + q * a;
                score = accepted ? (1 - p) * (1 - q) * l / (p + q - p * q) : -l;
            }
            else
            {
                // Acceptance has probability p * q, whose log has derivative mm. With the same
                // numbers mm is 1.1, so acceptance scores 1.1 and refusal -(0.2 / 0.8) * 1.1 =
                // -0.275.
                double mm = (1 - p) * e + (1 - q) * a;
                score = accepted ? mm : -(p * q / (1 - p * q)) * mm;
            }
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            addScore(pSim, pInfo, score);
        }
    }
}

// Adds minus the covariance of each pair of effects under the choice probabilities. An effect
// contributing 0 and 2 with probability 0.5 each has mean 1 and second moment 2, so its own entry
// changes by 1 - 2 = -1.
void NetworkVariable::accumulateDerivatives() const
{
    int type = stepType();
    if (type != -1)
    {
        collectPermittedSteps("iterator not valid");
    }

    // The effects of the three functions as one list: per row its entries
    // side by side, then the first and second moments under the choice
    // probabilities, in one pass over the rows. Rows come in pairs, each
    // sum taking the first row's term and then the second's, as one row at
    // a time would; the local restricted pointers keep the sums from being
    // reloaded after every store.
    const int total = static_cast<int>(lexpectedContributions.size());
    double* __restrict const pExpected = lexpectedContributions.data();
    double* __restrict const pMoments = lsecondMoments.data();
    std::fill_n(pExpected, total, 0.0);
    std::fill_n(pMoments, static_cast<std::size_t>(total) * total, 0.0);
    // With one function holding all the effects its rows are read in
    // place, else copied side by side into the two halves of the buffer.
    const FunctionPart* pOnly = nullptr;
    // A part that holds all the effects leaves the others empty, so its rows already have the
    // combined layout.
    for (const FunctionPart& rPart : lparts)
    {
        if (rPart.count == total)
        {
            pOnly = &rPart;
        }
    }
    auto row = [&](int j, double* pBuffer) -> const double* {
        if (pOnly)
        {
            return pOnly->pContributions->data() + static_cast<std::size_t>(j) * total;
        }
        double* pEnd = pBuffer;
        for (const FunctionPart& rPart : lparts)
        {
            const double* pEntries =
                rPart.pContributions->data() + static_cast<std::size_t>(j) * rPart.count;
            pEnd = std::copy(pEntries, pEntries + rPart.count, pEnd);
        }
        return pBuffer;
    };
    // The buffer must hold 2 * total entries, since addTwo needs both of its rows at the same
    // time.
    double* const pFirstBuffer = lrowContributions.data();
    double* const pSecondBuffer = pFirstBuffer + total;
    auto addOne = [&](int j) {
        const double* __restrict const pRow = row(j, pFirstBuffer);
        const double p = lprobabilities[j];
        for (int l = 0; l < total; l++)
        {
            const double weighted = p * pRow[l];
            pExpected[l] += weighted;
            double* __restrict const pSums = pMoments + static_cast<std::size_t>(l) * total;
            // The moments are symmetric, so the sums start at the diagonal and the entries below
            // it stay 0.
            for (int l2 = l; l2 < total; l2++)
            {
                pSums[l2] += weighted * pRow[l2];
            }
        }
    };
    auto addTwo = [&](int j, int j2) {
        const double* __restrict const pRow = row(j, pFirstBuffer);
        const double* __restrict const pRow2 = row(j2, pSecondBuffer);
        const double p = lprobabilities[j];
        const double p2 = lprobabilities[j2];
        for (int l = 0; l < total; l++)
        {
            const double weighted = p * pRow[l];
            const double weighted2 = p2 * pRow2[l];
            // The brackets fix the order of the additions. Floating-point sums depend on it, and
            // this order gives the same result as two calls of addOne.
            pExpected[l] = (pExpected[l] + weighted) + weighted2;
            double* __restrict const pSums = pMoments + static_cast<std::size_t>(l) * total;
            for (int l2 = l; l2 < total; l2++)
            {
                pSums[l2] = (pSums[l2] + weighted * pRow[l2]) + weighted2 * pRow2[l2];
            }
        }
    };
    // The first row of an unfinished pair waits here, with -1 for none. Three permitted rows give
    // one call of addTwo and then one of addOne for the row left over.
    int pending = -1;
    auto add = [&](int j) {
        if (pending < 0)
        {
            pending = j;
            return;
        }
        addTwo(pending, j);
        pending = -1;
    };
    if (type == -1)
    {
        // The bound is lm and not lrows, so the no-change row of a two-mode network stays out of
        // the sums.
        for (int j = 0; j < lm; j++)
        {
            if (lpermitted[j])
            {
                add(j);
            }
        }
    }
    else
    {
        for (int j : lpositions)
        {
            if (j < lm && lpermitted[j])
            {
                add(j);
            }
        }
    }
    if (pending >= 0)
    {
        addOne(pending);
    }

    EpochSimulation* pSim = pSimulation();
    // The counters l and l2 must run through the parts in the order in which row() lays out the
    // entries, or the moments would be credited to the wrong effects.
    int l = 0;
    for (const FunctionPart& rPart : lparts)
    {
        for (const NetworkEffect* pEffect : *rPart.pEffects)
        {
            const EffectInfo* pRowInfo = pEffect->pEffectInfo();
            int l2 = 0;
            for (const FunctionPart& rColumnPart : lparts)
            {
                for (const NetworkEffect* pColumnEffect : *rColumnPart.pEffects)
                {
                    // Each pair is added once, with the later effect as column, matching the half
                    // of lsecondMoments that was filled.
                    if (l2 >= l)
                    {
                        const EffectInfo* pColumnInfo = pColumnEffect->pEffectInfo();
                        addDerivative(pSim, pRowInfo, pColumnInfo,
                            lexpectedContributions[l] * lexpectedContributions[l2] -
                                lsecondMoments[l * total + l2]);
                    }
                    l2++;
                }
            }
            l++;
        }
    }
}

} // namespace korva
