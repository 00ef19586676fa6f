/*
 * Tests iterators over actor ids that combine two sources by a set operation, filter one source by
 * flags, or walk a single id, a vector range or the keys of a map. The expected lists are written
 * by hand or computed with the standard set algorithms, and drain() turns an iterator into a
 * vector for comparison. Several tests also check the sources afterwards, since building a
 * combined iterator walks them and must leave them at their first element. The rest covers
 * cloning, rejected operation codes, and the union variant that reports which source lacks the
 * current element.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "network/AdvUnionTieIterator.h"
#include "network/Filter_Operation.h"
#include "network/FilteredIterator.h"
#include "network/GeneralTieIterator.h"
#include "network/IntDoubleMapIterator.h"
#include "network/IntVecIterator.h"
#include "network/Permission_Type.h"
#include "network/Set_Operation.h"
#include "network/SingleIterator.h"
#include "network/UnionTieIterator.h"

using namespace korva;

namespace
{

// Walks the iterator itself rather than a copy, so it is left past its end and needs reset()
// before a second drain. Elements before its current position are not returned.
std::vector<int> drain(ITieIterator& it)
{
    std::vector<int> out;
    for (; it.valid(); it.next())
        out.push_back(it.actor());
    return out;
}

// Going upwards through the ids gives a strictly ascending list without duplicates, which the
// standard set algorithms and binary_search rely on here.
std::vector<int> randomAscending(std::mt19937& rng, int universe)
{
    std::vector<int> out;
    std::bernoulli_distribution pick(0.4);
    for (int a = 0; a < universe; a++)
        if (pick(rng))
            out.push_back(a);
    return out;
}

// Returns the exception's text, or a marker when f does not throw. Other exception types pass
// through and fail the test.
template <typename F>
std::string invalidArgumentText(F&& f)
{
    try
    {
        f();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "<no std::invalid_argument>";
}

} // namespace

TEST(OperationConstants, HaveTheirValuesAndCompareByValue)
{
    EXPECT_EQ(Set_Operation::UNION.value(), 0);
    EXPECT_EQ(Set_Operation::INTERSECTION.value(), 1);
    EXPECT_EQ(Set_Operation::SYMDIFF.value(), 2);
    EXPECT_EQ(Set_Operation::SET_MINUS.value(), 3);
    EXPECT_EQ(Filter_Operation::FILTER.value(), 0);
    EXPECT_EQ(Filter_Operation::KEEP.value(), 1);
    EXPECT_EQ(Permission_Type::BOTH.value(), 0);
    EXPECT_EQ(Permission_Type::UP.value(), 1);
    EXPECT_EQ(Permission_Type::DOWN.value(), 2);

    // Objects built from a bare number must equal the named constants, so comparison goes by value
    // and not by identity.
    EXPECT_TRUE(Set_Operation(1) == Set_Operation::INTERSECTION);
    EXPECT_TRUE(Set_Operation::UNION != Set_Operation::SET_MINUS);
    EXPECT_TRUE(Filter_Operation(1) == Filter_Operation::KEEP);
    EXPECT_FALSE(Filter_Operation::KEEP == Filter_Operation::FILTER);
    Permission_Type copy = Permission_Type::DOWN;
    EXPECT_TRUE(copy == Permission_Type(2));
    EXPECT_TRUE(copy != Permission_Type::UP);
}

TEST(GeneralTieIterator, SetOperationsOfTwoSources)
{
    struct Case
    {
        std::vector<int> first, second;
        Set_Operation operation;
        std::vector<int> expected;
    };
    // Set difference appears in both orders because it is not symmetric: {1, 3, 5} minus {2, 3, 5,
    // 7} leaves 1, the reverse leaves 2 and 7. Empty lists stand on either side, since one source
    // then runs out before the other has started.
    const std::vector<Case> cases = {
        {{1, 3, 5}, {2, 3}, Set_Operation::UNION, {1, 2, 3, 5}},
        {{1, 3, 5}, {2, 3, 5, 7}, Set_Operation::INTERSECTION, {3, 5}},
        {{1, 3, 5}, {2, 3, 5, 7}, Set_Operation::SET_MINUS, {1}},
        {{2, 3, 5, 7}, {1, 3, 5}, Set_Operation::SET_MINUS, {2, 7}},
        {{}, {4, 6}, Set_Operation::UNION, {4, 6}},
        {{4, 6}, {}, Set_Operation::UNION, {4, 6}},
        {{}, {}, Set_Operation::UNION, {}},
        {{1, 2}, {}, Set_Operation::INTERSECTION, {}},
        {{1, 2}, {}, Set_Operation::SET_MINUS, {1, 2}},
        {{}, {1, 2}, Set_Operation::SET_MINUS, {}},
        {{0, 9}, {0, 9}, Set_Operation::SET_MINUS, {}},
    };
    for (const Case& c : cases)
    {
        IntVecIterator first(c.first.begin(), c.first.end());
        IntVecIterator second(c.second.begin(), c.second.end());
        GeneralTieIterator result(first, second, c.operation);
        // The size is known before the first step, so it cannot depend on how far the iterator has
        // been walked.
        EXPECT_EQ(result.size(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(drain(result), c.expected) << "operation " << c.operation.value();
        // Both sources stand at their first element again.
        EXPECT_EQ(drain(first), c.first);
        EXPECT_EQ(drain(second), c.second);
        // The drain above left the result at its end; reset() must bring back the full list.
        result.reset();
        EXPECT_EQ(drain(result), c.expected);
    }
}

TEST(GeneralTieIterator, SetOperationsAgreeWithTheStandardAlgorithms)
{
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; round++)
    {
        std::vector<int> a = randomAscending(rng, 25);
        std::vector<int> b = randomAscending(rng, 25);
        std::vector<int> expectUnion, expectIntersection, expectMinus;
        std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(expectUnion));
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                              std::back_inserter(expectIntersection));
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(expectMinus));

        // The same two sources feed four combined iterators in turn. This works because each
        // construction puts them back at their first element; otherwise the later ones would see
        // empty lists.
        IntVecIterator first(a.begin(), a.end());
        IntVecIterator second(b.begin(), b.end());
        UnionTieIterator unionIt(first, second);
        GeneralTieIterator intersection(first, second, Set_Operation::INTERSECTION);
        GeneralTieIterator minus(first, second, Set_Operation::SET_MINUS);
        ASSERT_EQ(drain(unionIt), expectUnion);
        ASSERT_EQ(drain(intersection), expectIntersection);
        ASSERT_EQ(drain(minus), expectMinus);
        // Checked after draining: size() gives the length of the whole list, not what is left to
        // walk.
        ASSERT_EQ(unionIt.size(), static_cast<int>(expectUnion.size()));

        AdvUnionTieIterator adv(10, 20, first, second);
        ASSERT_EQ(adv.size(), static_cast<int>(expectUnion.size()));
        for (; adv.valid(); adv.next())
        {
            int e = adv.actor();
            bool inA = std::binary_search(a.begin(), a.end(), e);
            bool inB = std::binary_search(b.begin(), b.end(), e);
            ASSERT_EQ(adv.isCommon(), inA && inB);
            // The second source's id, 20, is expected just for elements found in the first source
            // alone. Common elements give 10, although neither source lacks them, so isCommon()
            // must be asked to tell the cases apart.
            ASSERT_EQ(adv.getInactiveIterID(), (inA && !inB) ? 20 : 10);
        }
    }
}

TEST(GeneralTieIterator, SourcesAreWalkedFromWhereTheyStand)
{
    std::vector<int> a = {1, 3, 5}, b = {2, 3};
    IntVecIterator first(a.begin(), a.end());
    IntVecIterator second(b.begin(), b.end());
    // Moves the first source on to 3, so the union is built from {3, 5} and {2, 3} and lacks 1.
    first.next();
    GeneralTieIterator result(first, second, Set_Operation::UNION);
    EXPECT_EQ(drain(result), (std::vector<int>{2, 3, 5}));
    // The source goes back to its first element, not to the 3 where it stood before the
    // construction. A caller that needs its old position must restore it.
    EXPECT_EQ(first.actor(), 1);
}

TEST(GeneralTieIterator, RejectedOperationsThrowWithTheirText)
{
    std::vector<int> a = {1, 2};
    IntVecIterator first(a.begin(), a.end());
    IntVecIterator second(a.begin(), a.end());
    // SYMDIFF is a named constant, yet the constructor rejects it just like the unnamed value 7
    // below.
    EXPECT_EQ(invalidArgumentText([&] { GeneralTieIterator(first, second, Set_Operation::SYMDIFF); }),
              "no such set operation implemented");
    EXPECT_EQ(invalidArgumentText([&] { GeneralTieIterator(first, second, Set_Operation(7)); }),
              "no such set operation implemented");
    // Flags are looked up by actor id, so the array needs one more entry than the highest id:
    // three for ids 1 and 2.
    bool flags[3] = {true, true, true};
    EXPECT_EQ(invalidArgumentText([&] { GeneralTieIterator(first, flags, Filter_Operation(2)); }),
              "unsupported operation type");
    // The derived filter class must report the same text as the general one when given an unknown
    // code.
    EXPECT_EQ(invalidArgumentText([&] { FilteredIterator(first, flags, Filter_Operation(-1)); }),
              "unsupported operation type");
}

TEST(GeneralTieIterator, FilterKeepsOrDropsFlaggedActorsInSourceOrder)
{
    std::vector<int> ids = {0, 1, 2, 3};
    bool flags[4] = {true, false, true, false};
    IntVecIterator source(ids.begin(), ids.end());
    FilteredIterator keep(source, flags, Filter_Operation::KEEP);
    EXPECT_EQ(drain(keep), (std::vector<int>{0, 2}));
    EXPECT_EQ(keep.size(), 2);
    EXPECT_EQ(source.actor(), 0);
    // FILTER is the complement of KEEP: it removes the flagged actors 0 and 2 and leaves 1 and 3.
    FilteredIterator drop(source, flags, Filter_Operation::FILTER);
    EXPECT_EQ(drain(drop), (std::vector<int>{1, 3}));

    // Ids and positions differ here, which shows that flags go by id. Actor 3 stands at position 0
    // but flags[3] is false, so KEEP drops it; a lookup by position would have kept it.
    std::vector<int> unsorted = {3, 0, 2};
    IntVecIterator unsortedSource(unsorted.begin(), unsorted.end());
    GeneralTieIterator kept(unsortedSource, flags, Filter_Operation::KEEP);
    EXPECT_EQ(drain(kept), (std::vector<int>{0, 2}));
    GeneralTieIterator dropped(unsortedSource, flags, Filter_Operation::FILTER);
    EXPECT_EQ(drain(dropped), (std::vector<int>{3}));
}

TEST(GeneralTieIterator, SingleVectorMapAndDefaultKinds)
{
    SingleIterator single(7);
    EXPECT_EQ(single.size(), 1);
    ASSERT_TRUE(single.valid());
    EXPECT_EQ(single.actor(), 7);
    single.next();
    EXPECT_FALSE(single.valid());
    // Past the end actor() gives -1 rather than the last id, and a further next() changes nothing.
    EXPECT_EQ(single.actor(), -1);
    single.next();
    EXPECT_EQ(single.actor(), -1);
    single.reset();
    EXPECT_EQ(single.actor(), 7);

    std::vector<int> values = {4, 1, 3};
    IntVecIterator vec(values.begin(), values.end());
    EXPECT_EQ(vec.size(), 3);
    // A vector range keeps its own order; the ids are not sorted.
    EXPECT_EQ(drain(vec), values);
    IntVecIterator part(values.begin() + 1, values.end());
    EXPECT_EQ(drain(part), (std::vector<int>{1, 3}));
    IntVecIterator none(values.begin(), values.begin());
    EXPECT_EQ(none.size(), 0);
    EXPECT_FALSE(none.valid());

    // The keys come out ascending, as the map orders them, whatever the order in this list.
    // Weights play no part: key 11 with weight 0.0 is still returned.
    std::map<int, double> weights = {{8, 0.5}, {2, 1.5}, {5, -1.0}, {11, 0.0}};
    IntDoubleMapIterator keys(weights.begin(), weights.end());
    EXPECT_EQ(drain(keys), (std::vector<int>{2, 5, 8, 11}));
    // A walk may start inside the map: lower_bound(5) skips key 2 and leaves three keys.
    IntDoubleMapIterator tail(weights.lower_bound(5), weights.end());
    EXPECT_EQ(tail.size(), 3);
    EXPECT_EQ(drain(tail), (std::vector<int>{5, 8, 11}));

    GeneralTieIterator empty;
    // An iterator built without any source reports size -1, unlike the empty range above, which
    // reports 0. Code testing for emptiness should therefore use valid() or allow for both.
    EXPECT_EQ(empty.size(), -1);
    EXPECT_FALSE(empty.valid());
    EXPECT_EQ(empty.actor(), -1);
    empty.reset();
    EXPECT_FALSE(empty.valid());
}

TEST(GeneralTieIterator, OwnsItsListIndependentlyOfTheSource)
{
    std::vector<int> values = {1, 2};
    IntVecIterator vec(values.begin(), values.end());
    // The iterator must have copied the ids when it was built. Changing an element, or growing the
    // vector so that its storage may move, does not affect the walk.
    values[0] = 99;
    values.push_back(5);
    EXPECT_EQ(drain(vec), (std::vector<int>{1, 2}));
}

TEST(GeneralTieIterator, ClonesKeepKindAndPosition)
{
    std::vector<int> a = {1, 3, 5}, b = {2, 3};
    // Six entries are needed because the highest id is 5; with all of them true, KEEP passes the
    // whole source through.
    bool flags[6] = {true, true, true, true, true, true};
    std::map<int, double> m = {{1, 1.0}, {4, 2.0}, {6, 3.0}};
    IntVecIterator first(a.begin(), a.end());
    IntVecIterator second(b.begin(), b.end());

    std::vector<std::unique_ptr<ITieIterator>> originals;
    originals.emplace_back(new UnionTieIterator(first, second));
    originals.emplace_back(new FilteredIterator(first, flags, Filter_Operation::KEEP));
    originals.emplace_back(new SingleIterator(4));
    originals.emplace_back(new IntVecIterator(a.begin(), a.end()));
    originals.emplace_back(new IntDoubleMapIterator(m.begin(), m.end()));
    originals.emplace_back(new AdvUnionTieIterator(1, 2, first, second));
    originals.emplace_back(new GeneralTieIterator(first, second, Set_Operation::INTERSECTION));

    for (auto& original : originals)
    {
        // Cloning happens one step into the walk, so a clone that starts again from the beginning
        // would fail. The single iterator and the intersection {3} are already at their end, which
        // covers cloning an exhausted iterator.
        original->next();
        std::unique_ptr<ITieIterator> copy(original->clone());
        // The clone is made through the base interface, so the dynamic type shows whether a
        // derived class was cut down to its base.
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(copy->valid(), original->valid());
        EXPECT_EQ(copy->actor(), original->actor());
        EXPECT_EQ(copy->size(), original->size());
        // The copy moves on its own.
        std::vector<int> rest = drain(*copy);
        // The copy was drained first; the original still yields the same remaining ids, so the two
        // share no position.
        EXPECT_EQ(drain(*original), rest);
        copy->reset();
        original->reset();
        EXPECT_EQ(drain(*copy), drain(*original));
    }

    AdvUnionTieIterator adv(1, 2, first, second);
    adv.next();
    std::unique_ptr<AdvUnionTieIterator> advCopy(adv.clone());
    // The union is 1, 2, 3, 5 and the clone stands at 2, which just the second source holds. The
    // inactive source is therefore the first, with id 1, so the clone carries the extra state as
    // well as the position.
    EXPECT_EQ(advCopy->actor(), 2);
    EXPECT_FALSE(advCopy->isCommon());
    EXPECT_EQ(advCopy->getInactiveIterID(), 1);
}

TEST(AdvUnionTieIterator, TellsCommonElementsAndTheSourceThatLacksOne)
{
    std::vector<int> a = {1, 2}, b = {2, 3};
    IntVecIterator first(a.begin(), a.end());
    IntVecIterator second(b.begin(), b.end());
    AdvUnionTieIterator it(10, 20, first, second);
    EXPECT_EQ(it.size(), 3);
    struct Expected
    {
        int actor;
        bool common;
        int inactive;
    };
    // Actor 1 is missing from the second source, giving 20, and 3 is missing from the first,
    // giving 10. The common 2 also gives 10.
    const std::vector<Expected> expected = {{1, false, 20}, {2, true, 10}, {3, false, 10}};
    for (const Expected& e : expected)
    {
        ASSERT_TRUE(it.valid());
        EXPECT_EQ(it.actor(), e.actor);
        EXPECT_EQ(it.isCommon(), e.common);
        EXPECT_EQ(it.getInactiveIterID(), e.inactive);
        it.next();
    }
    EXPECT_FALSE(it.valid());
    // Past the end there is no current element, so it counts as not common and the id is -1, which
    // differs from both ids passed in.
    EXPECT_FALSE(it.isCommon());
    EXPECT_EQ(it.getInactiveIterID(), -1);
    EXPECT_EQ(first.actor(), 1);
    EXPECT_EQ(second.actor(), 2);

    std::vector<int> empty;
    IntVecIterator none(empty.begin(), empty.end());
    // With both sources empty the union is invalid from the start and has size 0.
    AdvUnionTieIterator nothing(0, 1, none, none);
    EXPECT_EQ(nothing.size(), 0);
    EXPECT_FALSE(nothing.valid());
}
