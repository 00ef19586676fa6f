#ifndef KORVA_ENGINE_UNIVERSALSETTING_H
#define KORVA_ENGINE_UNIVERSALSETTING_H

#include <vector>

#include "engine/GeneralSetting.h"

namespace korva
{

// Every receiver of the network, the ego included.
class UniversalSetting : public GeneralSetting
{
public:
    UniversalSetting();
    ~UniversalSetting() override;

    using GeneralSetting::initSetting;
    using GeneralSetting::terminateSetting;

    // Throws "setting has not been terminated" when already attached.
    void initSetting(Network* pNetwork) override;
    void terminateSetting(Network* pNetwork) override;
    // Throws "setting has not been initialized" while not attached (or
    // attached to a network without receivers).
    ITieIterator* getSteps() const override;
    int getSize() const override;
    void initSetting() override;

private:
    // 0 .. m - 1 while attached, empty otherwise.
    std::vector<int> lsteps;
};

} // namespace korva

#endif
