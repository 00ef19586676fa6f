// The factory's rows of the degree popularity and activity effects.
#include "effects/EffectRows.h"

#include "effects/network/AverageDegreeEffect.h"
#include "effects/network/BothDegreesEffect.h"
#include "effects/network/IndegreeActivityEffect.h"
#include "effects/network/IndegreePopularityEffect.h"
#include "effects/network/OutdegreeActivityEffect.h"
#include "effects/network/OutdegreeActivitySqrtEffect.h"
#include "effects/network/OutdegreePopularityEffect.h"
#include "effects/network/RecipdegreeActivityEffect.h"
#include "effects/network/RecipdegreePopularityEffect.h"

namespace korva
{

namespace
{

// The flags are positional, so two swapped ones still compile. In the rows with two or more flags,
// the Sqrt names set the first and the .c names the second, and no row sets both. The degPlus rows
// pass only the centring: BothDegreesEffect takes its root form from the internal parameter, so
// degPlus.c with a parameter of 2 or more throws std::logic_error on creation.
const CreatorRow DEGREE_ROWS[] = {
    {"inPop",
        [](const EffectInfo* p, bool) -> Effect* {
            // Each call hands the caller a new object to own; the unnamed bool plays no part.
            return new IndegreePopularityEffect(p, false, false);
        }},
    {"inPop.c",
        [](const EffectInfo* p, bool) -> Effect* {
            return new IndegreePopularityEffect(p, false, true);
        }},
    {"inPopSqrt",
        [](const EffectInfo* p, bool) -> Effect* {
            return new IndegreePopularityEffect(p, true, false);
        }},
    {"outPop",
        [](const EffectInfo* p, bool) -> Effect* {
            return new OutdegreePopularityEffect(p, false, false, false, false);
        }},
    {"outPop.c",
        [](const EffectInfo* p, bool) -> Effect* {
            return new OutdegreePopularityEffect(p, false, true, false, false);
        }},
    {"outPopSqrt",
        [](const EffectInfo* p, bool) -> Effect* {
            return new OutdegreePopularityEffect(p, true, false, false, false);
        }},
    {"outPopMore",
        [](const EffectInfo* p, bool) -> Effect* {
            // Only the fourth flag sets this row apart from outPop, just as it sets outPopSqrtMore
            // apart from outPopSqrt.
            return new OutdegreePopularityEffect(p, false, false, false, true);
        }},
    {"outPopSqrtMore",
        [](const EffectInfo* p, bool) -> Effect* {
            return new OutdegreePopularityEffect(p, true, false, false, true);
        }},
    {"outPopThreshold",
        [](const EffectInfo* p, bool) -> Effect* {
            // This is the one row that sets the third flag, and it needs the fourth as well to
            // differ from outPopMore in a single flag.
            return new OutdegreePopularityEffect(p, false, false, true, true);
        }},
    {"reciPop",
        [](const EffectInfo* p, bool) -> Effect* {
            // The single flag is the one that the Sqrt name sets; there is no centred form of this
            // effect in the table.
            return new RecipdegreePopularityEffect(p, false);
        }},
    {"reciPopSqrt",
        [](const EffectInfo* p, bool) -> Effect* {
            return new RecipdegreePopularityEffect(p, true);
        }},
    {"inAct",
        [](const EffectInfo* p, bool) -> Effect* {
            return new IndegreeActivityEffect(p, false, false);
        }},
    {"inAct.c",
        [](const EffectInfo* p, bool) -> Effect* {
            return new IndegreeActivityEffect(p, false, true);
        }},
    {"inActSqrt",
        [](const EffectInfo* p, bool) -> Effect* {
            return new IndegreeActivityEffect(p, true, false);
        }},
    {"outAct",
        [](const EffectInfo* p, bool) -> Effect* {
            // Here the single flag belongs to the .c name, not to a root form: outActSqrt has a
            // class of its own.
            return new OutdegreeActivityEffect(p, false);
        }},
    {"outAct.c",
        [](const EffectInfo* p, bool) -> Effect* {
            return new OutdegreeActivityEffect(p, true);
        }},
    {"outActSqrt", &make<OutdegreeActivitySqrtEffect>},
    {"reciAct", &make<RecipdegreeActivityEffect>},
    {"degPlus",
        [](const EffectInfo* p, bool) -> Effect* { return new BothDegreesEffect(p, false); }},
    {"degPlus.c",
        [](const EffectInfo* p, bool) -> Effect* { return new BothDegreesEffect(p, true); }},
    {"avDeg", &make<AverageDegreeEffect>},
};

} // namespace

CreatorRows degreeEffectRows()
{
    // The table has static storage, so the rows remain valid after this call returns.
    return rowsOf(DEGREE_ROWS);
}

} // namespace korva
