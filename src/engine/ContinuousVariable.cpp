/*
 * Moves the values of one continuous variable over an interval, all actors together, and works out
 * the scores of that move when the model needs them. initializeFunction builds the effects and
 * initialize loads the starting values of a period; both come before update. From the old values
 * update computes the effect contributions, turns them into a drift per actor, adds a random draw
 * and passes both parts to accumulateScores. The contribution table, indexed by actor and then by
 * effect, is shared by these steps and still describes the values before the move when the scores
 * are computed.
 */
#include "engine/ContinuousVariable.h"

#include <stdexcept>
#include <string>

#include "data/ContinuousLongitudinalData.h"
#include "effects/ContinuousEffect.h"
#include "effects/EffectFactory.h"
#include "engine/EpochSimulation.h"
#include "engine/SdeSimulation.h"
#include "model/EffectInfo.h"
#include "model/Function.h"
#include "model/Model.h"
#include "utils/RError.h"

namespace korva
{

ContinuousVariable::ContinuousVariable(ContinuousLongitudinalData* pData,
    EpochSimulation* pSimulation) :
    NamedObject(pData->name()),
    lpSimulation(pSimulation),
    lpActorSet(pSimulation->pSimulationActorSet(pData->pActorSet())),
    lperiod(0),
    lpData(pData),
    lvalues(pData->n(), 0.0),
    lsimulatedDistance(0),
    lpFunction(new Function()),
    lbasicScale(0),
    lcontributions(pData->n(),
        std::vector<double>(pSimulation->pModel()->rEvaluationEffects(pData->name()).size(), 0.0)),
    ldeterministic(pData->n(), 0.0),
    lrandom(pData->n(), 0.0)
{
    // The destructor does not run when a constructor throws, so the function is deleted by hand
    // here.
    if (!lpActorSet)
    {
        delete lpFunction;
        throw std::invalid_argument("No simulated actor set for continuous variable " + name());
    }
}

ContinuousVariable::~ContinuousVariable()
{
    delete lpFunction;
}

int ContinuousVariable::id() const
{
    return lpData->id();
}

void ContinuousVariable::initializeFunction()
{
    // To be run once: each row of lcontributions has one column per evaluation effect, and a
    // second run would make leffects longer than those rows.
    EffectFactory factory(lpSimulation->pData());
    for (const EffectInfo* pInfo : lpSimulation->pModel()->rEvaluationEffects(name()))
    {
        Effect* pEffect = factory.createEffect(pInfo);
        // The function owns what it is given, whatever its kind.
        lpFunction->addEffect(pEffect);
        // The effect already belongs to the function at this point, so the throw below does not
        // leak it. leffects only borrows the pointers.
        ContinuousEffect* pContinuousEffect = dynamic_cast<ContinuousEffect*>(pEffect);
        if (!pContinuousEffect)
        {
            throw RError("Effect '" + pInfo->effectName() + "' of continuous variable '" +
                name() + "' is no continuous effect.");
        }
        leffects.push_back(pContinuousEffect);
    }
}

void ContinuousVariable::initialize(int period)
{
    lperiod = period;
    lsimulatedDistance = 0;
    lbasicScale = lpSimulation->pModel()->basicScaleParameter(period);
    for (int i = 0; i < n(); i++)
    {
        lvalues[i] = lpData->value(period, i);
    }
}

void ContinuousVariable::calculateEffectContribution()
{
    for (std::size_t k = 0; k < leffects.size(); k++)
    {
        for (int i = 0; i < n(); i++)
        {
            lcontributions[i][k] = leffects[k]->calculateChangeContribution(i);
        }
    }
}

double ContinuousVariable::totalFunctionContribution(int i) const
{
    double total = 0;
    for (std::size_t k = 0; k < leffects.size(); k++)
    {
        total += lcontributions[i][k] * leffects[k]->coefficient();
    }
    return total;
}

void ContinuousVariable::update(double dt)
{
    const SdeSimulation* pSde = lpSimulation->pSdeSimulation();
    // All contributions are computed before any value changes; otherwise an effect that looks at
    // other actors could see some of them already moved.
    calculateEffectContribution();
    for (int i = 0; i < n(); i++)
    {
        ldeterministic[i] = totalFunctionContribution(i);
        lrandom[i] = pSde->randomComponent();
        lvalues[i] = ldeterministic[i] + lrandom[i];
    }
    if (lpSimulation->pModel()->needScores())
    {
        accumulateScores(ldeterministic, lrandom, dt);
    }
}

void ContinuousVariable::accumulateScores(const std::vector<double>& deterministic,
    const std::vector<double>& random, double dt)
{
    // The increments are derivatives of the log density of a normal step with the drift as mean
    // and Q as variance. They divide by a, g and Q, so none of these may be zero, and
    // lcontributions must still be the table that produced the given drift.
    const SdeSimulation* pSde = lpSimulation->pSdeSimulation();
    const double s = lpSimulation->pModel()->basicScaleParameter(lpSimulation->period());
    const double a = pSde->feedbackParameter();
    const double g = pSde->wienerParameter();
    const double A = pSde->A();
    const double Q = pSde->Q();
    const double actors = n();

    // Per actor: the weighted sum of the effects other than the feedback
    // and the Wiener effect, which enter the drift in their own ways.
    std::vector<bool> feedback(leffects.size());
    std::vector<bool> wiener(leffects.size());
    for (std::size_t k = 0; k < leffects.size(); k++)
    {
        const std::string effectName = leffects[k]->pEffectInfo()->effectName();
        feedback[k] = effectName == "feedback";
        wiener[k] = effectName == "wiener";
    }
    double squares = 0;
    double feedbackTerm = 0;
    double scaleTerm = 0;
    for (int i = 0; i < n(); i++)
    {
        double u = 0;
        for (std::size_t k = 0; k < leffects.size(); k++)
        {
            if (!feedback[k] && !wiener[k])
            {
                // Uses parameter() and not coefficient(), because the scores are taken with
                // respect to the model's parameters, while the coefficients are set anew for each
                // interval.
                u += leffects[k]->parameter() * lcontributions[i][k];
            }
        }
        squares += random[i] * random[i];
        // The derivative of the actor's drift with respect to a, times its random component. The
        // drift already contains u, which is why u needs only the correction in the first part.
        feedbackTerm += ((u / a) * (s * dt - (A - 1) / a) + s * dt * deterministic[i]) *
            random[i];
        scaleTerm += (a * deterministic[i] + u) * random[i];
    }

    for (std::size_t k = 0; k < leffects.size(); k++)
    {
        double increment = 0;
        if (feedback[k])
        {
            // t enters because Q itself depends on a. When squares equals actors * Q the two
            // variance terms cancel, and what is left is feedbackTerm / Q, since h carries the
            // factor -2.
            const double t = g * g * s * dt * A * A / Q;
            const double h = -2 * feedbackTerm;
            increment = actors * (1 - t) / (2 * a) - (1 - t) * squares / (2 * a * Q) -
                h / (2 * Q);
        }
        else if (wiener[k])
        {
            // With 2 actors, g = 2, Q = 4 and squares = 8 this gives -1 + 1 = 0: draws spread
            // exactly as Q predicts do not push g either way.
            increment = -actors / g + squares / (g * Q);
        }
        else
        {
            double sum = 0;
            for (int i = 0; i < n(); i++)
            {
                sum += lcontributions[i][k] * random[i];
            }
            increment = 2 / ((1 + A) * g * g) * sum;
        }
        const EffectInfo* pInfo = leffects[k]->pEffectInfo();
        lpSimulation->score(pInfo, lpSimulation->score(pInfo) + increment);
    }

    lpSimulation->basicScaleScore(pSde->basicScaleScore() +
        g * g * dt * A * A * squares / (2 * Q * Q) + dt * scaleTerm / Q -
        actors * g * g * dt * A * A / (2 * Q));
}

} // namespace korva
