#ifndef KORVA_DATA_EXOGENOUSEVENT_H
#define KORVA_DATA_EXOGENOUSEVENT_H

namespace korva
{

class ActorSet;

// The kind of a composition change.
enum EventType
{
    JOINING = 0, // the actor becomes active at the time of the event
    LEAVING = 1 // the actor becomes inactive at the time of the event
};

// One composition change: an actor of an actor set joins or leaves the group
// at a time within a period (a period runs from 0 to 1).
class ExogenousEvent
{
public:
    ExogenousEvent(const ActorSet* pActorSet, int actor, double time, EventType type);

    const ActorSet* pActorSet() const
    {
        return lpActorSet;
    }

    int actor() const
    {
        return lactor;
    }

    double time() const
    {
        return ltime;
    }

    EventType type() const
    {
        return ltype;
    }

private:
    const ActorSet* lpActorSet;
    int lactor;
    double ltime;
    EventType ltype;
};

// Orders events by time and events of equal time by their addresses, so that
// distinct events at the same time are all kept in a set and an event equals
// only itself. The times must not be NaN.
struct EventComparator
{
    bool operator()(const ExogenousEvent* pFirst, const ExogenousEvent* pSecond) const;
};

} // namespace korva

#endif
