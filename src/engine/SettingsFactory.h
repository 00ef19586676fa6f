#ifndef KORVA_ENGINE_SETTINGSFACTORY_H
#define KORVA_ENGINE_SETTINGSFACTORY_H

#include <string>
#include <vector>

namespace korva
{

class Setting;
class SettingInfo;

// Builds the setting that a setting description names.
class SettingsFactory
{
public:
    virtual ~SettingsFactory();

    // A new setting owned by the caller: "primary" gives the primary
    // partners (joined with the dyadic covariate's alters when the
    // description names one), "dyadic" and "universal" a meeting of one alter
    // from the covariate's alters or from all receivers. Any other type
    // throws std::invalid_argument "wrong name".
    Setting* createSetting(const SettingInfo& info) const;

    // The pieces of text between delimiters.
    std::vector<std::string> split(std::string text, char delimiter) const;
};

} // namespace korva

#endif
