/*
 * Turns an effect's short name, together with whether a second interaction name is given, into the
 * object that computes it. One table drives both functions: the factory looks for a row matching
 * name and form, while the name test compares the name alone. A name can therefore pass the test
 * and still make the factory throw, as "infectCovar" does without a second interaction name.
 */
#include "effects/rate/DiffusionRateEffectKinds.h"

#include <stdexcept>

#include "effects/rate/Distance2ExposureEffect.h"
#include "effects/rate/ExposureEffect.h"
#include "effects/rate/InfectEffect.h"
#include "effects/rate/SusceptibilityEffect.h"
#include "model/EffectInfo.h"

namespace korva
{

namespace
{

enum DiffusionKind
{
    INFECT,
    EXPOSURE,
    SUSCEPTIBILITY,
    DISTANCE2_EXPOSURE
};

struct DiffusionName
{
    const char* name;
    bool withCovariate;
    DiffusionKind kind;
};

// Several names share a kind because the effect classes compare the short name again when they
// compute a value. A new row therefore also needs its name considered in the class it leads to.
const DiffusionName DIFFUSION_NAMES[] = {
    {"infectCovar", true, INFECT},
    {"susceptCovar", true, SUSCEPTIBILITY},
    {"susceptAvCovar", true, SUSCEPTIBILITY},
    {"avExposure", false, EXPOSURE},
    {"totExposure", false, EXPOSURE},
    {"infectIn", false, INFECT},
    {"infectDeg", false, INFECT},
    {"infectOut", false, INFECT},
    {"susceptAvIn", false, SUSCEPTIBILITY},
    {"anyInExposureDist2", false, DISTANCE2_EXPOSURE},
    {"totInExposureDist2", false, DISTANCE2_EXPOSURE},
    {"avTinExposureDist2", false, DISTANCE2_EXPOSURE},
    {"totAInExposureDist2", false, DISTANCE2_EXPOSURE},
};

} // namespace

DiffusionRateEffect* createDiffusionRateEffect(const EffectInfo* pEffectInfo)
{
    const std::string name = pEffectInfo->effectName();
    const bool withCovariate = !pEffectInfo->interactionName2().empty();
    for (const DiffusionName& rEntry : DIFFUSION_NAMES)
    {
        // Both parts have to match: "avExposure" with a second interaction name is skipped here,
        // finds no other row and ends in the throw below.
        if (name != rEntry.name || withCovariate != rEntry.withCovariate)
        {
            continue;
        }
        switch (rEntry.kind)
        {
        case INFECT:
            return new InfectEffect(pEffectInfo);
        case EXPOSURE:
            return new ExposureEffect(pEffectInfo);
        case SUSCEPTIBILITY:
            return new SusceptibilityEffect(pEffectInfo);
        case DISTANCE2_EXPOSURE:
            return new Distance2ExposureEffect(pEffectInfo);
        }
    }
    throw std::domain_error("Unexpected rate effect " + name);
}

bool diffusionRateEffectName(const std::string& name)
{
    for (const DiffusionName& rEntry : DIFFUSION_NAMES)
    {
        if (name == rEntry.name)
        {
            return true;
        }
    }
    return false;
}

} // namespace korva
