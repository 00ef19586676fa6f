/*
 * Merges two owned settings into one whose steps are the union of both parts plus the ego.
 * Preparation goes to both parts first; their results are then merged into an iterator that is
 * kept here until terminateSetting, and the getters work from that stored union. The unrestricted
 * and the permitted steps are two separate unions, prepared by separate calls and dropped
 * together.
 */
#include "engine/ComposableSetting.h"

#include <stdexcept>

#include "network/SingleIterator.h"
#include "network/UnionTieIterator.h"

namespace korva
{

namespace
{

// UNION(UNION(first, {ego}), second); the sources are read, not kept.
ITieIterator* unionWithEgo(ITieIterator& first, int ego, ITieIterator& second)
{
    // Both local iterators are gone once this returns, so the result relies on UnionTieIterator
    // taking over the ties while it is constructed. With first {1, 4}, ego 2 and second {4, 5} the
    // union is {1, 2, 4, 5}.
    SingleIterator self(ego);
    UnionTieIterator firstAndEgo(first, self);
    return new UnionTieIterator(firstAndEgo, second);
}

} // namespace

ComposableSetting::ComposableSetting(Setting* pFirst, Setting* pSecond)
    : lpFirst(pFirst), lpSecond(pSecond), lpSteps(), lpPermittedSteps()
{
    // Both pointers already sit in their unique_ptr members, so the throw also deletes the one
    // part that was given; the caller must not delete it again.
    if (!pFirst || !pSecond)
    {
        throw std::invalid_argument("ComposableSetting: missing part");
    }
}

ComposableSetting::~ComposableSetting() = default;

void ComposableSetting::initSetting(Network* pNetwork)
{
    lpFirst->initSetting(pNetwork);
    lpSecond->initSetting(pNetwork);
}

void ComposableSetting::terminateSetting(Network* pNetwork)
{
    lpFirst->terminateSetting(pNetwork);
    lpSecond->terminateSetting(pNetwork);
}

void ComposableSetting::initDyadicSetting(const std::map<int, double>& rRow, int ego)
{
    lpFirst->initDyadicSetting(rRow, ego);
    lpSecond->initDyadicSetting(rRow, ego);
}

void ComposableSetting::initSetting()
{
    // Preparing twice would lose the steps of the first preparation.
    if (lpSteps)
    {
        throwNotTerminated();
    }
    lpFirst->initSetting(ego());
    lpSecond->initSetting(ego());
    std::unique_ptr<ITieIterator> first(lpFirst->getSteps());
    std::unique_ptr<ITieIterator> second(lpSecond->getSteps());
    lpSteps.reset(unionWithEgo(*first, ego(), *second));
}

void ComposableSetting::initPermittedSteps(const bool* permitted)
{
    if (lpPermittedSteps)
    {
        throwNotTerminated();
    }
    lpFirst->initPermittedSteps(permitted);
    lpSecond->initPermittedSteps(permitted);
    std::unique_ptr<ITieIterator> first(lpFirst->getPermittedSteps());
    std::unique_ptr<ITieIterator> second(lpSecond->getPermittedSteps());
    lpPermittedSteps.reset(unionWithEgo(*first, ego(), *second));
}

ITieIterator* ComposableSetting::getSteps() const
{
    return copyOfSteps(lpSteps.get());
}

int ComposableSetting::getSize() const
{
    return sizeOfSteps(lpSteps.get());
}

ITieIterator* ComposableSetting::getPermittedSteps() const
{
    return copyOfSteps(lpPermittedSteps.get());
}

int ComposableSetting::getPermittedSize() const
{
    return sizeOfSteps(lpPermittedSteps.get());
}

void ComposableSetting::terminateSetting()
{
    lpFirst->terminateSetting(ego());
    lpSecond->terminateSetting(ego());
    if (!lpSteps)
    {
        throwNotInitialized();
    }
    // Both unions have to go, since either one left behind would make its next preparation throw.
    lpPermittedSteps.reset();
    lpSteps.reset();
}

} // namespace korva
