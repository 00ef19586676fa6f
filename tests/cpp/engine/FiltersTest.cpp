// Permitted-change filters of network constraints, checked on live network
// variables of a simulation against the constraints written out pair by pair.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "engine/AtLeastOneFilter.h"
#include "engine/DisjointFilter.h"
#include "engine/EpochSimulation.h"
#include "engine/HigherFilter.h"
#include "engine/LowerFilter.h"
#include "engine/NetworkVariable.h"
#include "ml/NetworkChange.h"
#include "model/Model.h"
#include "network/Network.h"

namespace
{

using korva::Network;
using korva::NetworkChange;
using korva::NetworkVariable;
using korva::PermittedChangeFilter;

// A group of n actors with two one-mode networks "a" and "b" (each possibly
// symmetric), a two-mode network "w" from the actors to m others and a
// second two-mode network "v" of a different shape, and a simulation
// without constraints: the tests make their own filters.
struct FilterGroup
{
    // The declaration order matters: members are destroyed in reverse, so the simulation goes
    // before the data and the model whose addresses it was given.
    korva::Data data;
    korva::Model model;
    std::unique_ptr<korva::EpochSimulation> simulation;
    // Plain pointers into the data, which the group does not delete. The tests need them to build
    // a NetworkChange for the right variable.
    korva::NetworkLongitudinalData* pDataA;
    korva::NetworkLongitudinalData* pDataB;
    korva::NetworkLongitudinalData* pDataW;
    korva::NetworkLongitudinalData* pDataV;

    // With m = 4, "w" has 4 columns and "v" has 6, so neither shape matches the other, nor the
    // square networks when n = 7.
    FilterGroup(int n, int m, bool symmetricA, bool symmetricB) : data(2)
    {
        korva::ActorSet* pActors = data.createActorSet("actors", n);
        korva::ActorSet* pOthers = data.createActorSet("others", m);
        korva::ActorSet* pMore = data.createActorSet("more", m + 2);
        korva::OneModeNetworkLongitudinalData* pA = data.createOneModeNetworkData("a", pActors);
        korva::OneModeNetworkLongitudinalData* pB = data.createOneModeNetworkData("b", pActors);
        // Symmetry is set on the data before the simulation is built from it, which is why it is a
        // constructor argument and cannot be switched later by a test.
        pA->symmetric(symmetricA);
        pB->symmetric(symmetricB);
        pDataA = pA;
        pDataB = pB;
        pDataW = data.createNetworkData("w", pActors, pOthers);
        pDataV = data.createNetworkData("v", pActors, pMore);
        simulation.reset(new korva::EpochSimulation(&data, &model));
    }

