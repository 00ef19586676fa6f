/*
 * Simulates one step for an actor: pick an alter, decide whether the toggle goes through, record
 * the step and flip the tie. Pair-based models get the alter and its acceptance probability from
 * calculateModelTypeBProbabilities; the others draw it from the ego's choice probabilities and may
 * then ask it to agree. Both branches leave an alter and an accepted flag for the common tail.
 * Scores are added before the flip, because they depend on the tie as it was when chosen.
 */
#include "engine/NetworkVariable.h"

#include <cmath>

#include "data/NetworkLongitudinalData.h"
#include "engine/EpochSimulation.h"
#include "engine/Setting.h"
#include "ml/Chain.h"
#include "ml/NetworkChange.h"
#include "model/Model.h"
#include "network/Network.h"
#include "utils/Random.h"

namespace korva
{

void NetworkVariable::endSetting()
{
    // Step type -1 means that no setting is in use, so there is nothing to terminate.
    if (stepType() != -1)
    {
        pSetting(stepType())->terminateSetting(lego);
    }
}

void NetworkVariable::makeChange(int actor)
{
    lego = actor;
    successfulChange(true);
    EpochSimulation* pSim = pSimulation();
    const Model* pModel = pSim->pModel();

    bool pairStep = pairBased();
    bool accepted = true;
    bool agreementAsked = false;
    int alter;

    if (pairStep)
    {
        if (!calculateModelTypeBProbabilities())
        {
            successfulChange(false);
            return;
        }
        accepted = nextDouble() < lacceptanceProbability;
        if (pModel->needScores())
        {
            accumulateSymmetricModelScores(lalter, accepted);
        }
        alter = lalter;
    }
    else
    {
        // Rows are kept only for what reads them after the draw.
        bool keepRows = pModel->needScores() || pModel->needDerivatives() ||
            pModel->needChain() || pModel->needChangeContributions();
        if (!calculateTieFlipProbabilities(keepRows))
        {
            successfulChange(false);
            endSetting();
            return;
        }
        alter = drawAlter();
        if (ldoubleStep)
        {
            lalter = alter;
        }
        if (lmodelType == 3 && lsymmetric && alter != lego && !outTie(alter))
        {
            // The check turns the cache to the alter. The scores and derivatives below can still
            // follow, since they read the ego's rows and probabilities, which were filled before.
            checkAlterAgreement(alter);
            agreementAsked = true;
            accepted = nextDouble() < lacceptanceProbability;
            if (pModel->needScores())
            {
                addAlterAgreementScores(accepted);
            }
        }
        if (pModel->needScores())
        {
            accumulateScores(alter);
        }
        if (pModel->needDerivatives())
        {
            accumulateDerivatives();
        }
    }

    bool noChange = diagonalMiniStep(lego, alter);
    if (pModel->needChain())
    {
        NetworkChange* pStep = new NetworkChange(lpData, lego, alter, !accepted || noChange);
        if (!pairStep && pModel->needChangeContributions())
        {
            pStep->changeContributions(releaseChangeContributions());
        }
        // With a choice probability of 0.25 and an acceptance probability of 0.4, an accepted
        // proposal is logged as log(0.1) and a refused one as log(0.15).
        double acceptance = accepted ? lacceptanceProbability : 1 - lacceptanceProbability;
        double logProbability;
        if (pairStep)
        {
            logProbability = std::log(lalterProbability) + std::log(acceptance);
        }
        else
        {
            logProbability = std::log(lprobabilities[alter]);
            if (agreementAsked)
            {
                logProbability += std::log(acceptance);
            }
        }
        pStep->logChoiceProbability(logProbability);
        Chain* pChain = pSim->pChain();
        pChain->insertBefore(pStep, pChain->pLast());
    }

    if (accepted && !noChange)
    {
        int period = this->period();
        int value = lpNetwork->tieValue(lego, alter);
        int change = lsymmetric ? 2 : 1;
        // The value is still the one before the flip. If it equals the observation at the start of
        // the period, the flip moves away from it and the distance grows, by 2 in a symmetric
        // network, where both directions change. Pairs missing at either end of the period do not
        // count.
        if (!lpData->missing(lego, alter, period) && !lpData->missing(lego, alter, period + 1))
        {
            if (value == lpData->tieValue(lego, alter, period))
            {
                simulatedDistance(simulatedDistance() + change);
            }
            else
            {
                simulatedDistance(simulatedDistance() - change);
            }
        }
        lpNetwork->setTieValue(lego, alter, 1 - value);
        if (lsymmetric)
        {
            lpNetwork->setTieValue(alter, lego, 1 - value);
        }
    }

    if (!pairStep)
    {
        endSetting();
    }
}

} // namespace korva
