// The factory's rows of the balance, structural equivalence, betweenness and distance-two effects.
#include "effects/EffectRows.h"

#include "effects/network/BalanceEffect.h"
#include "effects/network/BetweennessEffect.h"
#include "effects/network/DistanceTwoEffect.h"
#include "effects/network/InStructuralEquivalenceEffect.h"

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