    // The cast gives null for a variable that is not a network variable. Callers use the result
    // unchecked, so the name must be one of the four created above.
    NetworkVariable* variable(const std::string& name) const
    {
        return dynamic_cast<NetworkVariable*>(simulation->pVariable(name));
    }
};

// Indices beyond the network's shape count as no tie. The range tests come first so that
// tieValue() is not called with them: for a network of 7 x 4, column 5 gives false without a
// lookup. Negative indices are not caught.
bool tie(const Network* pNetwork, int i, int j)
{
    return i < pNetwork->n() && j < pNetwork->m() && pNetwork->tieValue(i, j) != 0;
}

// Every cell off the diagonal is overwritten, with zeros too, so the same network can be refilled
// for one density after another without leftovers. Density 0 empties it and density 1 fills it.
void randomTies(Network* pNetwork, std::mt19937& rng, double density, bool symmetric)
{
    std::bernoulli_distribution draw(density);
    for (int i = 0; i < pNetwork->n(); i++)
    {
        // In the symmetric case only pairs i < j are drawn. Each draw is written in both
        // directions below, so the two cells cannot disagree.
        for (int j = symmetric ? i + 1 : 0; j < pNetwork->m(); j++)
        {
            // Equal indices mean the same actor only in a one-mode network. In a two-mode network
            // that cell is an ordinary tie and is drawn like the others.
            if (pNetwork->isOneMode() && i == j)
            {
                continue;
            }
            int value = draw(rng) ? 1 : 0;
            pNetwork->setTieValue(i, j, value);
            if (symmetric)
            {
                pNetwork->setTieValue(j, i, value);
            }
        }
    }
}

// Selects both the filter under test and the definition it is compared with. A new kind needs a
// case in makeFilter() and in forbidden(), because both treat whatever is not listed as
// AT_LEAST_ONE.
enum Kind
{
    LOWER,
    HIGHER,
    DISJOINT,
    AT_LEAST_ONE
};

// The owner is the variable whose toggles are judged, the other is the one it is compared with.
// The caller owns the returned filter.
PermittedChangeFilter* makeFilter(Kind kind, NetworkVariable* pOwner, NetworkVariable* pOther)
{
    switch (kind)
    {
    case LOWER:
        return new korva::LowerFilter(pOwner, pOther);
    case HIGHER:
        return new korva::HigherFilter(pOwner, pOther);
    case DISJOINT:
        return new korva::DisjointFilter(pOwner, pOther);
    default:
        return new korva::AtLeastOneFilter(pOwner, pOther);
    }
}

// Whether the constraint forbids toggling ego -> j of the owner, written out
// from its definition with plain tie lookups.
bool forbidden(Kind kind, const Network* pOwner, const Network* pOther, int ego, int j,
    bool reverse)
{
    // A toggle creates the tie when own is false and withdraws it when own is true. LOWER and
    // DISJOINT therefore forbid creations only, HIGHER and AT_LEAST_ONE withdrawals only.
    bool own = tie(pOwner, ego, j);
    // The reverse direction counts for HIGHER and DISJOINT alone; the other two look up ego -> j
    // again without it. If the other network holds just j -> ego and reverse is set, DISJOINT
    // forbids creating ego -> j; with reverse unset it allows it.
    bool other = tie(pOther, ego, j) || (reverse && tie(pOther, j, ego));
    switch (kind)
    {
    case LOWER:
        return !own && !tie(pOther, ego, j);
    case HIGHER:
        return own && other;
    case DISJOINT:
        return !own && other;
    default:
        return own && !tie(pOther, ego, j);
    }
}

// Every ego of the owner: the filter clears exactly the forbidden alters,
// leaves cleared flags cleared and the no-change choice alone, and a
// ministep is valid exactly when its toggle is not forbidden.
void checkAgainstDefinition(Kind kind, NetworkVariable* pOwner, NetworkVariable* pOther,
    bool reverse)
{
    std::unique_ptr<PermittedChangeFilter> filter(makeFilter(kind, pOwner, pOther));
    const Network* pOwnerNetwork = pOwner->pNetwork();
    const Network* pOtherNetwork = pOther->pNetwork();
    const bool oneMode = pOwnerNetwork->isOneMode();
    const int m = pOwnerNetwork->m();
    // A one-mode owner uses the ego's own slot for no change, so m flags suffice. A two-mode owner
    // has no such slot and gets one more at index m: 5 flags for 4 alters, with no change at 4.
    const int rows = oneMode ? m : m + 1;
    korva::NetworkLongitudinalData* pData =
        dynamic_cast<korva::NetworkLongitudinalData*>(pOwner->pData());
    for (int ego = 0; ego < pOwnerNetwork->n(); ego++)
    {
        const int noChange = oneMode ? ego : m;
        std::unique_ptr<bool[]> permitted(new bool[rows]);
        // The second array starts with the odd flags cleared. A filter that assigned its verdict
        // instead of only clearing would set some of them again, which the all-true array could
        // not show.
        std::unique_ptr<bool[]> alternate(new bool[rows]);
        for (int j = 0; j < rows; j++)
        {
            permitted[j] = true;
            alternate[j] = j % 2 == 0;
        }
        filter->filterPermittedChanges(ego, permitted.get());
        filter->filterPermittedChanges(ego, alternate.get());
        for (int j = 0; j < rows; j++)
        {
            // The no-change slot is decided before the definition is consulted. For a one-mode
            // LOWER filter the definition would call it forbidden, as neither network has a tie
            // from the ego to itself.
            bool expected = j == noChange ||
                !forbidden(kind, pOwnerNetwork, pOtherNetwork, ego, j, reverse);
            EXPECT_EQ(permitted[j], expected) << "ego " << ego << " alter " << j;
            EXPECT_EQ(alternate[j], expected && j % 2 == 0) << "ego " << ego << " alter " << j;
            // The same expectation is put to the single-change test, so the two entry points of a
            // filter cannot drift apart. The loop includes the no-change slot.
            NetworkChange change(pData, ego, j, false);
            EXPECT_EQ(filter->validMiniStep(&change), expected) << "ego " << ego << " alter " << j;
        }
    }
}

TEST(FiltersTest, ClearExactlyTheForbiddenTogglesOnRandomNetworks)
{
    struct Case
    {
        Kind kind;
        bool symmetricA;
        bool symmetricB;
        bool reverse;
    };
    // Owner a, other b. The reverse-tie flag: HigherFilter when only the
    // other is symmetric, DisjointFilter when only the owner is.
    const Case cases[] = {
        {LOWER, false, false, false},
        {LOWER, false, true, false},
        {HIGHER, false, false, false},
        {HIGHER, false, true, true},
        {HIGHER, true, false, false},
        {HIGHER, true, true, false},
        {DISJOINT, false, false, false},
        {DISJOINT, true, false, true},
        {DISJOINT, false, true, false},
        {DISJOINT, true, true, false},
        {AT_LEAST_ONE, false, false, false},
        {AT_LEAST_ONE, true, false, false},
    };
    // One generator with a fixed seed serves all cases in turn, so adding or moving a case changes
    // the networks of those after it.
    std::mt19937 rng(17);
    for (const Case& c : cases)
    {
        // Symmetry is fixed when a group is built, hence a new group for each case, while the
        // densities share one.
        FilterGroup group(7, 4, c.symmetricA, c.symmetricB);
        NetworkVariable* pA = group.variable("a");
        NetworkVariable* pB = group.variable("b");
        // The extremes give empty and complete networks, where a kind forbids either no toggle or
        // all of them; the middle values mix the combinations of ties.
        for (double density : {0.0, 0.3, 0.7, 1.0})
        {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " density " + std::to_string(density) +
                " symmetric " + std::to_string(c.symmetricA) + std::to_string(c.symmetricB));
            // Directed ties in a symmetric variable's network, too: the
            // filters read the stored ties, whatever they are.
            randomTies(pA->pNetwork(), rng, density, false);
            randomTies(pB->pNetwork(), rng, density, false);
            checkAgainstDefinition(c.kind, pA, pB, c.reverse);
        }
    }
}

