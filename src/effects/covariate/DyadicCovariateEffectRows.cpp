// The factory's rows of the dyadic-covariate network effects.
#include "effects/EffectRows.h"

#include "effects/covariate/DyadicCovariateMainEffect.h"
#include "effects/covariate/DyadicCovariateReciprocityEffect.h"
#include "effects/covariate/WWXClosureEffect.h"
#include "effects/covariate/WXXClosureEffect.h"
#include "effects/covariate/XWXClosureEffect.h"
#include "effects/covariate/XXWClosureEffect.h"

namespace korva
{

namespace
{

// Classes built from the effect info alone use make; those that take flags need a lambda, which
// ignores its bool argument. The stated return type Effect* gives the lambdas of different classes
// one signature. The four WWX rows cover each combination of the two flags, while the XWX rows
// leave out false, false.
const CreatorRow DYADIC_COVARIATE_ROWS[] = {
    {"X", &make<DyadicCovariateMainEffect>},
    {"XRecip", &make<DyadicCovariateReciprocityEffect>},
    {"WWX",
        [](const EffectInfo* p, bool) -> Effect* { return new WWXClosureEffect(p, true, true); }},
    {"cyWWX",
        [](const EffectInfo* p, bool) -> Effect* {
            return new WWXClosureEffect(p, false, false);
        }},
    {"InWWX",
        [](const EffectInfo* p, bool) -> Effect* {
            return new WWXClosureEffect(p, false, true);
        }},
    {"OutWWX",
        [](const EffectInfo* p, bool) -> Effect* {
            return new WWXClosureEffect(p, true, false);
        }},
    {"WXX", &make<WXXClosureEffect>},
    {"XWX",
        [](const EffectInfo* p, bool) -> Effect* { return new XWXClosureEffect(p, true, true); }},
    {"XWX1",
        [](const EffectInfo* p, bool) -> Effect* { return new XWXClosureEffect(p, true, false); }},
    {"XWX2",
        [](const EffectInfo* p, bool) -> Effect* { return new XWXClosureEffect(p, false, true); }},
    {"XXW",
        [](const EffectInfo* p, bool) -> Effect* { return new XXWClosureEffect(p, true, true); }},
};

} // namespace

// The table has static storage, so rows that refer to it stay usable after the call. rowsOf is
// handed the array itself, with no separate count to keep in step.
CreatorRows dyadicCovariateEffectRows()
{
    return rowsOf(DYADIC_COVARIATE_ROWS);
}

} // namespace korva
