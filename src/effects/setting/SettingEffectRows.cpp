// The factory's rows of the effects of an actor's settings: the size of its
// primary setting, ties inside and outside it, and the group's attribute.
#include "effects/EffectRows.h"

#include "effects/setting/AverageGroupEgoEffect.h"
#include "effects/setting/PrimaryCompressionEffect.h"
#include "effects/setting/PrimarySettingEffect.h"
#include "effects/setting/SettingSizeEffect.h"

namespace korva
{

namespace
{

// SettingSizeEffect flags: opposite, log, sqrt, inverse, creation,
// subtract in statistic.
template<bool... Flags>
constexpr auto settingSize = &makeWith<SettingSizeEffect, Flags...>;

// PrimarySettingEffect flags: difference, log, sqrt, inverse.
template<bool... Flags>
constexpr auto primarySetting = &makeWith<PrimarySettingEffect, Flags...>;

// The flags are positional booleans, so two swapped values still compile and silently give another
// effect. Each row sets at most one transform, since SizeTransform would ignore a second. As an
// example, settingOppActSqrtD sets opposite, sqrt and subtract: a setting of 7 with out-degree 3
// leaves v = 4, which contributes 2, and its statistic starts from 4 as well. Without the D the
// statistic starts from 7. The creation rows set opposite too, although the creation branch
// subtracts the out-degree whatever that flag says.
const CreatorRow SETTING_ROWS[] = {
    {"settingSizeAct", settingSize<false, false, false, false, false, false>},
    {"settingSizeActSqrt", settingSize<false, false, true, false, false, false>},
    {"settingSizeActLog", settingSize<false, true, false, false, false, false>},
    {"settingSizeActInv", settingSize<false, false, false, true, false, false>},
    {"settingOppAct", settingSize<true, false, false, false, false, false>},
    {"settingOppActSqrt", settingSize<true, false, true, false, false, false>},
    {"settingOppActLog", settingSize<true, true, false, false, false, false>},
    {"settingLogCreationAct", settingSize<true, true, false, false, true, false>},
    {"settingOppActD", settingSize<true, false, false, false, false, true>},
    {"settingOppActSqrtD", settingSize<true, false, true, false, false, true>},
    {"settingOppActLogD", settingSize<true, true, false, false, false, true>},
    {"settingLogCreationActD", settingSize<true, true, false, false, true, true>},
    {"primDegAct", primarySetting<false, false, false, false>},
    {"primDegActDiff", primarySetting<true, false, false, false>},
    {"primDegActDiffSqrt", primarySetting<true, false, true, false>},
    {"primDegActSqrt", primarySetting<false, false, true, false>},
    {"primDegActLog", primarySetting<false, true, false, false>},
    {"primDegActInv", primarySetting<false, false, false, true>},
    // PrimaryCompressionEffect flags: primary, compress.
    {"primary", &makeWith<PrimaryCompressionEffect, true, false>},
    {"primCompress", &makeWith<PrimaryCompressionEffect, true, true>},
    {"nonPrimary", &makeWith<PrimaryCompressionEffect, false, false>},
    {"nonPCompress", &makeWith<PrimaryCompressionEffect, false, true>},
    {"avGroupEgoX", &makeWith<AverageGroupEgoEffect, true>},
    {"totGroupEgoX", &makeWith<AverageGroupEgoEffect, false>},
};

} // namespace

// The table has internal linkage, so code in other source files gets at these rows through this
// function.
CreatorRows settingEffectRows()
{
    // The array has static storage duration, so rows that refer to it stay valid after the return.
    return rowsOf(SETTING_ROWS);
}

} // namespace korva
