/*
 * Multiplies the contributions and tie statistics of two or three network effects. The ego
 * statistic either takes a shortcut through the components' own ego statistics or falls back to
 * the base. The statistic hooks run over the components in a fixed order, since a component may
 * keep state between them.
 */
#include "effects/interaction/NetworkInteractionEffect.h"

namespace korva
{

NetworkInteractionEffect::NetworkInteractionEffect(const EffectInfo* pEffectInfo,
    NetworkEffect* pFirstEffect, NetworkEffect* pSecondEffect, NetworkEffect* pThirdEffect) :
    NetworkEffect(pEffectInfo),
    lpFirstEffect(pFirstEffect),
    lpSecondEffect(pSecondEffect),
    lpThirdEffect(pThirdEffect)
{
}

NetworkInteractionEffect::~NetworkInteractionEffect()
{
    delete lpFirstEffect;
    delete lpSecondEffect;
    // Null for a two-way interaction, where delete does nothing.
    delete lpThirdEffect;
}

void NetworkInteractionEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->initialize(pData, pState, period, pCache);
    }
}

void NetworkInteractionEffect::preprocessEgo(int ego)
{
    NetworkEffect::preprocessEgo(ego);
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->preprocessEgo(ego);
    }
}

double NetworkInteractionEffect::calculateContribution(int alter) const
{
    double product = 1;
    for (int k = 0; k < componentCount(); k++)
    {
        product *= component(k)->calculateContribution(alter);
    }
    return product;
}

// One component that varies over alters makes the product vary too, so a single false settles the
// answer.
bool NetworkInteractionEffect::egoEffect() const
{
    for (int k = 0; k < componentCount(); k++)
    {
        if (!component(k)->egoEffect())
        {
            return false;
        }
    }
    return true;
}

// Must come before onNextEgo and the statistics: a component such as BetweennessEffect allocates
// its marks here, fills them in onNextEgo, reads them in tieStatistic and frees them in the
// cleanup.
void NetworkInteractionEffect::initializeStatisticCalculation()
{
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->initializeStatisticCalculation();
    }
}

void NetworkInteractionEffect::onNextEgo(int ego)
{
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->onNextEgo(ego);
    }
}

double NetworkInteractionEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    int egoEffects = 0;
    for (int k = 0; k < componentCount(); k++)
    {
        // The bool adds 1 for an ego effect and 0 otherwise.
        egoEffects += component(k)->egoEffect();
    }
    // The shortcut needs exactly one component that is not an ego effect. With two or more, a
    // product of sums would not equal the sum of products; with none, there is no ego statistic to
    // carry the sum over ties.
    if (egoEffects != componentCount() - 1)
    {
        return NetworkEffect::egoStatistic(ego, pSummationTieNetwork);
    }
    // An ego effect's tie statistic is the same for every alter.
    double product = 1;
    for (int k = 0; k < componentCount(); k++)
    {
        NetworkEffect* pEffect = component(k);
        // Constant factors can be taken out of the sum over ties, and alter 0 serves as well as
        // any other to read them. Ego effects with tie values 2 and 3 and a third component with
        // ego statistic 5 give 2 * 3 * 5 = 30.
        product *= pEffect->egoEffect() ? pEffect->tieStatistic(0)
                                        : pEffect->egoStatistic(ego, pSummationTieNetwork);
    }
    return product;
}

double NetworkInteractionEffect::tieStatistic(int alter)
{
    double product = 1;
    for (int k = 0; k < componentCount(); k++)
    {
        product *= component(k)->tieStatistic(alter);
    }
    return product;
}

// Ends the statistic phase; initializeStatisticCalculation has to run again before further
// statistics.
void NetworkInteractionEffect::cleanupStatisticCalculation()
{
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->cleanupStatisticCalculation();
    }
}

} // namespace korva
