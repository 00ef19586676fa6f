/*
 * Computes how two actors decide together on a tie in a symmetric network. Row 0 of the symmetric
 * buffers holds the ego's view of the toggle and row 1 the alter's; pairValue turns a row into a
 * utility, and the acceptance probability follows from one or both. checkAlterAgreement fills row
 * 1 alone, for a new tie the ego has already chosen. calculateModelTypeBProbabilities draws the
 * alter by rate and fills both rows, which the score methods read afterwards.
 */
#include "engine/NetworkVariable.h"

#include <algorithm>

#include "data/NetworkLongitudinalData.h"
#include "effects/NetworkEffect.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariableSupport.h"
#include "model/tables/Cache.h"
#include "utils/Random.h"

namespace korva
{

// Stores the change in each effect if the tie were toggled, so the contributions to an existing
// tie enter negated. The effects must already be preprocessed for the actor whose view the row
// holds. The function that does not apply gets zeros, so nothing is left over from an earlier
// pair.
void NetworkVariable::calculateSymmetricTieFlipContributions(int alter, int row)
{
    double* pEvaluation = lsymmetricEvaluationEffectContribution.data() + row * levaluationCount;
    double* pEndowment = lsymmetricEndowmentEffectContribution.data() + row * lendowmentCount;
    double* pCreation = lsymmetricCreationEffectContribution.data() + row * lcreationCount;
    if (outTie(alter))
    {
        for (int k = 0; k < levaluationCount; k++)
        {
            pEvaluation[k] = -levaluationEffects[k]->calculateContribution(alter);
        }
        for (int k = 0; k < lendowmentCount; k++)
        {
            pEndowment[k] = -lendowmentEffects[k]->calculateContribution(alter);
        }
        std::fill_n(pCreation, lcreationCount, 0.0);
    }
    else
    {
        for (int k = 0; k < levaluationCount; k++)
        {
            pEvaluation[k] = levaluationEffects[k]->calculateContribution(alter);
        }
        std::fill_n(pEndowment, lendowmentCount, 0.0);
        for (int k = 0; k < lcreationCount; k++)
        {
            pCreation[k] = lcreationEffects[k]->calculateContribution(alter);
        }
    }
}

double NetworkVariable::pairValue(int alter, int row, bool addOffset) const
{
    double value = 0;
    for (int k = 0; k < levaluationCount; k++)
    {
        // Rows lie end to end: with 3 evaluation effects, row 1 takes entries 3 to 5.
        value += lsymmetricEvaluationEffectContribution[row * levaluationCount + k] *
            levaluationEffects[k]->parameter();
    }
    if (outTie(alter))
    {
        for (int k = 0; k < lendowmentCount; k++)
        {
            value += lsymmetricEndowmentEffectContribution[row * lendowmentCount + k] *
                lendowmentEffects[k]->parameter();
        }
    }
    else
    {
        for (int k = 0; k < lcreationCount; k++)
        {
            value += lsymmetricCreationEffectContribution[row * lcreationCount + k] *
                lcreationEffects[k]->parameter();
        }
    }
    if (row == 1 && addOffset)
    {
        value += lpData->universalOffset();
    }
    return value;
}

void NetworkVariable::calculateSymmetricTieFlipProbabilities(int alter, int row, bool addOffset)
{
    lsymmetricValue[row] = pairValue(alter, row, addOffset);
}

void NetworkVariable::checkAlterAgreement(int alter)
{
    pSimulation()->pCache()->initialize(alter);
    preprocessEgo(alter);
    // The roles are swapped here: the effects now see the alter as ego, so the tie to be judged is
    // the one to lego.
    calculateSymmetricTieFlipContributions(lego, 1);
    calculateSymmetricTieFlipProbabilities(lego, 1, true);
    lacceptanceProbability = logistic(lsymmetricValue[1]);
}

bool NetworkVariable::pairBased() const
{
    return lsymmetric && networkModelTypeB();
}

bool NetworkVariable::drawPairAlter()
{
    int n = this->n();
    double cumulative = 0;
    for (int i = 0; i < n; i++)
    {
        cumulative += rate(i);
        lcumulativeRates[i] = cumulative;
    }
    double total = lcumulativeRates[n - 1];

    int candidates = 0;
    for (int j = 0; j < lm; j++)
    {
        if (j != lego && lpermitted[j])
        {
            candidates++;
        }
    }

    // Without another actor of positive rate the redraw below would never
    // end; no pair can then be proposed.
    if (candidates <= 1 || !(total - rate(lego) > 0))
    {
        lalterProbability = rate(lego) / total;
        lalter = lego;
        return false;
    }

    int alter;
    do
    {
        alter = nextIntWithCumulativeProbabilities(n, lcumulativeRates.data());
    } while (alter == lego);
    lalter = alter;
    lalterProbability = rate(alter) / total;
    return true;
}

void NetworkVariable::computePairAcceptance(int alter)
{
    Cache* pCache = pSimulation()->pCache();
    // The alter's view comes first so that the cache and the effects end up on the ego again, as
    // outTie(alter) below and the callers expect.
    pCache->initialize(alter);
    preprocessEgo(alter);
    calculateSymmetricTieFlipContributions(lego, 1);
    calculateSymmetricTieFlipProbabilities(lego, 1, false);
    pCache->initialize(lego);
    preprocessEgo(lego);
    calculateSymmetricTieFlipContributions(alter, 0);
    calculateSymmetricTieFlipProbabilities(alter, 0, false);

    switch (lmodelType)
    {
    case 4:
        // The utility is replaced by its probability because accumulateSymmetricModelScores reads
        // this entry as one.
        lsymmetricValue[0] = logistic(lsymmetricValue[0]);
        lacceptanceProbability = lsymmetricValue[0];
        break;
    case 5:
    {
        double p = logistic(lsymmetricValue[0]);
        double q = logistic(lsymmetricValue[1]);
        lsymmetricValue[0] = p;
        lsymmetricValue[1] = q;
        // An existing tie goes if either side wants that, a new one needs both. With p = 0.5 and q
        // = 0.4 the toggle has probability 0.7 for a tie and 0.2 for none.
        lacceptanceProbability = outTie(alter) ? p + q - p * q : p * q;
        break;
    }
    default:
        // The two utilities are added before the transform and stay as they are in
        // lsymmetricValue: 1 and -1 give 0.5.
        lacceptanceProbability = logistic(lsymmetricValue[0] + lsymmetricValue[1]);
        break;
    }
}

bool NetworkVariable::calculateModelTypeBProbabilities()
{
    // The pair-based models draw no step type; they consider every receiver.
    preprocessEgo(lego);
    // drawPairAlter counts its candidates in lpermitted, so the flags must be filled first. Its
    // draw goes by rate alone and can hit an actor that is not permitted, in which case the step
    // fails.
    fillPermitted(-1);
    if (!drawPairAlter() || !lpermitted[lalter])
    {
        return false;
    }
    computePairAcceptance(lalter);
    return true;
}

} // namespace korva
