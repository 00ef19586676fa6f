#ifndef KORVA_ENGINE_PRIMARYSETTING_H
#define KORVA_ENGINE_PRIMARYSETTING_H

#include "engine/GeneralSetting.h"
#include "network/PrimaryLayer.h"

namespace korva
{

class OneModeNetwork;

// The ego's primary partners: the actors tied to it in either direction or
// sharing a neighbour with it, kept current by a layer that listens to the
// variable's network. The layer has no loops, so the ego is never a step.
class PrimarySetting : public GeneralSetting
{
public:
    PrimarySetting();
    // Detaches from a network it is still attached to, which must therefore
    // outlive it.
    ~PrimarySetting() override;

    using GeneralSetting::initSetting;
    using GeneralSetting::terminateSetting;

    // Registers the layer with a one-mode network, which builds it at once.
    // Throws "setting has not been terminated" when already attached.
    void initSetting(Network* pNetwork) override;
    // Unregisters the layer from the network it was attached to.
    void terminateSetting(Network* pNetwork) override;
    // Throws "setting has not been initialized" unless attached and
    // prepared for an ego.
    ITieIterator* getSteps() const override;
    int getSize() const override;
    void initSetting() override;

    // The layer's primary network; null before the first attachment.
    const OneModeNetwork* pPrimaryNetwork() const;

private:
    bool prepared() const;

    PrimaryLayer llayer;
    // Borrowed; null while not attached.
    Network* lpNetwork;
};

} // namespace korva

#endif
