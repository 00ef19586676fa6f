#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "effects/BehaviorNetworkBinding.h"
#include "model/EffectInfo.h"
#include "network/OneModeNetwork.h"

namespace korva
{

CovariateAndNetworkBehaviorEffect::CovariateAndNetworkBehaviorEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentBehaviorEffect(pEffectInfo),
    lpNetwork(nullptr)
{
}

void CovariateAndNetworkBehaviorEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    CovariateDependentBehaviorEffect::initialize(pData, pState, period, pCache);
    lpNetwork = secondBehaviorNetwork(pState, pEffectInfo(), n());
    const int senders = lpNetwork->n();
    const int receivers = lpNetwork->m();
    laverageAlterValues.assign(senders, 0.0);
    lminimumAlterValues.assign(senders, 0.0);
    lmaximumAlterValues.assign(senders, 0.0);
    ltotalAlterValues.assign(senders, 0.0);
    laverageInAlterValues.assign(receivers, 0.0);
    ltotalInAlterValues.assign(receivers, 0.0);
    lmissingDummies.assign(senders, false);
    lmissingInDummies.assign(receivers, false);
}

void CovariateAndNetworkBehaviorEffect::preprocessEgoOnly(int ego)
{
    CovariateDependentBehaviorEffect::preprocessEgo(ego);
    if (!lpNetwork)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' is not initialized");
    }
}

void CovariateAndNetworkBehaviorEffect::preprocessEgo(int ego)
{
    preprocessEgoOnly(ego);
    const double mean = covariateMean();
    const int senders = lpNetwork->n();
    for (int i = 0; i < senders; i++)
    {
        const int degree = lpNetwork->outDegree(i);
        double total = 0;
        double minimum = mean;
        double maximum = mean;
        bool anyPresent = false;
        for (IncidentTieIterator iter = lpNetwork->outTies(i); iter.valid(); iter.next())
        {
            const double value = covariateValue(iter.actor());
            total += value;
            if (lacksCovariate(iter.actor()))
            {
                continue;
            }
            if (!anyPresent || value < minimum)
            {
                minimum = value;
            }
            if (!anyPresent || value > maximum)
            {
                maximum = value;
            }
            anyPresent = true;
        }
        ltotalAlterValues[i] = total;
        laverageAlterValues[i] = degree > 0 ? total / degree : mean;
        lminimumAlterValues[i] = anyPresent ? minimum : mean;
        lmaximumAlterValues[i] = anyPresent ? maximum : mean;
        lmissingDummies[i] = degree > 0 && !anyPresent;
    }
    const int receivers = lpNetwork->m();
    for (int j = 0; j < receivers; j++)
    {
        const int degree = lpNetwork->inDegree(j);
        double total = 0;
        int present = 0;
        for (IncidentTieIterator iter = lpNetwork->inTies(j); iter.valid(); iter.next())
        {
            total += covariateValue(iter.actor());
            present += lacksCovariate(iter.actor()) ? 0 : 1;
        }
        ltotalInAlterValues[j] = total;
        laverageInAlterValues[j] = degree > 0 ? total / degree : mean;
        lmissingInDummies[j] = degree > 0 && present == 0;
    }
}

bool CovariateAndNetworkBehaviorEffect::allOutNeighborsLackCovariate(int i) const
{
    IncidentTieIterator iter = lpNetwork->outTies(i);
    if (!iter.valid())
    {
        return false;
    }
    for (; iter.valid(); iter.next())
    {
        if (!lacksCovariate(iter.actor()))
        {
            return false;
        }
    }
    return true;
}

double CovariateAndNetworkBehaviorEffect::covariateClosenessChange(int ego,
    int difference) const
{
    const int v = value(ego);
    double sum = 0;
    for (IncidentTieIterator iter = lpNetwork->outTies(ego); iter.valid(); iter.next())
    {
        const int w = value(iter.actor());
        sum += covariateValue(iter.actor()) * (std::abs(w - v) - std::abs(v + difference - w));
    }
    return sum / range();
}

double CovariateAndNetworkBehaviorEffect::covariateSimilaritySum(int ego,
    const double* currentValues, int& rCount) const
{
    return sumOver(lpNetwork->outTies(ego), [this](int j) { return presentInPeriod(j); },
        [this, ego, currentValues](int j) {
            return similarity(currentValues[ego], currentValues[j]) * covariateValue(j);
        },
        rCount);
}

bool CovariateAndNetworkBehaviorEffect::sameValue(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

const OneModeNetwork* CovariateAndNetworkBehaviorEffect::pOneModeNetwork() const
{
    const OneModeNetwork* pNetwork = dynamic_cast<const OneModeNetwork*>(lpNetwork);
    if (!pNetwork)
    {
        throw std::runtime_error("One-mode network expected in ***RecAltAlt***X effect");
    }
    return pNetwork;
}

double CovariateAndNetworkBehaviorEffect::decreaseEndowment(int ego, const int* difference,
    double figure) const
{
    if (difference[ego] < 1 || lmissingDummies[ego])
    {
        return 0;
    }
    return -difference[ego] * figure;
}

} // namespace korva