TEST(FiltersTest, ReverseTieFlagFollowsTheSymmetryOfBothVariables)
{
    for (bool symmetricA : {false, true})
    {
        for (bool symmetricB : {false, true})
        {
            FilterGroup group(3, 2, symmetricA, symmetricB);
            NetworkVariable* pA = group.variable("a");
            NetworkVariable* pB = group.variable("b");
            // Each flag is true in one of the four combinations: HigherFilter when b alone is
            // symmetric, DisjointFilter when a alone is.
            EXPECT_EQ(korva::HigherFilter(pA, pB).reverseTie(), symmetricB && !symmetricA);
            EXPECT_EQ(korva::DisjointFilter(pA, pB).reverseTie(), symmetricA && !symmetricB);
        }
    }
}

TEST(FiltersTest, TwoModeOwnersAndOthersOfAnotherShapeStayInRange)
{
    // w: actors x 4 others; v: actors x 6 more; a: actors x actors (7).
    std::mt19937 rng(5);
    FilterGroup group(7, 4, false, false);
    NetworkVariable* pA = group.variable("a");
    NetworkVariable* pW = group.variable("w");
    NetworkVariable* pV = group.variable("v");
    for (double density : {0.0, 0.5, 1.0})
    {
        randomTies(pA->pNetwork(), rng, density, false);
        randomTies(pW->pNetwork(), rng, density, false);
        randomTies(pV->pNetwork(), rng, density, false);
        for (Kind kind : {LOWER, HIGHER, DISJOINT, AT_LEAST_ONE})
        {
            SCOPED_TRACE("kind " + std::to_string(kind) + " density " + std::to_string(density));
            checkAgainstDefinition(kind, pW, pV, false);
            // Here the owner is wider than the other: alters 4 and 5 of v have no column in w and
            // count as absent there. LOWER must then forbid creating ties to them and AT_LEAST_ONE
            // withdrawing them, while HIGHER and DISJOINT leave them free.
            checkAgainstDefinition(kind, pV, pW, false);
            // The other is wider here, so only the first 4 of its 7 columns matter.
            checkAgainstDefinition(kind, pW, pA, false);
            checkAgainstDefinition(kind, pA, pW, false);
        }
    }
}

