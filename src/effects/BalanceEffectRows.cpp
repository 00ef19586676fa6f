// The factory's rows of the balance, structural equivalence, betweenness and distance-two effects.
#include "effects/EffectRows.h"

#include "effects/BalanceEffect.h"
#include "effects/BetweennessEffect.h"
#include "effects/DistanceTwoEffect.h"
#include "effects/InStructuralEquivalenceEffect.h"

namespace korva
{

namespace
{

const CreatorRow ROWS[] = {
    {"balance", &make<BalanceEffect>},
    {"inStructEq", &make<InStructuralEquivalenceEffect>},
    {"between", &make<BetweennessEffect>},
    {"nbrDist2",
        [](const EffectInfo* p, bool) -> Effect* { return new DistanceTwoEffect(p, 1); }},
    {"nbrDist2twice",
        [](const EffectInfo* p, bool) -> Effect* { return new DistanceTwoEffect(p, 2); }},
};

} // namespace

CreatorRows balanceEffectRows()
{
    return rowsOf(ROWS);
}

} // namespace korva
