/*
 * Saves and restores the networks and behaviour values of a list of variables, one saved state per
 * anchor ministep. take() fills a state, restore() writes it back into the same variables, and
 * drop() and clear() move states to a spare list from which take() draws first. Slots follow the
 * order of the variable list. The anchor pointer serves only as a key and is not dereferenced
 * here.
 */
#include "ml/StateCheckpoints.h"

#include <algorithm>
#include <stdexcept>

#include "engine/BehaviorVariable.h"
#include "engine/DependentVariable.h"
#include "engine/NetworkVariable.h"
#include "network/Network.h"

namespace korva
{

namespace
{

// Below this many ministeps between copies their memory would outweigh
// what they save.
const int MINIMUM_SPACING = 32;
// Copying a state costs about as much as replaying a ministep per this many
// ties and actors.
const int SPACING_DIVISOR = 32;
// The copies of a chain hold at most about this many ties and actors.
const long MEMORY_BUDGET = 4L << 20;

} // namespace

StateCheckpoints::StateCheckpoints(const std::vector<DependentVariable*>& rVariables) :
    lvariables(rVariables)
{
}

StateCheckpoints::~StateCheckpoints()
{
}

void StateCheckpoints::take(const MiniStep* pAnchor)
{
    // Inserts a null entry for a new anchor; for a known one the existing state is overwritten
    // below.
    std::unique_ptr<State>& rpState = lcheckpoints[pAnchor];
    if (!rpState)
    {
        if (lspare.empty())
        {
            rpState.reset(new State());
            // One slot per variable in both lists; the slot of the other kind stays null or empty.
            rpState->networks.resize(lvariables.size());
            rpState->values.resize(lvariables.size());
        }
        else
        {
            rpState = std::move(lspare.back());
            lspare.pop_back();
        }
    }
    for (std::size_t v = 0; v < lvariables.size(); v++)
    {
        if (const NetworkVariable* pNetwork = dynamic_cast<const NetworkVariable*>(lvariables[v]))
        {
            // A reused state already has a network in this slot, copied from the same variable, so
            // assigning to it replaces a fresh clone.
            std::unique_ptr<Network>& rpCopy = rpState->networks[v];
            if (rpCopy)
            {
                *rpCopy = *pNetwork->pNetwork();
            }
            else
            {
                rpCopy.reset(pNetwork->pNetwork()->clone());
            }
        }
        else if (const BehaviorVariable* pBehavior =
                     dynamic_cast<const BehaviorVariable*>(lvariables[v]))
        {
            rpState->values[v].assign(pBehavior->values(), pBehavior->values() + pBehavior->n());
        }
    }
}

void StateCheckpoints::restore(const MiniStep* pAnchor) const
{
    const auto iter = lcheckpoints.find(pAnchor);
    if (iter == lcheckpoints.end())
    {
        throw std::logic_error("StateCheckpoints::restore: no state before the ministep");
    }
    const State& rState = *iter->second;
    for (std::size_t v = 0; v < lvariables.size(); v++)
    {
        // Assigns into the variable's own network object, so pointers to that network stay valid,
        // and the saved state can be restored again.
        if (NetworkVariable* pNetwork = dynamic_cast<NetworkVariable*>(lvariables[v]))
        {
            *pNetwork->pNetwork() = *rState.networks[v];
        }
        else if (BehaviorVariable* pBehavior = dynamic_cast<BehaviorVariable*>(lvariables[v]))
        {
            const std::vector<int>& rValues = rState.values[v];
            for (int i = 0; i < static_cast<int>(rValues.size()); i++)
            {
                pBehavior->value(i, rValues[i]);
            }
        }
    }
}

void StateCheckpoints::drop(const MiniStep* pAnchor)
{
    const auto iter = lcheckpoints.find(pAnchor);
    if (iter != lcheckpoints.end())
    {
        // The state is moved out first, as erasing the entry would free it.
        lspare.push_back(std::move(iter->second));
        lcheckpoints.erase(iter);
    }
}

void StateCheckpoints::clear()
{
    for (auto& rEntry : lcheckpoints)
    {
        lspare.push_back(std::move(rEntry.second));
    }
    lcheckpoints.clear();
}

int StateCheckpoints::spacing(int chainLength) const
{
    long size = 0;
    for (const DependentVariable* pVariable : lvariables)
    {
        size += pVariable->n();
        if (const NetworkVariable* pNetwork = dynamic_cast<const NetworkVariable*>(pVariable))
        {
            size += pNetwork->pNetwork()->tieCount();
        }
    }
    // Size 6400 gives 200 by cost. A chain of 1000 steps gives 1 by memory, so 200 holds; one of
    // 200000 steps gives 305, which means about 655 copies of 6400 each.
    const long byCost = size / SPACING_DIVISOR;
    const long byMemory = static_cast<long>(chainLength) * size / MEMORY_BUDGET;
    // The lower bound also keeps an empty state or chain from giving a spacing of 0.
    return static_cast<int>(std::max<long>(MINIMUM_SPACING, std::max(byCost, byMemory)));
}

} // namespace korva
