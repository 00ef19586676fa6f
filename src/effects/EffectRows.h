#ifndef KORVA_EFFECTS_EFFECTROWS_H
#define KORVA_EFFECTS_EFFECTROWS_H

#include <cstddef>
#include <string_view>
#include <vector>

#include "effects/EffectFactory.h"

namespace korva
{

class Effect;
class EffectInfo;

// The factory's registry is filled from one list of rows per family of
// effects, each kept next to its family; a row names an effect and its
// creator.
struct CreatorRow
{
    std::string_view name;
    EffectFactory::Creator creator;
};

// A family's rows: a view of a static array.
struct CreatorRows
{
    const CreatorRow* lpRows;
    std::size_t lcount;

    const CreatorRow* begin() const
    {
        return lpRows;
    }

    const CreatorRow* end() const
    {
        return lpRows + lcount;
    }
};

template<std::size_t N>
CreatorRows rowsOf(const CreatorRow (&rows)[N])
{
    return CreatorRows{rows, N};
}

// Appends a row of the creator for every entry of a table of named entries,
// for families whose creator finds its entry by the effect's name.
template<class Entry, std::size_t N>
void appendRows(std::vector<CreatorRow>& rows, const Entry (&entries)[N],
    EffectFactory::Creator creator)
{
    for (const Entry& entry : entries)
    {
        rows.push_back({entry.name, creator});
    }
}

// The creator of a class that takes only the description.
template<class EffectClass>
Effect* make(const EffectInfo* pEffectInfo, bool)
{
    return new EffectClass(pEffectInfo);
}

// The creator of a class that takes fixed arguments after the description,
// such as the flags that tell the variants of one class apart.
template<class EffectClass, auto... Arguments>
Effect* makeWith(const EffectInfo* pEffectInfo, bool)
{
    return new EffectClass(pEffectInfo, Arguments...);
}

// The rows of each family, defined in the family's own file.
CreatorRows degreeEffectRows();
CreatorRows degreeShapeEffectRows();
CreatorRows balanceEffectRows();
CreatorRows cycleEffectRows();
CreatorRows dyadicCovariateEffectRows();
CreatorRows twoNetworkEffectRows();
CreatorRows behaviorShapeEffectRows();
CreatorRows genericEffectRows();
CreatorRows networkBehaviorEffectRows();
CreatorRows covariateEffectRows();
CreatorRows continuousEffectRows();
CreatorRows twoNetworkBehaviorEffectRows();
CreatorRows covariateGenericEffectRows();
CreatorRows settingEffectRows();
CreatorRows covariateBehaviorEffectRows();
CreatorRows mixedGenericEffectRows();

// The continuous classes of names that other variables use for effects of
// their own kind; the factory looks at these first for a continuous
// variable, and they are not part of the registry.
CreatorRows continuousVariantRows();

} // namespace korva

#endif
