/*
 * Scores a tie by the third actors on whom ego and alter agree or differ.
 * initializeStatisticCalculation must run before tieStatistic, which writes to the mark array
 * allocated there; cleanupStatisticCalculation releases it. For a tie, the actors with missing
 * ties and the two endpoints are marked first, then the two neighbour lists are merged and marked
 * actors are passed over. lmean starts at 0 and is left for derived classes to set.
 */
#include "effects/network/ThirdActorAgreementEffect.h"

#include <stdexcept>
#include <string>

#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

ThirdActorAgreementEffect::ThirdActorAgreementEffect(const EffectInfo* pEffectInfo,
    bool outTies) :
    NetworkEffect(pEffectInfo),
    lmean(0),
    loutTies(outTies),
    lmark(nullptr),
    lmarkCounter(0)
{
}

ThirdActorAgreementEffect::~ThirdActorAgreementEffect()
{
    delete[] lmark;
}

const OneModeNetworkLongitudinalData* ThirdActorAgreementEffect::oneModeData() const
{
    const OneModeNetworkLongitudinalData* pOneModeData =
        dynamic_cast<const OneModeNetworkLongitudinalData*>(this->pData());
    if (!pOneModeData)
    {
        throw std::logic_error("Data for one-mode network variable '" +
            pEffectInfo()->variableName() + "' expected.");
    }
    return pOneModeData;
}

void ThirdActorAgreementEffect::initializeStatisticCalculation()
{
    // Frees the array of an earlier initialization that had no cleanup; deleting a null pointer
    // does nothing.
    delete[] lmark;
    // The marks start at zero and the counter is raised to 1 before the first comparison, so no
    // actor begins as marked.
    lmark = new int[pNetwork()->n()]();
    lmarkCounter = 0;
}

IncidentTieIterator ThirdActorAgreementEffect::comparedTies(const Network* pNetwork,
    int actor) const
{
    return loutTies ? pNetwork->outTies(actor) : pNetwork->inTies(actor);
}

void ThirdActorAgreementEffect::markInvalidActors(IncidentTieIterator iter, int& count)
{
    for (; iter.valid(); iter.next())
    {
        int& mark = lmark[iter.actor()];
        // An actor can turn up in up to four lists, for ego and alter at both observations, but
        // lowers the count only the first time.
        if (mark < lmarkCounter)
        {
            mark = lmarkCounter;
            count--;
        }
    }
}

double ThirdActorAgreementEffect::tieStatistic(int alter)
{
    const int ego = this->ego();
    const Network* pNetwork = this->pNetwork();
    lmarkCounter++;
    int valid = pNetwork->n();
    for (int observation : {period(), period() + 1})
    {
        const Network* pMissing = pData()->pMissingTieNetwork(observation);
        markInvalidActors(comparedTies(pMissing, ego), valid);
        markInvalidActors(comparedTies(pMissing, alter), valid);
    }
    // Ego and alter are not third actors; the check keeps one already removed by a missing tie
    // from being subtracted twice.
    for (int actor : {ego, alter})
    {
        if (lmark[actor] < lmarkCounter)
        {
            lmark[actor] = lmarkCounter;
            valid--;
        }
    }

    // Neighbours of exactly one of the two disagree; both lists ascend.
    int disagreements = 0;
    IncidentTieIterator egoTies = comparedTies(pNetwork, ego);
    IncidentTieIterator alterTies = comparedTies(pNetwork, alter);
    // Takes the smaller actor at each step: neighbours 2, 5 of the ego and 5, 7 of the alter leave
    // 2 and 7 as disagreements.
    while (egoTies.valid() || alterTies.valid())
    {
        int actor;
        if (!alterTies.valid() || (egoTies.valid() && egoTies.actor() < alterTies.actor()))
        {
            actor = egoTies.actor();
            egoTies.next();
        }
        else if (!egoTies.valid() || alterTies.actor() < egoTies.actor())
        {
            actor = alterTies.actor();
            alterTies.next();
        }
        else
        {
            egoTies.next();
            alterTies.next();
            continue;
        }
        disagreements += lmark[actor] < lmarkCounter;
    }
    // With 10 actors, one marked for missing ties besides the two endpoints, valid is 7; a mean of
    // 0.5 and 2 disagreements give 1.5.
    return valid * lmean - disagreements;
}

void ThirdActorAgreementEffect::cleanupStatisticCalculation()
{
    delete[] lmark;
    // Keeps the destructor from freeing the array a second time.
    lmark = nullptr;
}

} // namespace korva
