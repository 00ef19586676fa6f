// The factory's rows of the degree threshold, inverse degree, assortativity and isolate effects.
#include "effects/EffectRows.h"

#include "effects/network/AntiIsolateEffect.h"
#include "effects/network/InInDegreeAssortativityEffect.h"
#include "effects/network/InIsolateDegreeEffect.h"
#include "effects/network/InOutDegreeAssortativityEffect.h"
#include "effects/network/InverseOutdegreeEffect.h"
#include "effects/network/InverseSquaredOutdegreeEffect.h"
#include "effects/network/IsolateNetEffect.h"
#include "effects/network/IsolatePopEffect.h"
#include "effects/network/OutInDegreeAssortativityEffect.h"
#include "effects/network/OutOutDegreeAssortativityEffect.h"
#include "effects/network/TruncatedOutdegreeEffect.h"

namespace korva
{

namespace
{

// The forms of the truncated out-degree class: (right, outIso, threshold).
template<bool Right, bool OutIso, bool Threshold>
Effect* makeTruncated(const EffectInfo* pEffectInfo, bool)
{
    // The template arguments become constructor arguments, so each combination is a function of
    // its own that a row can point to without a lambda. The order is that of the constructor, and
    // swapped values would still compile.
    return new TruncatedOutdegreeEffect(pEffectInfo, Right, OutIso, Threshold);
}

// The forms of the anti-isolate class: (no-out-ties condition, minimum in-degree).
template<bool NoOutTies, int MinimumInDegree>
Effect* makeAntiIsolate(const EffectInfo* pEffectInfo, bool)
{
    // The minimum is fixed at compile time by the row and is not read from the internal parameter
    // here.
    return new AntiIsolateEffect(pEffectInfo, NoOutTies, MinimumInDegree);
}

// Several names share one creator: outTrunc with outTrunc2, the three outMore rows, the two
// outThreshold rows, and antiInIso2 with in2Plus. Objects made under such names can differ only
// through the EffectInfo they are given, so a change to one instantiation reaches all its names.
// antiIso and antiInIso have the same minimum of 1 and differ in the condition on out-ties alone.
const CreatorRow DEGREE_SHAPE_ROWS[] = {
    {"outTrunc", &makeTruncated<true, false, false>},
    {"outTrunc2", &makeTruncated<true, false, false>},
    {"outMore", &makeTruncated<false, false, false>},
    {"outMore2", &makeTruncated<false, false, false>},
    {"outMore3", &makeTruncated<false, false, false>},
    {"outIso", &makeTruncated<true, true, false>},
    {"outThreshold", &makeTruncated<false, false, true>},
    {"outThreshold2", &makeTruncated<false, false, true>},
    {"outInv", &make<InverseOutdegreeEffect>},
    {"outSqInv", &make<InverseSquaredOutdegreeEffect>},
    {"outOutAss", &make<OutOutDegreeAssortativityEffect>},
    {"outInAss", &make<OutInDegreeAssortativityEffect>},
    {"inOutAss", &make<InOutDegreeAssortativityEffect>},
    {"inInAss", &make<InInDegreeAssortativityEffect>},
    {"isolateNet", &make<IsolateNetEffect>},
    {"isolatePop",
        [](const EffectInfo* p, bool) -> Effect* { return new IsolatePopEffect(p, true); }},
    {"inIsDegree", &make<InIsolateDegreeEffect>},
    {"antiIso", &makeAntiIsolate<true, 1>},
    {"antiInIso", &makeAntiIsolate<false, 1>},
    {"antiInIso2", &makeAntiIsolate<false, 2>},
    {"in2Plus", &makeAntiIsolate<false, 2>},
    {"in3Plus", &makeAntiIsolate<false, 3>},
};

} // namespace

CreatorRows degreeShapeEffectRows()
{
    // The result may refer to the rows themselves, which live as long as the program.
    return rowsOf(DEGREE_SHAPE_ROWS);
}

} // namespace korva