// The alters whose flag the filter clears for the ego of a one-mode owner.
std::vector<int> cleared(PermittedChangeFilter& filter, int ego, int rows)
{
    // All flags start true, so whatever is false afterwards was cleared by the filter. The result
    // is in ascending order, which lets the tests compare it with a plain list.
    std::unique_ptr<bool[]> flags(new bool[rows]);
    for (int j = 0; j < rows; j++)
    {
        flags[j] = true;
    }
    filter.filterPermittedChanges(ego, flags.get());
    std::vector<int> result;
    for (int j = 0; j < rows; j++)
    {
        if (!flags[j])
        {
            result.push_back(j);
        }
    }
    return result;
}

TEST(FiltersTest, HigherAndLowerPairOfOneConstraint)
{
    FilterGroup group(7, 2, false, false);
    NetworkVariable* pA = group.variable("a");
    NetworkVariable* pB = group.variable("b");
    pA->pNetwork()->setTieValue(0, 3, 1);
    pB->pNetwork()->setTieValue(0, 3, 1);
    pA->pNetwork()->setTieValue(0, 1, 1);
    // The two filters are the two sides of "b has no tie that a lacks": one restricts withdrawals
    // from a, the other creations in b. Owner and other are swapped between them.
    korva::HigherFilter higher(pA, pB);
    korva::LowerFilter lower(pB, pA);
    // 0->3 in both: it cannot leave a; 0->5 in neither: b cannot create it.
    EXPECT_EQ(cleared(higher, 0, 7), std::vector<int>({3}));
    // Alter 1 stays free because a has 0->1, and alter 3 because b already has that tie and
    // toggling it is a withdrawal. Slot 0 is the ego's no-change choice.
    EXPECT_EQ(cleared(lower, 0, 7), std::vector<int>({2, 4, 5, 6}));
    NetworkChange createInA(group.pDataA, 0, 5, false);
    NetworkChange createInB(group.pDataB, 0, 5, false);
    NetworkChange withdrawFromA(group.pDataA, 0, 3, false);
    NetworkChange withdrawOnlyInA(group.pDataA, 0, 1, false);
    EXPECT_TRUE(higher.validMiniStep(&createInA));
    EXPECT_FALSE(lower.validMiniStep(&createInB));
    EXPECT_FALSE(higher.validMiniStep(&withdrawFromA));
    EXPECT_TRUE(higher.validMiniStep(&withdrawOnlyInA));
    // Judged on the current networks: once b has lost 0->3, a may too.
    pB->pNetwork()->setTieValue(0, 3, 0);
    // The filter and the change are the same objects as before; only b differs, so a verdict
    // remembered from the first call would fail here.
    EXPECT_TRUE(higher.validMiniStep(&withdrawFromA));
    EXPECT_TRUE(cleared(higher, 0, 7).empty());
}

TEST(FiltersTest, EgoWithoutTiesIsRestrictedByLowerFilterOnly)
{
    FilterGroup group(5, 2, false, false);
    NetworkVariable* pA = group.variable("a");
    NetworkVariable* pB = group.variable("b");
    // Ties elsewhere, none at ego 2 in either direction.
    pA->pNetwork()->setTieValue(0, 1, 1);
    pB->pNetwork()->setTieValue(1, 0, 1);
    pB->pNetwork()->setTieValue(3, 4, 1);
    korva::HigherFilter higher(pA, pB);
    korva::AtLeastOneFilter atLeastOne(pA, pB);
    korva::DisjointFilter disjoint(pA, pB);
    korva::LowerFilter lower(pA, pB);
    // With no tie at ego 2, each toggle is a creation. HIGHER and AT_LEAST_ONE restrict
    // withdrawals only, and DISJOINT needs a tie in b to object to.
    EXPECT_TRUE(cleared(higher, 2, 5).empty());
    EXPECT_TRUE(cleared(atLeastOne, 2, 5).empty());
    EXPECT_TRUE(cleared(disjoint, 2, 5).empty());
    // LOWER needs a tie in b to allow a creation, and b has none from ego 2, so all alters but the
    // ego itself are cleared.
    EXPECT_EQ(cleared(lower, 2, 5), std::vector<int>({0, 1, 3, 4}));
}

