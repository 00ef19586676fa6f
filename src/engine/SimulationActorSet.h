#ifndef KORVA_ENGINE_SIMULATIONACTORSET_H
#define KORVA_ENGINE_SIMULATIONACTORSET_H

#include <memory>

namespace korva
{

class ActorSet;

// Which actors of one observed actor set are present at the current simulated
// time. The simulation sets the flags at the start of every period and flips
// single flags at composition-change events; variables read them for every
// rate and every choice, so the count of active actors is kept, not counted.
class SimulationActorSet
{
public:
    // Every actor starts inactive: the simulation sets the flags per period.
    explicit SimulationActorSet(const ActorSet* pActorSet);
    virtual ~SimulationActorSet();

    SimulationActorSet(const SimulationActorSet&) = delete;
    SimulationActorSet& operator=(const SimulationActorSet&) = delete;

    // Setting a flag to the value it has changes nothing. An actor outside
    // 0 .. n - 1 throws std::out_of_range.
    void active(int i, bool flag)
    {
        checkRange(i);
        if (lactive[i] != flag)
        {
            lactive[i] = flag;
            lactiveActorCount += flag ? 1 : -1;
        }
    }

    bool active(int i) const
    {
        checkRange(i);
        return lactive[i];
    }

    int n() const
    {
        return ln;
    }

    int activeActorCount() const
    {
        return lactiveActorCount;
    }

    // The observed actor set this one stands for (not owned).
    const ActorSet* pActorSet() const
    {
        return lpActorSet;
    }

private:
    void checkRange(int i) const
    {
        // One unsigned comparison also catches negative actors.
        if (static_cast<unsigned int>(i) >= static_cast<unsigned int>(ln))
        {
            throwRangeError(i);
        }
    }

    [[noreturn]] void throwRangeError(int i) const;

    const ActorSet* lpActorSet;
    int ln;
    std::unique_ptr<bool[]> lactive;
    int lactiveActorCount;
};

} // namespace korva

#endif
