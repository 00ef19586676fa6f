/*
 * Keeps the four parts of a setting by value, so that a copy shares nothing with its source and
 * settings can sit in a vector.
 */
#include "data/SettingInfo.h"

namespace korva
{

SettingInfo::SettingInfo(const std::string& id, const std::string& settingType,
    const std::string& covarName, Permission_Type permType) :
    lid(id),
    lsettingType(settingType),
    lcovarName(covarName),
    lpermType(permType)
{
}

SettingInfo::SettingInfo(const SettingInfo& rOther) = default;

SettingInfo& SettingInfo::operator=(const SettingInfo& rOther) = default;

SettingInfo::~SettingInfo() = default;

} // namespace korva
