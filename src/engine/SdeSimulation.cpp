/*
 * Turns the parameters of one continuous variable into the coefficients of an exact step over an
 * interval. The constructor reads the feedback and Wiener parameters once from the variable's
 * effects, and initialize then picks up the scale of a period. For each interval
 * setBergstromCoefficients must run before randomComponent, which draws with the variance it left
 * behind.
 */
#include "engine/SdeSimulation.h"

#include <cmath>
#include <vector>

#include "effects/ContinuousEffect.h"
#include "engine/ContinuousVariable.h"
#include "engine/EpochSimulation.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "utils/RError.h"
#include "utils/Random.h"

namespace korva
{

SdeSimulation::SdeSimulation(EpochSimulation* pSimulation) :
    lpSimulation(pSimulation),
    lperiod(0),
    lbasicScale(0),
    lfeedbackParameter(0),
    lwienerParameter(1.0),
    lA(0),
    lQ(0),
    lbasicScaleScore(0)
{
    const std::vector<ContinuousVariable*>& rVariables = pSimulation->rContinuousVariables();
    if (rVariables.size() > 1)
    {
        throw RError("More than one continuous dependent variable: not implemented");
    }
    if (rVariables.empty())
    {
        // Without a continuous variable the feedback stays 0 and the Wiener parameter 1.
        return;
    }
    for (const ContinuousEffect* pEffect : rVariables[0]->rEffects())
    {
        const std::string name = pEffect->pEffectInfo()->effectName();
        if (name == "feedback")
        {
            lfeedbackParameter = pEffect->parameter();
        }
        else if (name == "wiener")
        {
            lwienerParameter = pEffect->parameter();
        }
    }
}

SdeSimulation::~SdeSimulation()
{
}

void SdeSimulation::initialize(int period)
{
    lperiod = period;
    lbasicScale = lpSimulation->pModel()->basicScaleParameter(period);
    lbasicScaleScore = 0;
}

void SdeSimulation::setBergstromCoefficients(double dt)
{
    const double a = lfeedbackParameter;
    const double g = lwienerParameter;
    lA = std::exp(a * lbasicScale * dt);
    // With a = -1, scale 1, g = 1 and dt = ln 2, A is 0.5 and Q is (0.25 - 1) / -2 = 0.375.
    lQ = g * g * (lA * lA - 1) / (2 * a);
    for (ContinuousVariable* pVariable : lpSimulation->rContinuousVariables())
    {
        for (ContinuousEffect* pEffect : pVariable->rEffects())
        {
            const std::string name = pEffect->pEffectInfo()->effectName();
            if (name == "feedback")
            {
                pEffect->coefficient(lA);
            }
            else if (name != "wiener")
            {
                pEffect->coefficient(pEffect->parameter() * (lA - 1) / a);
            }
        }
    }
}

double SdeSimulation::randomComponent() const
{
    // nextNormal is given a standard deviation, hence the root of the variance.
    return nextNormal(0, std::sqrt(lQ));
}

} // namespace korva
