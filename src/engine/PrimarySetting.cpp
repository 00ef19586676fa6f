#include "engine/PrimarySetting.h"

#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace korva
{

PrimarySetting::PrimarySetting() : llayer(), lpNetwork(nullptr)
{
}

// The variable detaches its settings before it deletes its network; a
// setting that dies attached (after a failure) must not stay a listener.
PrimarySetting::~PrimarySetting()
{
    if (lpNetwork)
    {
        lpNetwork->removeNetworkChangeListener(&llayer);
    }
}

void PrimarySetting::initSetting(Network* pNetwork)
{
    checkNetwork(pNetwork);
    // A layer listening to two networks would mix their ties.
    if (lpNetwork)
    {
        throwNotTerminated();
    }
    try
    {
        pNetwork->addNetworkChangeListener(&llayer);
    }
    catch (...)
    {
        // The network registered the layer before building it failed (a
        // two-mode network); it must not keep a listener we do not own up.
        pNetwork->removeNetworkChangeListener(&llayer);
        throw;
    }
    lpNetwork = pNetwork;
}

void PrimarySetting::terminateSetting(Network* pNetwork)
{
    if (lpNetwork)
    {
        lpNetwork->removeNetworkChangeListener(&llayer);
    }
    if (pNetwork && pNetwork != lpNetwork)
    {
        pNetwork->removeNetworkChangeListener(&llayer);
    }
    lpNetwork = nullptr;
}

bool PrimarySetting::prepared() const
{
    const OneModeNetwork* pLayer = llayer.pLayer();
    return lpNetwork && pLayer && ego() >= 0 && ego() < pLayer->n();
}

ITieIterator* PrimarySetting::getSteps() const
{
    if (!prepared())
    {
        throwNotInitialized();
    }
    return llayer.pLayer()->outTies(ego()).clone();
}

int PrimarySetting::getSize() const
{
    return prepared() ? llayer.pLayer()->outDegree(ego()) : 0;
}

void PrimarySetting::initSetting()
{
}

const OneModeNetwork* PrimarySetting::pPrimaryNetwork() const
{
    return llayer.pLayer();
}

} // namespace korva
