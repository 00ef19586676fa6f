#ifndef KORVA_ENGINE_GENERALSETTING_H
#define KORVA_ENGINE_GENERALSETTING_H

#include <memory>

#include "engine/Setting.h"
#include "network/ITieIterator.h"

namespace korva
{

// A setting whose permitted steps are its steps filtered by the variable's
// permitted flags; the kinds say what the steps are.
class GeneralSetting : public Setting
{
public:
    GeneralSetting();
    ~GeneralSetting() override;

    using Setting::initSetting;
    using Setting::terminateSetting;

    void initPermittedSteps(const bool* permitted) override;
    ITieIterator* getPermittedSteps() const override;
    int getPermittedSize() const override;
    void terminateSetting() override;

private:
    // Null when not prepared.
    std::unique_ptr<ITieIterator> lpPermittedSteps;
};

} // namespace korva

#endif
