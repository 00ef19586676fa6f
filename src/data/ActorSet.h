#ifndef KORVA_DATA_ACTORSET_H
#define KORVA_DATA_ACTORSET_H

#include <string>

#include "utils/NamedObject.h"

namespace korva
{

// A named set of actors of one group, numbered 0 .. n - 1. Whatever refers to
// an actor set keeps a read-only pointer and never owns it.
class ActorSet : public NamedObject
{
public:
    ActorSet(std::string name, int n);
    virtual ~ActorSet();

    int n() const
    {
        return ln;
    }

private:
    int ln;
};

} // namespace korva

#endif
