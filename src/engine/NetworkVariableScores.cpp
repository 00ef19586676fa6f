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
    if (permittedCount == 1)
    {
        return;
    }

    EpochSimulation* pSim = pSimulation();
    for (int part = 0; part < 3; part++)
    {
        const FunctionPart& rPart = lparts[part];
        bool evaluation = part == 0;
        const double* pContributions = rPart.pContributions->data();
        int count = rPart.count;
        for (int k = 0; k < count; k++)
        {
            double score = pContributions[alter * count + k];
            if (evaluation && std::isnan(score))
            {
                Rprintf("R_IsNaN error: i = %d ego = %d alter = %d m = %d\n", k, lego, alter,
                    lrows);
                throw RError("nan score 41");
            }
            auto subtract = [&](int j) {
                if (!lpermitted[j])
                {
                    return;
                }
                score -= lprobabilities[j] * pContributions[j * count + k];
                if (evaluation && std::isnan(score))
                {
                    Rprintf("R_IsNaN error: i = %d ego = %d alter = %d j = %d m = %d\n", k, lego,
                        alter, j, lrows);
                    Rprintf("R_IsNaN error: this->levaluationEffectContribution[j][i] = %f\n",
                        pContributions[j * count + k]);
                    Rprintf("R_IsNaN Rf_error: this->lprobabilities[j] = %f\n",
                        lprobabilities[j]);
                    throw RError("nan score 1");
                }
            };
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
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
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
    const AlterFeatures features(lpNetworkCache, twoPaths, inStars, reverse, partners);
    const int skipped = loneMode ? lego : -1;
    const double* pWeights = lprobabilities.data();
    const AlterMoments moments(features, inDegrees, pWeights, lm, skipped, lzeros.data());
    const bool diagonal = diagonalMiniStep(lego, alter);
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
            const double* pColumn = lunkeptColumns.data() + rEntry.column;
            if (!diagonal)
            {
                own = sign * pColumn[alter];
            }
            for (int j = 0; j < lm; j++)
            {
                if (j != skipped && pWeights[j] != 0)
                {
                    const double weighted = pWeights[j] * pColumn[j];
                    expected += features.pOutTies[j] != 0 ? -weighted : weighted;
                }
            }
        }
        const double score = own - expected * scale;
        const EffectInfo* pInfo = levaluationEffects[k]->pEffectInfo();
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
    double weight = accepted ? 1 - p : -p;
    // The alter's view of the tie decides which of endowment and creation
    // take part; the other's entries are 0 already.
    EpochSimulation* pSim = pSimulation();
    for (const FunctionPart& rPart : lparts)
    {
        const double* pRow = rPart.pSymmetric->data() + rPart.count;
        for (int k = 0; k < rPart.count; k++)
        {
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            addScore(pSim, pInfo, weight * pRow[k]);
        }
    }
}

void NetworkVariable::accumulateSymmetricModelScores(int alter, bool accepted)
{
    bool tie = lpNetwork->tieValue(lego, alter) != 0;
    double p = lsymmetricValue[0];
    double q = lsymmetricValue[1];
    double sigma = lmodelType == 6 ? logistic(p + q) : 0;
    EpochSimulation* pSim = pSimulation();
    for (int part = 0; part < 3; part++)
    {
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
                score = accepted ? (1 - p) * e : -p * e;
            }
            else if (lmodelType == 6)
            {
                score = accepted ? (1 - sigma) * (e + a) : -sigma * (e + a);
            }
            else if (tie)
            {
                double l = p * e + q * a;
                score = accepted ? (1 - p) * (1 - q) * l / (p + q - p * q) : -l;
            }
            else
            {
                double mm = (1 - p) * e + (1 - q) * a;
                score = accepted ? mm : -(p * q / (1 - p * q)) * mm;
            }
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            addScore(pSim, pInfo, score);
        }
    }
}

void NetworkVariable::accumulateDerivatives() const
{
    int type = stepType();
    if (type != -1)
    {
        collectPermittedSteps("iterator not valid");
    }

    // The effects of the three functions as one list: per row its entries
    // side by side, then the first and second moments under the choice
    // probabilities, in one pass over the rows.
    const int total = static_cast<int>(lexpectedContributions.size());
    std::fill(lexpectedContributions.begin(), lexpectedContributions.end(), 0.0);
    std::fill(lsecondMoments.begin(), lsecondMoments.end(), 0.0);
    auto addRow = [&](int j) {
        double* pRow = lrowContributions.data();
        for (const FunctionPart& rPart : lparts)
        {
            const double* pEntries = rPart.pContributions->data() + j * rPart.count;
            pRow = std::copy(pEntries, pEntries + rPart.count, pRow);
        }
        double p = lprobabilities[j];
        for (int l = 0; l < total; l++)
        {
            double weighted = p * lrowContributions[l];
            lexpectedContributions[l] += weighted;
            double* pMoments = lsecondMoments.data() + l * total;
            for (int l2 = l; l2 < total; l2++)
            {
                pMoments[l2] += weighted * lrowContributions[l2];
            }
        }
    };
    if (type == -1)
    {
        for (int j = 0; j < lm; j++)
        {
            if (lpermitted[j])
            {
                addRow(j);
            }
        }
    }
    else
    {
        for (int j : lpositions)
        {
            if (j < lm && lpermitted[j])
            {
                addRow(j);
            }
        }
    }

    EpochSimulation* pSim = pSimulation();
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
