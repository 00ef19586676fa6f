/*
 * Turns one row of a covariate into the steps an actor may take, held as one tie iterator while a
 * ministep lasts. Attaching a network stores its receiver count, and each row is checked against
 * it before the iterator is built. The no-argument terminate call must release a row before the
 * next can arrive.
 */
#include "engine/DyadicSetting.h"

#include <stdexcept>
#include <string>

#include "network/IntDoubleMapIterator.h"
#include "network/Network.h"
#include "network/SingleIterator.h"
#include "network/UnionTieIterator.h"

namespace korva
{

namespace
{

void checkReceiver(int actor, int m)
{
    if (actor < 0 || actor >= m)
    {
        throw std::out_of_range("DyadicSetting: The number " + std::to_string(actor) +
                                " is not in the range [0," + std::to_string(m) +
                                ") of receivers");
    }
}

} // namespace

DyadicSetting::DyadicSetting() : lpSteps(), lm(-1)
{
}

DyadicSetting::~DyadicSetting() = default;

void DyadicSetting::initSetting(Network* pNetwork)
{
    lm = pNetwork ? pNetwork->m() : -1;
}

void DyadicSetting::terminateSetting(Network*)
{
    lm = -1;
}

void DyadicSetting::initDyadicSetting(const std::map<int, double>& rRow, int ego)
{
    if (lpSteps)
    {
        throw std::runtime_error(
            "setting has not been terminated or is used in different contexts");
    }
    // Without an attached network there is no upper bound to check against, so the row is accepted
    // as it comes.
    if (lm >= 0)
    {
        checkReceiver(ego, lm);
        if (!rRow.empty())
        {
            // Map keys are sorted, so the first and last bound the rest: with 5 receivers, keys 0,
            // 3 and 5 fail on 5.
            checkReceiver(rRow.begin()->first, lm);
            checkReceiver(rRow.rbegin()->first, lm);
        }
    }
    if (rRow.count(ego))
    {
        lpSteps.reset(new IntDoubleMapIterator(rRow.begin(), rRow.end()));
    }
    else
    {
        // The ego is always a step: it may choose to change nothing.
        IntDoubleMapIterator alters(rRow.begin(), rRow.end());
        SingleIterator self(ego);
        lpSteps.reset(new UnionTieIterator(alters, self));
    }
}

ITieIterator* DyadicSetting::getSteps() const
{
    return copyOfSteps(lpSteps.get());
}

int DyadicSetting::getSize() const
{
    return sizeOfSteps(lpSteps.get());
}

void DyadicSetting::initSetting()
{
}

void DyadicSetting::terminateSetting()
{
    if (!lpSteps)
    {
        throwNotInitialized();
    }
    lpSteps.reset();
    GeneralSetting::terminateSetting();
}

} // namespace korva
