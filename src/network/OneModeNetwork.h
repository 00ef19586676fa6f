#ifndef KORVA_NETWORK_ONEMODENETWORK_H
#define KORVA_NETWORK_ONEMODENETWORK_H

#include <cstdint>
#include <vector>

#include "network/CommonNeighborIterator.h"
#include "network/Network.h"
#include "network/UnionNeighborIterator.h"

namespace korva
{

// A square network among one set of actors, with a rule whether loops i->i
// may be stored, and per-actor reciprocal degrees kept current on every
// change.
class OneModeNetwork : public Network
{
public:
    OneModeNetwork(int n, bool loopsPermitted);
    OneModeNetwork(const OneModeNetwork& rNetwork);
    // Listeners hear dispose (when other is a different object), then
    // initialization with the reciprocal degrees already copied.
    OneModeNetwork& operator=(const OneModeNetwork& rNetwork);

    OneModeNetwork* clone() const override;
    ~OneModeNetwork() override;
    void clear() override;
    bool isOneMode() const override;
    // Refuses loops on a network without loops before any other check.
    int changeTieValue(int i, int j, int v, ChangeType type) override;

protected:
    // Update the reciprocal degrees after the base operation (and so after
    // the listeners heard of the change).
    void onTieWithdrawal(int i, int j) override;
    void onTieIntroduction(int i, int j) override;

public:
    std::int64_t maxTieCount() const override;

    bool loopsPermitted() const
    {
        return lloopsPermitted;
    }

    // Actors j != i tied to i in both directions, plus 1 for a loop i->i.
    int reciprocalDegree(int i) const
    {
        checkSenderRange(i);
        return lreciprocalDegrees[i];
    }

    CommonNeighborIterator reciprocatedTies(int i) const;
    CommonNeighborIterator reciprocatedTies(int i, int lowerBound) const;
    UnionNeighborIterator eitherTies(int i) const;

    bool symmetric() const;

    // Hides the base version, whose range checks differ.
    int twoPathCount(int i, int j) const;
    // The number of two-paths i->h->j, but at most threshold (0 for a
    // threshold of 0 or less); the walk stops at the limit.
    int truncatedTwoPathCount(int i, int j, int threshold) const;
    // Whether no two-path i->h->j has its midpoint h below bound.
    bool noTwoPaths(int i, int j, int bound) const;
    bool existsTwoPath(int i, int j) const;
    // Counts two-paths i->h->j until there are more than k; true when there
    // are at most k. count receives the number counted (at most k + 1).
    bool atMostKTwoPaths(int i, int j, int k, int& count) const;
    // Over the lists in(i), out(i), in(j), out(j): three receives the number
    // of actors in exactly three of them, four the number in all four.
    void neighborCensus(int i, int j, int& three, int& four) const;

private:
    // The number of two-paths i->h->j, counting no further than limit.
    int countTwoPaths(int i, int j, int limit) const;

    bool lloopsPermitted;
    std::vector<int> lreciprocalDegrees;
};

} // namespace korva

#endif
