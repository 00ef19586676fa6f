/*
 * Keeps each nonzero tie in two sorted maps, the sender's row and the receiver's column, and tells
 * listeners when ties come and go. Single-tie changes run through changeTieValue, which edits both
 * maps first and then calls a hook that adjusts ltieCount and fires the event. clear and
 * assignContent bypass that path and set the counter themselves. Assignment sends the dispose
 * event, copies, then sends the initialization event, so listeners can drop their state while the
 * old ties are readable and rebuild it from the new ones.
 */
#include "network/Network.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "network/INetworkChangeListener.h"
#include "network/NetworkUtils.h"
#include "network/OneModeNetwork.h"
#include "utils/Utils.h"

namespace korva
{

Network::Network(int n, int m) :
    llisteners(),
    ln(n),
    lm(m),
    loutTies(),
    linTies(),
    ltieCount(0),
    lmodificationCount(0)
{
    // The sizes are checked before allocateArrays, where a negative count would convert to a huge
    // unsigned vector size.
    if (n < 0)
    {
        throw std::invalid_argument("Negative number of senders specified");
    }
    if (m < 0)
    {
        throw std::invalid_argument("Negative number of receivers specified");
    }
    allocateArrays();
}

Network::Network(const Network& rNetwork) :
    llisteners(),
    ln(rNetwork.ln),
    lm(rNetwork.lm),
    loutTies(rNetwork.loutTies),
    linTies(rNetwork.linTies),
    ltieCount(rNetwork.ltieCount),
    lmodificationCount(0)
{
}

Network& Network::operator=(const Network& rNetwork)
{
    if (isOneMode())
    {
        // Reached through a reference to the base: the plain copy would leave
        // the reciprocal degrees stale (and sized for the old actors), so the
        // one-mode assignment does the work, or nothing happens at all.
        OneModeNetwork* pSelf = dynamic_cast<OneModeNetwork*>(this);
        const OneModeNetwork* pOther = dynamic_cast<const OneModeNetwork*>(&rNetwork);
        if (!pSelf || !pOther)
        {
            throw std::invalid_argument(
                "A one-mode network can only be assigned another one-mode network");
        }
        *pSelf = *pOther;
        return *this;
    }
    // Self-assignment must skip the copy, since assignContent empties the maps before it reads
    // them from rNetwork.
    if (this != &rNetwork)
    {
        assignContent(rNetwork);
    }
    fireInitializationEvent();
    return *this;
}

void Network::assignContent(const Network& rNetwork)
{
    fireNetworkDisposeEvent();
    deleteArrays();
    ln = rNetwork.ln;
    lm = rNetwork.lm;
    loutTies = rNetwork.loutTies;
    linTies = rNetwork.linTies;
    ltieCount = rNetwork.ltieCount;
    lmodificationCount++;
}

Network* Network::clone() const
{
    return new Network(*this);
}

Network::~Network()
{
    // Any derived part is already destroyed here, so virtual calls that a listener makes on the
    // network resolve to this class.
    fireNetworkDisposeEvent();
    deleteArrays();
    llisteners.clear();
}

void Network::clear()
{
    // The maps are emptied but stay in their vectors, so every sender and receiver index remains
    // usable. onTieWithdrawal is not called, which is why ltieCount is set directly below.
    for (SortedTieMap& row : loutTies)
    {
        row.clear();
    }
    for (SortedTieMap& column : linTies)
    {
        column.clear();
    }
    lmodificationCount++;
    ltieCount = 0;
    fireNetworkClearEvent();
}

bool Network::isOneMode() const
{
    return false;
}

int Network::changeTieValue(int i, int j, int v, ChangeType type)
{
    checkSenderRange(i);
    checkReceiverRange(j, "changeTieValue");

    SortedTieMap& row = loutTies[i];
    SortedTieMap& column = linTies[j];
    // One search serves both cases: it finds the entry for j or, if there is none, the place where
    // j has to be inserted to keep the row sorted.
    SortedTieMap::iterator iter = row.lower_bound(j);
    if (iter != row.end() && iter->first == j)
    {
        // Increasing a stored 3 by -3 gives 0, which removes the tie just as replacing it by 0
        // does.
        int newValue = (type == INCREASE) ? iter->second + v : v;
        lmodificationCount++;
        // This lookup needs no check for a missing entry: a tie found in the row is also in the
        // column, as both maps are changed together.
        SortedTieMap::iterator columnEntry = column.lower_bound(i);
        if (newValue != 0)
        {
            // A change from one nonzero value to another updates both copies but fires no event
            // and leaves ltieCount alone.
            iter->second = newValue;
            columnEntry->second = newValue;
            return newValue;
        }
        row.erase(iter);
        column.erase(columnEntry);
        onTieWithdrawal(i, j);
        return 0;
    }

    lmodificationCount++;
    // An absent tie counts as 0, so both change types would store v itself; a 0 is not stored,
    // though the call has still raised the modification count.
    if (v == 0)
    {
        return 0;
    }
    row.insert(iter, j, v);
    column.insert(column.lower_bound(i), i, v);
    onTieIntroduction(i, j);
    return v;
}

void Network::onTieWithdrawal(int i, int j)
{
    // The count is adjusted before the event, so that listeners reading tieCount() see it agree
    // with the maps.
    ltieCount--;
    fireWithdrawalEvent(i, j);
}

void Network::onTieIntroduction(int i, int j)
{
    ltieCount++;
    fireIntroductionEvent(i, j);
}

std::int64_t Network::maxTieCount() const
{
    // The cast has to come before the multiplication; widening the finished product would be too
    // late to prevent the int overflow.
    return static_cast<std::int64_t>(ln) * lm;
}

int Network::setTieValue(int i, int j, int v)
{
    return changeTieValue(i, j, v, REPLACE);
}

int Network::increaseTieValue(int i, int j, int v)
{
    return changeTieValue(i, j, v, INCREASE);
}

void Network::clearOutTies(int i)
{
    checkSenderRange(i);
    const SortedTieMap& row = loutTies[i];
    // Each removal shrinks the row behind this reference, so the loop takes the new first entry
    // every time instead of carrying an iterator across the erase.
    while (!row.empty())
    {
        changeTieValue(i, row.begin()->first, 0, REPLACE);
    }
}

void Network::clearInTies(int j)
{
    checkReceiverRange(j);
    const SortedTieMap& column = linTies[j];
    while (!column.empty())
    {
        changeTieValue(column.begin()->first, j, 0, REPLACE);
    }
}

TieIterator Network::ties() const
{
    return TieIterator(this);
}

int Network::inTwoStarCount(int i, int j) const
{
    checkSenderRange(i);
    checkSenderRange(j);
    return commonActorCount(IncidentTieIterator(loutTies[i]), IncidentTieIterator(loutTies[j]));
}

int Network::outTwoStarCount(int i, int j) const
{
    checkReceiverRange(i, "outTwoStarCount i");
    checkReceiverRange(j, "outTwoStarCount j");
    return commonActorCount(IncidentTieIterator(linTies[i]), IncidentTieIterator(linTies[j]));
}

int Network::twoPathCount(int i, int j) const
{
    checkSenderRange(i);
    checkSenderRange(j);
    // j must lie below both n and m: with n = 3 and m = 5, j = 4 throws.
    checkReceiverRange(j, "inTies");
    return commonActorCount(IncidentTieIterator(loutTies[i]), IncidentTieIterator(linTies[j]));
}

bool Network::complete() const
{
    // maxTieCount is virtual, so a derived class can redefine what complete means. By the product
    // used here, a network without senders or receivers is complete with 0 ties.
    return ltieCount == maxTieCount();
}

int Network::minTieValue() const
{
    // This starting value is what a complete network without ties returns, for example one with n
    // = 0.
    int value = INT_MAX;
    for (const SortedTieMap& row : loutTies)
    {
        for (const SortedTieMap::Entry& tie : row)
        {
            value = std::min(value, tie.second);
        }
    }
    // The absent ties of an incomplete network count as 0.
    if (!complete())
    {
        // Stored values 2 and 5 in an incomplete network give 0, while a stored -3 stays the
        // minimum.
        value = std::min(value, 0);
    }
    return value;
}

int Network::maxTieValue() const
{
    int value = INT_MIN;
    for (const SortedTieMap& row : loutTies)
    {
        for (const SortedTieMap::Entry& tie : row)
        {
            value = std::max(value, tie.second);
        }
    }
    if (!complete())
    {
        // If all stored values are negative, an absent tie makes the maximum 0.
        value = std::max(value, 0);
    }
    return value;
}

void Network::addNetworkChangeListener(INetworkChangeListener* pListener)
{
    if (std::find(llisteners.begin(), llisteners.end(), pListener) != llisteners.end())
    {
        return;
    }
    llisteners.push_back(pListener);
    // The listener is called at once, so it must not be null. It is already in the list by then,
    // and later events reach listeners in order of registration.
    pListener->onInitializationEvent(*this);
}

void Network::removeNetworkChangeListener(INetworkChangeListener* pListener)
{
    std::vector<INetworkChangeListener*>::iterator iter =
        std::find(llisteners.begin(), llisteners.end(), pListener);
    if (iter != llisteners.end())
    {
        llisteners.erase(iter);
    }
}

// The event loops index the list afresh on every round, so that a listener
// that (against the rules) changes the list cannot make them read freed
// storage.

void Network::fireIntroductionEvent(int i, int j)
{
    for (std::size_t k = 0; k < llisteners.size(); k++)
    {
        llisteners[k]->onTieIntroductionEvent(*this, i, j);
    }
}

void Network::fireWithdrawalEvent(int i, int j)
{
    for (std::size_t k = 0; k < llisteners.size(); k++)
    {
        llisteners[k]->onTieWithdrawalEvent(*this, i, j);
    }
}

void Network::fireNetworkClearEvent()
{
    for (std::size_t k = 0; k < llisteners.size(); k++)
    {
        llisteners[k]->onNetworkClearEvent(*this);
    }
}

void Network::fireNetworkDisposeEvent()
{
    for (std::size_t k = 0; k < llisteners.size(); k++)
    {
        llisteners[k]->onNetworkDisposeEvent(*this);
    }
}

void Network::fireInitializationEvent()
{
    for (std::size_t k = 0; k < llisteners.size(); k++)
    {
        llisteners[k]->onInitializationEvent(*this);
    }
}

void Network::throwSenderRangeError(int i) const
{
    throw std::out_of_range("The number " + toString(i) + " is not in the range [0," +
        toString(ln) + ") of actors acting as senders of ties");
}

void Network::throwReceiverRangeError(int j, const char* tag, const char* suffix) const
{
    std::string message;
    if (tag)
    {
        // With lm = 5, j = 7, tag "x" and suffix " inTies" the text starts "x inTies: The number 7
        // is not in the range [0,5)". Without a tag the suffix is ignored.
        message = tag;
        if (suffix)
        {
            message += suffix;
        }
        message += ": ";
    }
    message += "The number " + toString(j) + " is not in the range [0," + toString(lm) +
        ") of nodes acting as receivers of ties";
    throw std::out_of_range(message);
}

void Network::allocateArrays()
{
    loutTies.assign(ln, SortedTieMap());
    linTies.assign(lm, SortedTieMap());
}

void Network::deleteArrays()
{
    // The maps themselves go while ln and lm keep their values, so the range checks no longer
    // protect an access until both vectors are refilled.
    loutTies.clear();
    linTies.clear();
}

} // namespace korva
