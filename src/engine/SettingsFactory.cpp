/*
 * Maps the type name in a setting description to a newly allocated setting, and splits delimited
 * text.
 */
#include "engine/SettingsFactory.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include "data/SettingInfo.h"
#include "engine/ComposableSetting.h"
#include "engine/DyadicSetting.h"
#include "engine/MeetingSetting.h"
#include "engine/PrimarySetting.h"
#include "engine/UniversalSetting.h"

namespace korva
{

SettingsFactory::~SettingsFactory() = default;

Setting* SettingsFactory::createSetting(const SettingInfo& info) const
{
    const std::string& type = info.getSettingType();
    if (type == "primary")
    {
        if (info.getCovarName().empty())
        {
            return new PrimarySetting();
        }
        // The guards free both parts if building the composite throws. They let go only once it
        // exists, because from then on the composite holds the parts and a second delete would
        // follow.
        std::unique_ptr<Setting> first(new PrimarySetting());
        std::unique_ptr<Setting> second(new DyadicSetting());
        Setting* pSetting = new ComposableSetting(first.get(), second.get());
        first.release();
        second.release();
        return pSetting;
    }
    if (type == "dyadic")
    {
        return new MeetingSetting(new DyadicSetting(), info.getPermType());
    }
    if (type == "universal")
    {
        return new MeetingSetting(new UniversalSetting(), info.getPermType());
    }
    throw std::invalid_argument("wrong name");
}

std::vector<std::string> SettingsFactory::split(std::string text, char delimiter) const
{
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    // Empty pieces inside the text are kept but a trailing one is not: "a,,b" gives "a", "" and
    // "b", "a,b," gives "a" and "b", and empty text gives no pieces.
    while (std::getline(stream, piece, delimiter))
    {
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace korva
