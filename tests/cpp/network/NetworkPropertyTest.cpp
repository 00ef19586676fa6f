/*
 * Applies random changes to a network and to a plain matrix side by side, and after each change
 * recomputes the expected answers from the matrix by brute force and compares them. Trial holds
 * the network, its matrix, a listener and the predicted modification count; change() must keep the
 * matrix and the prediction in step with the network, because verify() then compares them. The
 * listener builds its own tie set from events, so a missing or doubled event shows up as a
 * difference from the stored ties.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "network/INetworkChangeListener.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

using Matrix = std::vector<std::vector<int>>;
using Entries = std::vector<std::pair<int, int>>;

// Rebuilds the set of stored ties from nothing but the events, and checks at
// every tie event that the change is already stored and counted.
class MirrorListener : public INetworkChangeListener
{
public:
    // Reads the ties from the network rather than from earlier events. Trial registers the mirror
    // on a network that is already filled, so this event has to deliver the ties that were there
    // before.
    void onInitializationEvent(const Network& network) override
    {
        lties.clear();
        for (TieIterator iter = network.ties(); iter.valid(); iter.next())
        {
            lties.insert({iter.ego(), iter.alter()});
        }
        linitializations++;
    }

    // The insertion fails when the pair is already held, so a change from one nonzero value to
    // another, say 2 to 3, must not raise this event.
    void onTieIntroductionEvent(const Network& network, int ego, int alter) override
    {
        EXPECT_TRUE(lties.insert({ego, alter}).second) << ego << "->" << alter;
        EXPECT_NE(network.tieValue(ego, alter), 0);
        EXPECT_EQ(network.tieCount(), static_cast<int>(lties.size()));
    }

    void onTieWithdrawalEvent(const Network& network, int ego, int alter) override
    {
        EXPECT_EQ(lties.erase({ego, alter}), 1u) << ego << "->" << alter;
        EXPECT_EQ(network.tieValue(ego, alter), 0);
        EXPECT_EQ(network.tieCount(), static_cast<int>(lties.size()));
    }

    // Here the count must already be 0 when the event arrives, while the dispose event below is
    // expected with the old ties still counted.
    void onNetworkClearEvent(const Network& network) override
    {
        EXPECT_EQ(network.tieCount(), 0);
        lties.clear();
    }

    void onNetworkDisposeEvent(const Network& network) override
    {
        EXPECT_EQ(network.tieCount(), static_cast<int>(lties.size()));
        lties.clear();
        ldisposals++;
    }

    std::set<std::pair<int, int>> lties;
    int linitializations = 0;
    int ldisposals = 0;
};

// Drains its own copy of the iterator. The order of the visit is kept, so a comparison checks
// order and repeats as well as membership.
template<class Iterator>
std::vector<int> actors(Iterator iter)
{
    std::vector<int> result;
    for (; iter.valid(); iter.next())
    {
        result.push_back(iter.actor());
    }
    return result;
}

Entries entries(IncidentTieIterator iter)
{
    Entries result;
    for (; iter.valid(); iter.next())
    {
        result.emplace_back(iter.actor(), iter.value());
    }
    return result;
}

void checkOneMode(const OneModeNetwork& net, const Matrix& x)
{
    int n = net.n();
    auto tied = [&](int a, int b) { return x[a][b] != 0; };
    bool symmetric = true;
    for (int i = 0; i < n; i++)
    {
        int reciprocal = 0;
        std::vector<int> both;
        std::vector<int> either;
        for (int j = 0; j < n; j++)
        {
            // Symmetry compares values and not just presence: 2 one way and 1 the other is
            // reciprocated but not symmetric.
            symmetric = symmetric && x[i][j] == x[j][i];
            // With j equal to i, a loop passes this test and the next, so an actor with a loop is
            // listed once as its own partner.
            if (tied(i, j) && tied(j, i))
            {
                reciprocal++;
                both.push_back(j);
            }
            if (tied(i, j) || tied(j, i))
            {
                either.push_back(j);
            }
        }
        EXPECT_EQ(net.reciprocalDegree(i), reciprocal) << "actor " << i;
        EXPECT_EQ(actors(net.reciprocatedTies(i)), both);
        EXPECT_EQ(actors(net.eitherTies(i)), either);
        for (int bound = 0; bound <= n; bound++)
        {
            std::vector<int> above;
            for (int j : both)
            {
                if (j >= bound)
                {
                    above.push_back(j);
                }
            }
            EXPECT_EQ(actors(net.reciprocatedTies(i, bound)), above);
        }
    }
    EXPECT_EQ(net.symmetric(), symmetric);

    for (int i = 0; i < n; i++)
    {
        for (int j = 0; j < n; j++)
        {
            SCOPED_TRACE(std::to_string(i) + ", " + std::to_string(j));
            std::vector<int> midpoints;
            int three = 0;
            int four = 0;
            for (int h = 0; h < n; h++)
            {
                if (tied(i, h) && tied(h, j))
                {
                    midpoints.push_back(h);
                }
                // Adding the four bools gives the number of neighbour lists of i and j that
                // contain h. When i equals j each tie is added twice, so the sum is 0, 2 or 4 and
                // three stays 0.
                int lists = tied(h, i) + tied(i, h) + tied(h, j) + tied(j, h);
                three += lists == 3;
                four += lists == 4;
            }
            int paths = static_cast<int>(midpoints.size());
            EXPECT_EQ(net.twoPathCount(i, j), paths);
            EXPECT_EQ(static_cast<const Network&>(net).twoPathCount(i, j), paths);
            EXPECT_EQ(net.existsTwoPath(i, j), paths > 0);
            for (int threshold = -1; threshold <= 4; threshold++)
            {
                EXPECT_EQ(net.truncatedTwoPathCount(i, j, threshold),
                    std::max(0, std::min(paths, threshold)));
            }
            for (int k = -1; k <= 3; k++)
            {
                // The start value of -7 shows whether count is written. A negative k gives false
                // and 0; otherwise the count is capped at k + 1, so 5 paths with k = 1 give false
                // and 2.
                int count = -7;
                bool atMost = net.atMostKTwoPaths(i, j, k, count);
                EXPECT_EQ(atMost, k >= 0 && paths <= k);
                EXPECT_EQ(count, k < 0 ? 0 : std::min(paths, k + 1));
            }
            for (int bound = 0; bound <= n + 1; bound++)
            {
                // midpoints is in ascending order, so its front is the smallest. With midpoints
                // {2, 5} there is no path below bound 2, but one below bound 3.
                bool none = midpoints.empty() || midpoints.front() >= bound;
                EXPECT_EQ(net.noTwoPaths(i, j, bound), none) << "bound " << bound;
            }
            // The outputs start at -1, so a method that added to them instead of setting them
            // would come out one short.
            int censusThree = -1;
            int censusFour = -1;
            net.neighborCensus(i, j, censusThree, censusFour);
            EXPECT_EQ(censusThree, three);
            EXPECT_EQ(censusFour, four);
        }
    }
}

// pOne is null for a two-mode network; otherwise it points to the same object as net. The sizes
// are passed in because a matrix without rows cannot tell its width.
void checkAgainst(const Network& net, const Matrix& x, int n, int m, const OneModeNetwork* pOne)
{
    ASSERT_EQ(net.n(), n);
    ASSERT_EQ(net.m(), m);
    int ties = 0;
    int smallest = INT_MAX;
    int largest = INT_MIN;
    Entries all;
    for (int i = 0; i < n; i++)
    {
        Entries row;
        for (int j = 0; j < m; j++)
        {
            EXPECT_EQ(net.tieValue(i, j), x[i][j]) << i << "->" << j;
            EXPECT_EQ(net.hasEdge(i, j), x[i][j] != 0);
            if (x[i][j] != 0)
            {
                row.emplace_back(j, x[i][j]);
                all.emplace_back(i, j);
                ties++;
                smallest = std::min(smallest, x[i][j]);
                largest = std::max(largest, x[i][j]);
            }
        }
        EXPECT_EQ(entries(net.outTies(i)), row);
        EXPECT_EQ(net.outDegree(i), static_cast<int>(row.size()));
        for (int bound = -1; bound <= m; bound++)
        {
            Entries tail;
            for (const std::pair<int, int>& entry : row)
            {
                if (entry.first >= bound)
                {
                    tail.push_back(entry);
                }
            }
            EXPECT_EQ(entries(net.outTies(i, bound)), tail);
        }
    }
    for (int j = 0; j < m; j++)
    {
        Entries column;
        for (int i = 0; i < n; i++)
        {
            if (x[i][j] != 0)
            {
                column.emplace_back(i, x[i][j]);
            }
        }
        EXPECT_EQ(entries(net.inTies(j)), column);
        EXPECT_EQ(entries(net.inTies(j, "check")), column);
        EXPECT_EQ(net.inDegree(j), static_cast<int>(column.size()));
        int bound = j / 2;
        Entries tail;
        for (const std::pair<int, int>& entry : column)
        {
            if (entry.first >= bound)
            {
                tail.push_back(entry);
            }
        }
        EXPECT_EQ(entries(net.inTies(j, bound)), tail);
    }
    Entries walked;
    for (TieIterator iter = net.ties(); iter.valid(); iter.next())
    {
        walked.emplace_back(iter.ego(), iter.alter());
        EXPECT_EQ(iter.value(), x[iter.ego()][iter.alter()]);
    }
    EXPECT_EQ(walked, all);
    EXPECT_EQ(net.tieCount(), ties);

    int possible = pOne ? (pOne->loopsPermitted() ? n * n : n * (n - 1)) : n * m;
    bool complete = ties == possible;
    EXPECT_EQ(net.maxTieCount(), possible);
    EXPECT_EQ(net.complete(), complete);
    // An absent tie counts as 0 in the extremes: stored values 2 and 3 with a gap give minimum 0,
    // and without a gap 2.
    EXPECT_EQ(net.minTieValue(), complete ? smallest : std::min(smallest, 0));
    EXPECT_EQ(net.maxTieValue(), complete ? largest : std::max(largest, 0));

    for (int i = 0; i < n; i++)
    {
        for (int j = 0; j < n; j++)
        {
            int common = 0;
            for (int h = 0; h < m; h++)
            {
                common += x[i][h] != 0 && x[j][h] != 0;
            }
            EXPECT_EQ(net.inTwoStarCount(i, j), common);
        }
    }
    for (int i = 0; i < m; i++)
    {
        for (int j = 0; j < m; j++)
        {
            int common = 0;
            for (int h = 0; h < n; h++)
            {
                common += x[h][i] != 0 && x[h][j] != 0;
            }
            EXPECT_EQ(net.outTwoStarCount(i, j), common);
        }
    }
    if (!pOne)
    {
        for (int i = 0; i < n; i++)
        {
            // The midpoint h has to be both a receiver and a sender, and the method refuses a j
            // that is not both, so both loops stop at the smaller size.
            for (int j = 0; j < std::min(n, m); j++)
            {
                int paths = 0;
                for (int h = 0; h < std::min(n, m); h++)
                {
                    paths += x[i][h] != 0 && x[h][j] != 0;
                }
                EXPECT_EQ(net.twoPathCount(i, j), paths);
            }
        }
    }
    else
    {
        checkOneMode(*pOne, x);
    }
}

// One randomly changed network with its dense copy.
class Trial
{
public:
    explicit Trial(unsigned seed) : lrandom(seed)
    {
        int kind = pick(0, 2);
        lpNetwork = makeNetwork(kind, lx);
        lpNetwork->addNetworkChangeListener(&lmirror);
        lexpectedModifications = lpNetwork->modificationCount();
    }

    // Members are destroyed in reverse order, lmirror before lpNetwork. Without this step the
    // network would be left holding a pointer to a dead listener.
    ~Trial()
    {
        lpNetwork->removeNetworkChangeListener(&lmirror);
    }

    void run(int steps)
    {
        for (int step = 0; step < steps && !::testing::Test::HasFailure(); step++)
        {
            SCOPED_TRACE("step " + std::to_string(step));
            change();
            verify();
        }
    }

private:
    int pick(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(lrandom);
    }

    std::unique_ptr<Network> makeNetwork(int kind, Matrix& x)
    {
        std::unique_ptr<Network> pNetwork;
        if (kind == 0)
        {
            pNetwork.reset(new Network(pick(0, 6), pick(0, 6)));
        }
        else
        {
            pNetwork.reset(new OneModeNetwork(pick(0, 7), kind == 2));
        }
        int n = pNetwork->n();
        int m = pNetwork->m();
        x.assign(n, std::vector<int>(m, 0));
        bool loops = !pNetwork->isOneMode() || static_cast<OneModeNetwork&>(*pNetwork).loopsPermitted();
        int density = pick(0, 10);
        for (int i = 0; i < n; i++)
        {
            for (int j = 0; j < m; j++)
            {
                // The diagonal is skipped without loops because setTieValue would throw there.
                // Density 0 draws no cell and density 10 draws every permitted one, though a drawn
                // value of 0 still leaves its cell empty.
                if ((i != j || loops) && pick(0, 9) < density)
                {
                    x[i][j] = pick(-1, 3);
                    pNetwork->setTieValue(i, j, x[i][j]);
                }
            }
        }
        return pNetwork;
    }

    OneModeNetwork* oneMode() const
    {
        return lpNetwork->isOneMode() ? static_cast<OneModeNetwork*>(lpNetwork.get()) : nullptr;
    }

    int rowTies(int i) const
    {
        return static_cast<int>(std::count_if(lx[i].begin(), lx[i].end(), [](int v) { return v != 0; }));
    }

    void change()
    {
        Network& net = *lpNetwork;
        int n = net.n();
        int m = net.m();
        // Draws 0-7 clear a row, 8-15 a column, 16-18 clone, 19-54 increase, 55-93 replace, and
        // 94-99 clear or assign the whole network. Without cells the last group takes every draw,
        // as there is no i or j to pick.
        int choice = pick(0, 99);
        if (n == 0 || m == 0 || choice >= 94)
        {
            if (choice % 2 == 0)
            {
                net.clear();
                // A clear counts as one modification, however many ties it drops.
                lexpectedModifications++;
                for (std::vector<int>& row : lx)
                {
                    std::fill(row.begin(), row.end(), 0);
                }
            }
            else
            {
                assign();
            }
            return;
        }
        int i = pick(0, n - 1);
        int j = pick(0, m - 1);
        if (choice < 8)
        {
            net.clearOutTies(i);
            // One modification for each tie in the row, so the matrix row has to be counted before
            // it is zeroed.
            lexpectedModifications += rowTies(i);
            std::fill(lx[i].begin(), lx[i].end(), 0);
            return;
        }
        if (choice < 16)
        {
            for (int h = 0; h < n; h++)
            {
                lexpectedModifications += lx[h][j] != 0;
                lx[h][j] = 0;
            }
            net.clearInTies(j);
            return;
        }
        if (choice < 19)
        {
            // The clone starts its own count at 0 and holds the same ties. The original's expected
            // count stays put, so verify() also shows that cloning left it alone.
            std::unique_ptr<Network> pCopy(net.clone());
            EXPECT_EQ(pCopy->modificationCount(), 0);
            EXPECT_EQ(pCopy->isOneMode(), net.isOneMode());
            checkAgainst(*pCopy, lx, n, m,
                pCopy->isOneMode() ? static_cast<OneModeNetwork*>(pCopy.get()) : nullptr);
            return;
        }
        bool increase = choice < 55;
        int v = increase ? pick(-3, 3) : pick(-2, 3);
        OneModeNetwork* pOne = oneMode();
        // The refused change touches neither the matrix nor the expected count, so the following
        // verify() fails if the network altered anything before throwing.
        if (pOne && i == j && !pOne->loopsPermitted())
        {
            EXPECT_THROW(net.changeTieValue(i, j, v, increase ? INCREASE : REPLACE),
                std::invalid_argument);
            return;
        }
        int expected = increase ? lx[i][j] + v : v;
        int result = increase ? net.increaseTieValue(i, j, v) : net.setTieValue(i, j, v);
        EXPECT_EQ(result, expected);
        lx[i][j] = expected;
        lexpectedModifications++;
    }

    // Draws a source of the same mode but with new sizes, so the dimensions may change too. The
    // mirror must stay registered, since it has to hear both events.
    void assign()
    {
        Matrix other;
        int kind = lpNetwork->isOneMode() ? pick(1, 2) : 0;
        std::unique_ptr<Network> pSource = makeNetwork(kind, other);
        int initializations = lmirror.linitializations;
        int disposals = lmirror.ldisposals;
        // The static types pick the assignment operator, so a one-mode target is assigned as a
        // OneModeNetwork and not through its base.
        if (kind == 0)
        {
            *lpNetwork = *pSource;
        }
        else
        {
            *oneMode() = static_cast<const OneModeNetwork&>(*pSource);
        }
        EXPECT_EQ(lmirror.ldisposals, disposals + 1);
        EXPECT_EQ(lmirror.linitializations, initializations + 1);
        // The whole assignment is one modification on top of the target's own count; the source's
        // count does not carry over.
        lexpectedModifications++;
        lx = other;
    }

    void verify()
    {
        const Network& net = *lpNetwork;
        checkAgainst(net, lx, static_cast<int>(lx.size()), net.m(), oneMode());
        EXPECT_EQ(net.modificationCount(), lexpectedModifications);
        std::set<std::pair<int, int>> stored;
        for (TieIterator iter = net.ties(); iter.valid(); iter.next())
        {
            stored.insert({iter.ego(), iter.alter()});
        }
        EXPECT_EQ(lmirror.lties, stored);
    }

    std::mt19937 lrandom;
    std::unique_ptr<Network> lpNetwork;
    Matrix lx;
    MirrorListener lmirror;
    int lexpectedModifications = 0;
};

TEST(NetworkProperty, RandomChangesAgreeWithADenseCopy)
{
    for (unsigned seed = 1; seed <= 150 && !HasFailure(); seed++)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Trial trial(seed);
        trial.run(60);
    }
}

} // namespace
