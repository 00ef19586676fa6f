#ifndef KORVA_DATA_SETTINGINFO_H
#define KORVA_DATA_SETTINGINFO_H

#include <string>

#include "network/Permission_Type.h"

namespace korva
{

// The description of one setting of a network variable: its identifier, its
// type ("universal", "primary" or "dyadic"), the dyadic covariate it takes
// its neighbours from (possibly empty) and the direction of change it permits.
class SettingInfo
{
public:
    SettingInfo(const std::string& id, const std::string& settingType,
        const std::string& covarName, Permission_Type permType);
    SettingInfo(const SettingInfo& rOther);
    SettingInfo& operator=(const SettingInfo& rOther);
    virtual ~SettingInfo();

    const std::string& getId() const
    {
        return lid;
    }

    const std::string& getSettingType() const
    {
        return lsettingType;
    }

    const std::string& getCovarName() const
    {
        return lcovarName;
    }

    Permission_Type getPermType() const
    {
        return lpermType;
    }

private:
    std::string lid;
    std::string lsettingType;
    std::string lcovarName;
    Permission_Type lpermType;
};

} // namespace korva

#endif
