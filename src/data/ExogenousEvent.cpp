#include "data/ExogenousEvent.h"

#include <functional>

namespace korva
{

ExogenousEvent::ExogenousEvent(const ActorSet* pActorSet, int actor, double time,
    EventType type) :
    lpActorSet(pActorSet),
    lactor(actor),
    ltime(time),
    ltype(type)
{
}

bool EventComparator::operator()(const ExogenousEvent* pFirst,
    const ExogenousEvent* pSecond) const
{
    if (pFirst->time() != pSecond->time())
    {
        return pFirst->time() < pSecond->time();
    }
    // std::less gives a total order of pointers to unrelated objects, which
    // the built-in comparison does not promise.
    return std::less<const ExogenousEvent*>()(pFirst, pSecond);
}

} // namespace korva
