#ifndef KORVA_NETWORK_NETWORK_H
#define KORVA_NETWORK_NETWORK_H

#include <cstdint>
#include <string>
#include <vector>

#include "network/ChangeType.h"
#include "network/IncidentTieIterator.h"
#include "network/TieIterator.h"
#include "network/SortedTieMap.h"

namespace korva
{

class INetworkChangeListener;

// A valued directed network from n senders to m receivers. Only non-zero
// values are stored, each tie twice: in the row map of its sender and in the
// column map of its receiver (sorted contiguous maps), so that both
// directions can be walked in ascending order. Every change of a tie value goes through changeTieValue,
// which keeps the counters, both maps and the listeners consistent.
class Network
{
public:
    Network(int n, int m);
    // Copies sizes and ties; the copy has no listeners and a modification
    // count of 0.
    Network(const Network& rNetwork);
    // Sends a dispose event, copies other's sizes and ties and raises the own
    // modification count; then (also for self-assignment) an initialization
    // event unless this is a one-mode network, whose assignment sends it.
    Network& operator=(const Network& rNetwork);

    // A heap copy of the same kind; the caller owns it.
    virtual Network* clone() const;
    // Listeners hear a dispose event while the ties are still stored.
    virtual ~Network();
    // Removes all ties at once; listeners hear one clear event.
    virtual void clear();
    virtual bool isOneMode() const;
    // The single mutator of tie values; returns the new value (0 when the
    // tie is absent afterwards).
    virtual int changeTieValue(int i, int j, int v, ChangeType type);

protected:
    // Called after a tie has been removed from or added to both maps.
    virtual void onTieWithdrawal(int i, int j);
    virtual void onTieIntroduction(int i, int j);

public:
    // 64 bits: the product overflows int from about 46,341 actors.
    virtual std::int64_t maxTieCount() const;

    int n() const
    {
        return ln;
    }

    int m() const
    {
        return lm;
    }

    int tieCount() const
    {
        return ltieCount;
    }

    // Changes whenever a mutator is called, the network is cleared or it is
    // assigned another network; compare only for equality.
    int modificationCount() const
    {
        return static_cast<int>(lmodificationCount);
    }

    int setTieValue(int i, int j, int v);
    int increaseTieValue(int i, int j, int v);
    // Remove the ties of a sender (receiver) one at a time, in ascending
    // order of the other endpoint, each with its own withdrawal event.
    void clearOutTies(int i);
    void clearInTies(int j);

    // The hot queries of effects and tables, inline.
    int tieValue(int i, int j) const
    {
        checkSenderRange(i);
        checkReceiverRange(j, "tieValue");
        return storedValue(i, j);
    }

    bool hasEdge(int i, int j) const
    {
        checkSenderRange(i);
        checkReceiverRange(j, "hasEdge");
        return storedValue(i, j) != 0;
    }

    int outDegree(int i) const
    {
        checkSenderRange(i);
        return loutTies[i].size();
    }

    int inDegree(int j) const
    {
        checkReceiverRange(j, "inDegree");
        return linTies[j].size();
    }

    IncidentTieIterator outTies(int i) const
    {
        checkSenderRange(i);
        return IncidentTieIterator(loutTies[i]);
    }

    IncidentTieIterator outTies(int i, int lowerBound) const
    {
        checkSenderRange(i);
        return IncidentTieIterator(loutTies[i], lowerBound);
    }

    IncidentTieIterator inTies(int j) const
    {
        checkReceiverRange(j, "inTies");
        return IncidentTieIterator(linTies[j]);
    }

    IncidentTieIterator inTies(int j, int lowerBound) const
    {
        checkReceiverRange(j, "inTies with lowerBound");
        return IncidentTieIterator(linTies[j], lowerBound);
    }

    // The tag names the call site in the range error (followed by " inTies").
    IncidentTieIterator inTies(int j, const char* tag) const
    {
        if (j < 0 || j >= lm)
        {
            throwReceiverRangeError(j, tag, " inTies");
        }
        return IncidentTieIterator(linTies[j]);
    }

    IncidentTieIterator inTies(int j, const std::string& tag) const
    {
        return inTies(j, tag.c_str());
    }

    // The ties themselves, (partner, value) in ascending partner order, for
    // walks that end before the network changes: no iterator to keep valid.
    const SortedTieMap& rOutTieMap(int i) const
    {
        checkSenderRange(i);
        return loutTies[i];
    }

    // The tag as for inTies.
    const SortedTieMap& rInTieMap(int j, const char* tag) const
    {
        if (j < 0 || j >= lm)
        {
            throwReceiverRangeError(j, tag, " inTies");
        }
        return linTies[j];
    }

    TieIterator ties() const;

    // Actors h with i->h and j->h.
    int inTwoStarCount(int i, int j) const;
    // Actors h with h->i and h->j.
    int outTwoStarCount(int i, int j) const;
    // Actors h with i->h and h->j.
    int twoPathCount(int i, int j) const;

    bool complete() const;
    int minTieValue() const;
    int maxTieValue() const;

    // Registers a listener once and sends it alone an initialization event.
    void addNetworkChangeListener(INetworkChangeListener* pListener);
    // Unregisters a listener without any event; unknown ones are ignored.
    void removeNetworkChangeListener(INetworkChangeListener* pListener);

protected:
    // The first step of assignment, for this class and for OneModeNetwork:
    // dispose event, copy of sizes and ties, own modification count + 1.
    void assignContent(const Network& rNetwork);

    void fireIntroductionEvent(int i, int j);
    void fireWithdrawalEvent(int i, int j);
    void fireNetworkClearEvent();
    void fireNetworkDisposeEvent();
    void fireInitializationEvent();

    void checkSenderRange(int i) const
    {
        if (i < 0 || i >= ln)
        {
            throwSenderRangeError(i);
        }
    }

    void checkReceiverRange(int j) const
    {
        if (j < 0 || j >= lm)
        {
            throwReceiverRangeError(j, nullptr, nullptr);
        }
    }

    void checkReceiverRange(int j, const char* tag) const
    {
        if (j < 0 || j >= lm)
        {
            throwReceiverRangeError(j, tag, nullptr);
        }
    }

private:
    [[noreturn]] void throwSenderRangeError(int i) const;
    // The message is prefixed by tag, then suffix, then ": " when tag is set.
    [[noreturn]] void throwReceiverRangeError(int j, const char* tag, const char* suffix) const;

    // The value of i->j (0 when absent) for indices in range, searched in
    // the shorter of the sender's row and the receiver's column.
    int storedValue(int i, int j) const
    {
        const SortedTieMap& row = loutTies[i];
        const SortedTieMap& column = linTies[j];
        if (row.size() <= column.size())
        {
            SortedTieMap::const_iterator entry = row.find(j);
            return entry != row.end() ? entry->second : 0;
        }
        SortedTieMap::const_iterator entry = column.find(i);
        return entry != column.end() ? entry->second : 0;
    }

    void allocateArrays();
    void deleteArrays();

    std::vector<INetworkChangeListener*> llisteners;
    int ln;
    int lm;
    std::vector<SortedTieMap> loutTies;
    std::vector<SortedTieMap> linTies;
    int ltieCount;
    // Unsigned so that a long-running network wraps around instead of
    // overflowing; only equality of the counter matters.
    unsigned int lmodificationCount;
};

} // namespace korva

#endif