TEST(FiltersTest, ReverseTieCases)
{
    // A symmetric owner against a directed other: creating 0-j is
    // forbidden when the other has j->0 or 0->j.
    {
        FilterGroup group(5, 2, true, false);
        NetworkVariable* pA = group.variable("a");
        NetworkVariable* pB = group.variable("b");
        pB->pNetwork()->setTieValue(0, 1, 1);
        pB->pNetwork()->setTieValue(3, 0, 1);
        korva::DisjointFilter disjoint(pA, pB);
        // Alter 1 is found through 0->1 and alter 3 through 3->0, so each lookup direction is
        // needed for one of them.
        EXPECT_EQ(cleared(disjoint, 0, 5), std::vector<int>({1, 3}));
        NetworkChange fromIn(group.pDataA, 0, 3, false);
        NetworkChange free(group.pDataA, 0, 4, false);
        EXPECT_FALSE(disjoint.validMiniStep(&fromIn));
        EXPECT_TRUE(disjoint.validMiniStep(&free));
        // The directed side is judged on its own direction only.
        korva::DisjointFilter other(pB, pA);
        // Both directions are written by hand, one cell per call. That is why the directed filter
        // below finds the tie from ego 0 and from ego 4 without a reverse lookup.
        pA->pNetwork()->setTieValue(0, 4, 1);
        pA->pNetwork()->setTieValue(4, 0, 1);
        EXPECT_EQ(cleared(other, 0, 5), std::vector<int>({4}));
        EXPECT_EQ(cleared(other, 4, 5), std::vector<int>({0}));
    }
    // A symmetric owner against a directed other: HigherFilter tests i->j
    // only, so a tie j->0 of the other does not keep 0-j in the owner.
    {
        FilterGroup group(5, 2, true, false);
        NetworkVariable* pA = group.variable("a");
        NetworkVariable* pB = group.variable("b");
        pA->pNetwork()->setTieValue(0, 2, 1);
        pA->pNetwork()->setTieValue(2, 0, 1);
        pB->pNetwork()->setTieValue(2, 0, 1);
        korva::HigherFilter higher(pA, pB);
        EXPECT_FALSE(higher.reverseTie());
        EXPECT_TRUE(cleared(higher, 0, 5).empty());
        NetworkChange withdraw(group.pDataA, 0, 2, false);
        EXPECT_TRUE(higher.validMiniStep(&withdraw));
        // Seen from ego 2 the same pair is blocked, because 2->0 is then the direction that the
        // filter tests.
        NetworkChange reverse(group.pDataA, 2, 0, false);
        EXPECT_FALSE(higher.validMiniStep(&reverse));
    }
    // A directed owner against a symmetric other: a tie j->0 of the other
    // keeps 0->j in the owner.
    {
        FilterGroup group(5, 2, false, true);
        NetworkVariable* pA = group.variable("a");
        NetworkVariable* pB = group.variable("b");
        pA->pNetwork()->setTieValue(0, 2, 1);
        // Only 2->0 is stored, although b is declared symmetric. Alter 2 can thus be blocked for
        // ego 0 only by the reverse lookup.
        pB->pNetwork()->setTieValue(2, 0, 1);
        korva::HigherFilter higher(pA, pB);
        EXPECT_EQ(cleared(higher, 0, 5), std::vector<int>({2}));
        NetworkChange withdraw(group.pDataA, 0, 2, false);
        EXPECT_FALSE(higher.validMiniStep(&withdraw));
    }
}

TEST(FiltersTest, NoChangeChoiceIsAlwaysValid)
{
    FilterGroup group(4, 3, false, false);
    NetworkVariable* pA = group.variable("a");
    NetworkVariable* pB = group.variable("b");
    NetworkVariable* pW = group.variable("w");
    NetworkVariable* pV = group.variable("v");
    for (Kind kind : {LOWER, HIGHER, DISJOINT, AT_LEAST_ONE})
    {
        std::unique_ptr<PermittedChangeFilter> oneMode(makeFilter(kind, pA, pB));
        std::unique_ptr<PermittedChangeFilter> twoMode(makeFilter(kind, pW, pV));
        // No change is the ego itself in a one-mode network, here 1, and the index one past the
        // last alter in a two-mode one, here 3. All networks are empty, the state in which LOWER
        // forbids each real creation.
        NetworkChange stay(group.pDataA, 1, 1, true);
        NetworkChange stayTwoMode(group.pDataW, 1, 3, true);
        EXPECT_TRUE(oneMode->validMiniStep(&stay));
        EXPECT_TRUE(twoMode->validMiniStep(&stayTwoMode));
    }
}

