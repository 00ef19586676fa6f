/*
 * Gives every alter the same contribution, a group mean or total, so the ego's statistic is that
 * number times its out-degree. For a changing covariate the mean is computed once in initialize
 * and holds for the period. For a dependent variable initialize leaves it at 0 and preprocessEgo
 * fills it in, so that call has to come before contributions are read.
 */
#include "effects/setting/AverageGroupEgoEffect.h"

#include <stdexcept>
#include <string>

#include "data/ChangingCovariate.h"
#include "data/Data.h"
#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

AverageGroupEgoEffect::AverageGroupEgoEffect(const EffectInfo* pEffectInfo, bool average) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lgroupSize(0),
    lgroupValue(0),
    lcurrentValues(false),
    lperiod(0),
    laverage(average)
{
}

void AverageGroupEgoEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    // The base goes first: the network and the attribute tested below are the ones it binds.
    CovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    const std::string name = pEffectInfo()->interactionName1();
    const int m = pNetwork()->m();
    lgroupSize = m;
    lperiod = period;
    lgroupValue = 0;
    // The attribute bound by the base: a continuous variable's current
    // values serve as a behaviour variable's do.
    lcurrentValues = !pConstantCovariate() && !pChangingCovariate();
    if (pConstantCovariate())
    {
        throw std::logic_error("avGroupEgoX effect not meaningful for constant covariate '" +
            name + "'.");
    }
    // The group is the network's receivers; an attribute of fewer actors
    // would be read past its end.
    if (m > covarN())
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() + "': the " +
            std::to_string(m) + " receivers of the network outnumber the " +
            std::to_string(covarN()) + " actors of '" + name + "'.");
    }
    if (const ChangingCovariate* pCovariate = pChangingCovariate())
    {
        double sum = 0;
        int count = 0;
        for (int i = 0; i < m; i++)
        {
            // Missing values count neither in the sum nor in the divisor: 2, missing and 4 give a
            // mean of 3. With all of them missing the mean is 0.
            if (!pCovariate->missing(i, period))
            {
                sum += pCovariate->value(i, period);
                count++;
            }
        }
        lgroupValue = count > 0 ? sum / count : 0;
    }
}

void AverageGroupEgoEffect::preprocessEgo(int ego)
{
    NetworkEffect::preprocessEgo(ego);
    if (lcurrentValues)
    {
        const int m = static_cast<int>(lgroupSize);
        double sum = 0;
        for (int i = 0; i < m; i++)
        {
            sum += value(i);
        }
        lgroupValue = m > 0 ? sum / lgroupSize : 0;
    }
}

double AverageGroupEgoEffect::calculateContribution(int) const
{
    // The total is the mean times all receivers, including those with missing values: a mean of 3
    // over three receivers gives 9, even if just two were observed.
    return laverage ? lgroupValue : lgroupValue * lgroupSize;
}

bool AverageGroupEgoEffect::egoEffect() const
{
    return true;
}

double AverageGroupEgoEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    return pSummationTieNetwork->outDegree(ego) * calculateContribution(0);
}

} // namespace korva
