#ifndef KORVA_MODEL_TABLES_DIRECTION_H
#define KORVA_MODEL_TABLES_DIRECTION_H

namespace korva
{

// The direction of one step of a two-step path. The fixed underlying type
// makes every int a valid value, so the walks can treat unknown values
// without undefined behaviour.
enum Direction : int
{
    // Along the actor's out-ties.
    OUT_TIES = 0,
    // Along the actor's in-ties.
    IN_TIES = 1,
    // Along ties present in both directions (one-mode networks).
    RECIPROCATED_TIES = 2,
    // Along ties in either direction, each neighbour once (one-mode networks).
    EITHER_TIES = 3
};

} // namespace korva

#endif
