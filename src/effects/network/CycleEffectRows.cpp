// The factory's rows of the four-cycle, dense-triad and shared-partner effects.
#include "effects/EffectRows.h"

#include "effects/network/DenseTriadsEffect.h"
#include "effects/network/FourCyclesEffect.h"
#include "effects/network/GwdspEffect.h"
#include "model/tables/NetworkCache.h"

namespace korva
{

namespace
{

// cycle4 and sharedPop have the same creator, so the row itself makes no difference between them.
const CreatorRow CYCLE_ROWS[] = {
    {"cycle4", &make<FourCyclesEffect>},
    {"sharedPop", &make<FourCyclesEffect>},
    {"denseTriads", &make<DenseTriadsEffect>},
    {"gwdspFF",
        [](const EffectInfo* p, bool) -> Effect* {
            // The pointer to member selects the NetworkCache table for this form; gwdspFB differs
            // in both the table and the flag, which have to be changed together.
            return new GwdspEffect(p, &NetworkCache::pTwoPathTable, true);
        }},
    {"gwdspFB",
        [](const EffectInfo* p, bool) -> Effect* {
            return new GwdspEffect(p, &NetworkCache::pInStarTable, false);
        }},
};

} // namespace

CreatorRows cycleEffectRows()
{
    return rowsOf(CYCLE_ROWS);
}

} // namespace korva
