#include "statistics/StatisticCalculator.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ContinuousLongitudinalData.h"
#include "effects/ContinuousEffect.h"
#include "effects/EffectFactory.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "statistics/StatisticCalculatorSupport.h"
#include "utils/Interrupt.h"

namespace korva
{

// The evaluation statistic of every effect of a continuous variable, on
// its current values with 0 for the actors missing at either end of the
// period; the effects read the start state.
void StatisticCalculator::calculateContinuousStatistics(
    ContinuousLongitudinalData* pContinuousData)
{
    const std::string name = pContinuousData->name();
    const std::vector<EffectInfo*>& rEffects = lpModel->rEvaluationEffects(name);
    if (rEffects.empty())
    {
        return;
    }
    const int n = pContinuousData->n();
    const double* values = lpCurrentState->continuousValues(name);
    if (!values && n > 0)
    {
        throw std::logic_error("Continuous values of '" + name + "' expected.");
    }
    std::vector<double> measured(n, 0.0);
    for (int i = 0; i < n; i++)
    {
        if (!pContinuousData->missing(lperiod, i) && !pContinuousData->missing(lperiod + 1, i))
        {
            measured[i] = values[i];
        }
    }

    EffectFactory factory(lpData);
    Cache cache;
    for (const EffectInfo* pEffectInfo : rEffects)
    {
        pollInterrupt();
        std::unique_ptr<ContinuousEffect> pEffect =
            createEffectOfKind<ContinuousEffect>(factory, pEffectInfo, "continuous");
        pEffect->initialize(lpData, lpStartState, lperiod, &cache);
        storeStatistic(pEffectInfo, pEffect->evaluationStatistic(measured.data()), nullptr);
    }
}

} // namespace korva
