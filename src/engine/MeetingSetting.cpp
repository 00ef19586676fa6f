/*
 * Wraps an inner setting and narrows its permitted steps to the ego and one randomly met alter.
 * The network, dyadic and ego set-up calls go through to the inner setting, which must be ready
 * before initPermittedSteps makes the draw. validate then tells whether the permission allows the
 * toggle, and terminateSetting clears both levels so that the next draw can start.
 */
#include "engine/MeetingSetting.h"

#include <stdexcept>

#include "network/Network.h"
#include "network/SingleIterator.h"
#include "network/UnionTieIterator.h"
#include "utils/Random.h"

namespace korva
{

MeetingSetting::MeetingSetting(Setting* pSetting, Permission_Type permType)
    : lpSetting(pSetting), lpermType(permType), lpPermittedSteps(), lmetAlter(-1)
{
    if (!pSetting)
    {
        throw std::invalid_argument("MeetingSetting: no inner setting");
    }
}

MeetingSetting::~MeetingSetting() = default;

void MeetingSetting::initSetting(Network* pNetwork)
{
    lpSetting->initSetting(pNetwork);
}

void MeetingSetting::terminateSetting(Network* pNetwork)
{
    lpSetting->terminateSetting(pNetwork);
}

void MeetingSetting::initDyadicSetting(const std::map<int, double>& rRow, int ego)
{
    lpSetting->initDyadicSetting(rRow, ego);
}

void MeetingSetting::initPermittedSteps(const bool* permitted)
{
    if (lpPermittedSteps)
    {
        throwNotTerminated();
    }
    // The inner setting filters first, so the draw is made among permitted alters and not among
    // all steps.
    lpSetting->initPermittedSteps(permitted);
    int d = lpSetting->getPermittedSize();
    int self = ego();
    if (d > 1)
    {
        // The ego stands among the inner permitted steps, so d - 1 alters
        // remain to meet.
        int k = nextInt(d - 1);
        std::unique_ptr<ITieIterator> steps(lpSetting->getPermittedSteps());
        int met = -1;
        for (; steps->valid(); steps->next())
        {
            int alter = steps->actor();
            if (alter == self)
            {
                continue;
            }
            // k counts the alters still to pass, and the ego uses up none of it. With inner steps
            // 0, 2, 3, 5, ego 2 and a draw of 1, alter 0 lowers k to 0, 2 is skipped and 3 is met.
            if (k == 0)
            {
                met = alter;
                break;
            }
            k--;
        }
        if (met >= 0)
        {
            SingleIterator egoStep(self);
            SingleIterator alterStep(met);
            lpPermittedSteps.reset(new UnionTieIterator(egoStep, alterStep));
            lmetAlter = met;
            return;
        }
    }
    // Reached when the inner setting leaves at most one step or the walk finds no alter; the ego
    // alone then makes validate return false.
    lpPermittedSteps.reset(new SingleIterator(self));
    lmetAlter = -1;
}

ITieIterator* MeetingSetting::getSteps() const
{
    return lpSetting->getSteps();
}

int MeetingSetting::getSize() const
{
    return lpSetting->getSize();
}

ITieIterator* MeetingSetting::getPermittedSteps() const
{
    return copyOfSteps(lpPermittedSteps.get());
}

int MeetingSetting::getPermittedSize() const
{
    return sizeOfSteps(lpPermittedSteps.get());
}

bool MeetingSetting::validate(const Network* pNetwork) const
{
    // This test comes first because lmetAlter is -1 when no one was met, which is no valid index
    // for hasEdge.
    if (getPermittedSize() <= 1)
    {
        return false;
    }
    if (lpermType == Permission_Type::BOTH)
    {
        return true;
    }
    checkNetwork(pNetwork);
    bool tie = pNetwork->hasEdge(ego(), lmetAlter);
    // An upward step can only create, so the tie must be absent; a downward step can only
    // withdraw, so it must be present.
    if (lpermType == Permission_Type::UP)
    {
        return !tie;
    }
    if (lpermType == Permission_Type::DOWN)
    {
        return tie;
    }
    return false;
}

void MeetingSetting::initSetting()
{
    lpSetting->initSetting(ego());
}

void MeetingSetting::terminateSetting()
{
    lpSetting->terminateSetting(ego());
    if (!lpPermittedSteps)
    {
        throwNotInitialized();
    }
    lpPermittedSteps.reset();
    lmetAlter = -1;
}

} // namespace korva
