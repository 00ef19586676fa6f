#ifndef KORVA_MODEL_TABLES_TOUCHEDVALUES_H
#define KORVA_MODEL_TABLES_TOUCHEDVALUES_H

#include <vector>

namespace korva
{

// Per-actor values that are reset by zeroing only the entries written since
// the last reset, so that moving to a new ego costs the ties around it, not
// the number of actors. Reallocates when the array no longer has the size it
// should have (the network was assigned one of another size).
inline void clearTouchedValues(std::vector<int>& values, std::vector<int>& touched, int size)
{
    if (static_cast<int>(values.size()) != size)
    {
        values.assign(size, 0);
    }
    else
    {
        for (int actor : touched)
        {
            values[actor] = 0;
        }
    }
    touched.clear();
}

} // namespace korva

#endif