// Random walks of ministeps drawn among the permitted toggles of both
// variables keep a constraint that holds at the start.
void walk(FilterGroup& group, Kind kind1, Kind kind2, bool symmetricA,
    const std::function<bool(const Network*, const Network*)>& holds)
{
    NetworkVariable* pA = group.variable("a");
    NetworkVariable* pB = group.variable("b");
    // The index v drawn in each step picks a variable and the filter that owns it, so both arrays
    // must keep the order a, b.
    korva::NetworkVariable* variables[] = {pA, pB};
    std::unique_ptr<PermittedChangeFilter> filters[] = {
        std::unique_ptr<PermittedChangeFilter>(makeFilter(kind1, pA, pB)),
        std::unique_ptr<PermittedChangeFilter>(makeFilter(kind2, pB, pA))};
    std::mt19937 rng(11);
    const int n = pA->pNetwork()->n();
    // The filters only stop a toggle from breaking the constraint and do not repair it, so the
    // walk proves nothing unless it starts from a state that holds.
    ASSERT_TRUE(holds(pA->pNetwork(), pB->pNetwork()));
    int toggles = 0;
    for (int step = 0; step < 3000; step++)
    {
        int v = std::uniform_int_distribution<int>(0, 1)(rng);
        int ego = std::uniform_int_distribution<int>(0, n - 1)(rng);
        std::unique_ptr<bool[]> permitted(new bool[n]);
        for (int j = 0; j < n; j++)
        {
            permitted[j] = true;
        }
        filters[v]->filterPermittedChanges(ego, permitted.get());
        std::vector<int> choices;
        for (int j = 0; j < n; j++)
        {
            if (permitted[j])
            {
                choices.push_back(j);
            }
        }
        // The ego's own slot must survive the filter, so there is at least one choice even when
        // all alters are forbidden.
        ASSERT_FALSE(choices.empty());
        int alter = choices[std::uniform_int_distribution<int>(
            0, static_cast<int>(choices.size()) - 1)(rng)];
        // Drawing the ego means no change; such steps are not counted as toggles.
        if (alter == ego)
        {
            continue;
        }
        Network* pNetwork = variables[v]->pNetwork();
        int value = 1 - pNetwork->tieValue(ego, alter);
        pNetwork->setTieValue(ego, alter, value);
        // A symmetric a changes both directions in one step, before the constraint is checked
        // again. Variable b is directed in all walks and changes one cell.
        if (v == 0 && symmetricA)
        {
            pNetwork->setTieValue(alter, ego, value);
        }
        toggles++;
        // Checked after each toggle, so the walk stops at the first step that breaks the
        // constraint.
        ASSERT_TRUE(holds(pA->pNetwork(), pB->pNetwork())) << "step " << step;
    }
    // Keeps the test from passing idly: a filter that forbids nearly everything would also keep
    // the constraint, but with hardly any toggles in the 3000 steps.
    EXPECT_GT(toggles, 1000);
}

TEST(FiltersTest, RandomWalksKeepTheConstraints)
{
    const int n = 6;
    // Tests ordered pairs, so a condition on i -> j is also tried on j -> i. The diagonal is left
    // out because it holds no ties.
    auto everyPair = [n](const std::function<bool(int, int)>& test) {
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                if (i != j && !test(i, j))
                    return false;
        return true;
    };
    {
        SCOPED_TRACE("b lower than a");
        FilterGroup group(n, 2, false, false);
        // Both networks start empty, which satisfies this constraint.
        walk(group, HIGHER, LOWER, false, [&](const Network* a, const Network* b) {
            return everyPair([&](int i, int j) { return !tie(b, i, j) || tie(a, i, j); });
        });
    }
    {
        SCOPED_TRACE("disjoint, a symmetric");
        FilterGroup group(n, 2, true, false);
        // The filter of a must look at both directions of b, while the filter of b needs only its
        // own direction, since a is stored both ways.
        walk(group, DISJOINT, DISJOINT, true, [&](const Network* a, const Network* b) {
            return everyPair([&](int i, int j) {
                return !tie(a, i, j) || (!tie(b, i, j) && !tie(b, j, i));
            });
        });
    }
    {
        SCOPED_TRACE("at least one");
        FilterGroup group(n, 2, false, false);
        // Two empty networks would violate this constraint at the start, so a is filled first. A
        // tie can then leave a only after b has gained it.
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                if (i != j)
                    group.variable("a")->pNetwork()->setTieValue(i, j, 1);
        walk(group, AT_LEAST_ONE, AT_LEAST_ONE, false, [&](const Network* a, const Network* b) {
            return everyPair([&](int i, int j) { return tie(a, i, j) || tie(b, i, j); });
        });
    }
}

} // namespace
