#ifndef KORVA_ENGINE_MEETINGSETTING_H
#define KORVA_ENGINE_MEETINGSETTING_H

#include <map>
#include <memory>

#include "engine/Setting.h"
#include "network/ITieIterator.h"
#include "network/Permission_Type.h"

namespace korva
{

// The ego meets one alter drawn uniformly from the permitted steps of an
// inner setting; its choice is then between changing nothing and toggling
// the tie to that alter, in the direction the permission allows.
class MeetingSetting : public Setting
{
public:
    // Takes ownership of the inner setting.
    MeetingSetting(Setting* pSetting, Permission_Type permType);
    ~MeetingSetting() override;

    using Setting::initSetting;
    using Setting::terminateSetting;

    void initSetting(Network* pNetwork) override;
    void terminateSetting(Network* pNetwork) override;
    void initDyadicSetting(const std::map<int, double>& rRow, int ego) override;
    // Draws the met alter: one nextInt when the inner setting permits more
    // than one step, none otherwise.
    void initPermittedSteps(const bool* permitted) override;
    ITieIterator* getSteps() const override;
    int getSize() const override;
    // The ego and the met alter (the ego alone when it met no one).
    ITieIterator* getPermittedSteps() const override;
    int getPermittedSize() const override;
    bool validate(const Network* pNetwork) const override;
    void initSetting() override;
    void terminateSetting() override;

    const Setting* pSetting() const
    {
        return lpSetting.get();
    }

    Permission_Type permissionType() const
    {
        return lpermType;
    }

private:
    std::unique_ptr<Setting> lpSetting;
    Permission_Type lpermType;
    // Null when not prepared.
    std::unique_ptr<ITieIterator> lpPermittedSteps;
    // The alter among the permitted steps, -1 when the ego met no one; kept
    // so that validate allocates nothing.
    int lmetAlter;
};

} // namespace korva

#endif
