#include "engine/NetworkVariable.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "data/NetworkLongitudinalData.h"
#include "engine/EpochSimulation.h"
#include "engine/PermittedChangeFilter.h"
#include "engine/SimulationActorSet.h"
#include "ml/NetworkChange.h"
#include "model/Model.h"
#include "model/tables/Cache.h"
#include "network/Network.h"
#include "utils/Random.h"

namespace korva
{

const NetworkChange* NetworkVariable::networkChange(const MiniStep* pMiniStep) const
{
    const NetworkChange* pChange = dynamic_cast<const NetworkChange*>(pMiniStep);
    if (!pChange)
    {
        throw std::invalid_argument("Network variable " + name() + ": network ministep expected");
    }
    return pChange;
}

double NetworkVariable::pairBasedProbability(const NetworkChange* pStep)
{
    // The probability of the recorded choice: the alter drawn in proportion
    // to its rate, then the toggle carried out (or, for a diagonal step,
    // refused), as makeChange records it.
    int alter = pStep->alter();
    preprocessEgo(lego);
    fillPermitted(-1);
    int n = this->n();
    double total = 0;
    for (int i = 0; i < n; i++)
    {
        total += rate(i);
    }
    int candidates = 0;
    for (int j = 0; j < lm; j++)
    {
        if (j != lego && lpermitted[j])
        {
            candidates++;
        }
    }
    if (alter == lego || candidates <= 1 || !lpermitted[alter] || !(total > 0))
    {
        return 0;
    }
    lalter = alter;
    lalterProbability = rate(alter) / total;
    computePairAcceptance(alter);
    bool accepted = !pStep->diagonal();
    if (pSimulation()->pModel()->needScores())
    {
        accumulateSymmetricModelScores(alter, accepted);
    }
    return lalterProbability * (accepted ? lacceptanceProbability : 1 - lacceptanceProbability);
}

double NetworkVariable::probability(MiniStep* pMiniStep)
{
    const NetworkChange* pStep = networkChange(pMiniStep);
    lego = pStep->ego();
    pSimulation()->pCache()->initialize(lego);
    if (pairBased())
    {
        return pairBasedProbability(pStep);
    }

    int alter = pStep->alter();
    const Model* pModel = pSimulation()->pModel();
    // Derivatives, change contributions and the scores of endowment and
    // creation effects read the contribution rows; the log-likelihood and
    // the evaluation scores need only the sweep.
    const bool keepRows = pModel->needDerivatives() || pModel->needChangeContributions() ||
        (pModel->needScores() && (lendowmentCount > 0 || lcreationCount > 0));
    if (!calculateTieFlipProbabilities(keepRows, pModel->needScores()))
    {
        // A setting that does not validate leaves the ego no change to make.
        endSetting();
        return diagonalMiniStep(lego, alter) ? 1 : 0;
    }
    // A proposal may ask for a choice the ego cannot make, such as a new tie
    // to an actor outside the group: its row holds no contributions (they
    // are not numbers), and a choice of probability 0 has no score.
    if (!lpermitted[alter])
    {
        endSetting();
        return 0;
    }
    if (pModel->needScores())
    {
        if (lnormalized)
        {
            accumulateScores(alter);
        }
        else
        {
            accumulateUnkeptScores(alter);
        }
    }
    if (pModel->needDerivatives())
    {
        accumulateDerivatives();
    }
    double result = choiceProbability(alter);
    endSetting();
    return result;
}

MiniStep* NetworkVariable::randomMiniStep(int ego)
{
    pSimulation()->pCache()->initialize(ego);
    lego = ego;
    if (!calculateTieFlipProbabilities())
    {
        endSetting();
        int noChange = loneMode ? ego : lm;
        NetworkChange* pStep = new NetworkChange(lpData, ego, noChange, true);
        pStep->logChoiceProbability(0);
        return pStep;
    }
    int alter = nextIntWithProbabilities(lrows, lprobabilities.data());
    NetworkChange* pStep =
        new NetworkChange(lpData, ego, alter, diagonalMiniStep(ego, alter));
    pStep->logChoiceProbability(std::log(lprobabilities[alter]));
    endSetting();
    return pStep;
}

bool NetworkVariable::validMiniStep(const MiniStep* pMiniStep, bool checkUpOnlyDownOnly)
{
    if (!DependentVariable::validMiniStep(pMiniStep, checkUpOnlyDownOnly))
    {
        return false;
    }
    if (pMiniStep->diagonal())
    {
        return true;
    }
    const NetworkChange* pStep = networkChange(pMiniStep);
    int i = pStep->ego();
    int j = pStep->alter();
    int period = this->period();
    if (lpNetwork->tieValue(i, j) != 0)
    {
        if (checkUpOnlyDownOnly && lpData->upOnly(period))
        {
            return false;
        }
    }
    else if (lpNetwork->outDegree(i) >= lpData->maxDegree() || !lpReceivers->active(j) ||
        (checkUpOnlyDownOnly && lpData->downOnly(period)))
    {
        return false;
    }
    if (lpData->structural(i, j, period))
    {
        return false;
    }
    for (PermittedChangeFilter* pFilter : lpermittedChangeFilters)
    {
        if (!pFilter->validMiniStep(pStep))
        {
            return false;
        }
    }
    return true;
}

bool NetworkVariable::missing(const MiniStep* pMiniStep) const
{
    const NetworkChange* pStep = networkChange(pMiniStep);
    int j = pStep->alter();
    // The no-change row of a two-mode network is no tie and has no flag.
    if (!loneMode && j >= lm)
    {
        return false;
    }
    int period = this->period();
    return lpData->missing(pStep->ego(), j, period) ||
        lpData->missing(pStep->ego(), j, period + 1);
}

bool NetworkVariable::structural(const MiniStep* pMiniStep) const
{
    if (pMiniStep->diagonal())
    {
        return false;
    }
    const NetworkChange* pStep = networkChange(pMiniStep);
    return lpData->structural(pStep->ego(), pStep->alter(), period());
}

} // namespace korva
