#ifndef KORVA_ML_STATECHECKPOINTS_H
#define KORVA_ML_STATECHECKPOINTS_H

#include <memory>
#include <unordered_map>
#include <vector>

namespace korva
{

class DependentVariable;
class MiniStep;
class Network;

// Copies of the state of a simulation's variables just before some
// ministeps of a chain, so that the state before any ministep is found by
// replaying the few ministeps after the nearest earlier copy instead of the
// whole chain. The copies are keyed by the ministep they precede; whoever
// changes the chain drops the copies it makes wrong.
class StateCheckpoints
{
public:
    explicit StateCheckpoints(const std::vector<DependentVariable*>& rVariables);
    ~StateCheckpoints();

    StateCheckpoints(const StateCheckpoints&) = delete;
    StateCheckpoints& operator=(const StateCheckpoints&) = delete;

    bool has(const MiniStep* pAnchor) const
    {
        return lcheckpoints.count(pAnchor) > 0;
    }

    int count() const
    {
        return static_cast<int>(lcheckpoints.size());
    }

    bool empty() const
    {
        return lcheckpoints.empty();
    }

    // Keeps the variables' current state as the state before the anchor.
    void take(const MiniStep* pAnchor);
    // Gives the variables the state kept before the anchor, which must have one.
    void restore(const MiniStep* pAnchor) const;
    void drop(const MiniStep* pAnchor);
    void clear();

    // The number of ministeps between copies on a chain of the given length:
    // a copy costs about as much as replaying this many of them, unless the
    // copies of the whole chain would take too much memory.
    int spacing(int chainLength) const;

private:
    struct State
    {
        std::vector<std::unique_ptr<Network>> networks;
        std::vector<std::vector<int>> values;
    };

    std::vector<DependentVariable*> lvariables;
    std::unordered_map<const MiniStep*, std::unique_ptr<State>> lcheckpoints;
    // States of dropped copies, reused by the next ones.
    std::vector<std::unique_ptr<State>> lspare;
};

} // namespace korva

#endif
