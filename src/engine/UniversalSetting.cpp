/*
 * Offers all receivers of a network as steps, using one list filled at attachment that also serves
 * as the marker of being attached.
 */
#include "engine/UniversalSetting.h"

#include "network/IntVecIterator.h"
#include "network/Network.h"

namespace korva
{

UniversalSetting::UniversalSetting() : lsteps()
{
}

UniversalSetting::~UniversalSetting() = default;

void UniversalSetting::initSetting(Network* pNetwork)
{
    checkNetwork(pNetwork);
    // A network without receivers leaves the list empty, so attaching again after it is not
    // refused.
    if (!lsteps.empty())
    {
        throwNotTerminated();
    }
    int m = pNetwork->m();
    lsteps.reserve(m);
    for (int j = 0; j < m; j++)
    {
        lsteps.push_back(j);
    }
}

void UniversalSetting::terminateSetting(Network*)
{
    lsteps.clear();
}

ITieIterator* UniversalSetting::getSteps() const
{
    if (lsteps.empty())
    {
        throwNotInitialized();
    }
    return new IntVecIterator(lsteps.begin(), lsteps.end());
}

int UniversalSetting::getSize() const
{
    return static_cast<int>(lsteps.size());
}

// The steps are the same for every ego, so nothing is prepared here.
void UniversalSetting::initSetting()
{
}

} // namespace korva
