#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/SortedTieMap.h"

using namespace korva;

namespace
{

std::vector<std::pair<int, int>> entriesOf(const SortedTieMap& map)
{
    std::vector<std::pair<int, int>> out;
    for (const SortedTieMap::Entry& entry : map)
    {
        out.emplace_back(entry.first, entry.second);
    }
    return out;
}

std::vector<std::pair<int, int>> entriesOf(const std::map<int, int>& map)
{
    return std::vector<std::pair<int, int>>(map.begin(), map.end());
}

} // namespace

// Random insertions and removals at the front, the back and in between,
// checked against a tree map after every step; the mix makes the block
// grow, shift either side and recentre.
TEST(SortedTieMap, AgreesWithATreeMapUnderRandomChanges)
{
    struct Case
    {
        const char* name;
        int keys;
        double insertShare;
    };
    for (const Case& c : {Case{"growing", 200, 0.8}, Case{"balanced", 60, 0.5},
             Case{"shrinking", 300, 0.3}})
    {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> key(0, c.keys - 1);
        std::bernoulli_distribution insert(c.insertShare);
        SortedTieMap map;
        std::map<int, int> oracle;
        for (int step = 0; step < 3000; step++)
        {
            int k = key(rng);
            SortedTieMap::iterator entry = map.lower_bound(k);
            bool present = entry != map.end() && entry->first == k;
            ASSERT_EQ(present, oracle.count(k) == 1);
            if (insert(rng) && !present)
            {
                EXPECT_EQ(map.insert(entry, k, step + 1)->second, step + 1);
                oracle[k] = step + 1;
            }
            else if (present)
            {
                map.erase(entry);
                oracle.erase(k);
            }
            ASSERT_EQ(entriesOf(map), entriesOf(oracle)) << "step " << step;
        }
        SortedTieMap copy(map);
        EXPECT_EQ(entriesOf(copy), entriesOf(oracle));
        map.clear();
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.find(0), map.end());
    }
}

// A walk over a row keeps its place while the row is rebuilt around it:
// the entries behind it removed and many entries ahead inserted, enough to
// move the row's storage several times.
TEST(SortedTieMap, RowWalkSurvivesTheRowMoving)
{
    Network network(1, 1000);
    network.setTieValue(0, 0, 1);
    network.setTieValue(0, 1, 1);
    std::vector<int> visited;
    for (IncidentTieIterator iter = network.outTies(0); iter.valid();)
    {
        int j = iter.actor();
        visited.push_back(j);
        EXPECT_EQ(iter.value(), 1);
        iter.next();
        network.setTieValue(0, j, 0);
        if (j == 0)
        {
            for (int k = 998; k >= 2; k -= 2)
            {
                network.setTieValue(0, k, 1);
            }
            EXPECT_EQ(iter.actor(), 1);
        }
    }
    std::vector<int> expected = {0, 1};
    for (int k = 2; k <= 998; k += 2)
    {
        expected.push_back(k);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(network.tieCount(), 0);
    EXPECT_EQ(network.inDegree(500), 0);
}
