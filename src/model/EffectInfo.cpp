/*
 * Fills in the description of a model term in one of two forms: an effect with its own names,
 * internal parameter and rate type, or an interaction that points to other descriptions. Strings
 * are taken by value and moved into the fields.
 */
#include "model/EffectInfo.h"

#include <utility>

namespace korva
{

// The three component pointers stay null, which sets this form apart from an interaction.
EffectInfo::EffectInfo(std::string variableName, std::string effectName, std::string effectType,
    double parameter, double internalEffectParameter, std::string interactionName1,
    std::string interactionName2, std::string rateType) :
    lvariableName(std::move(variableName)),
    leffectName(std::move(effectName)),
    leffectType(std::move(effectType)),
    lparameter(parameter),
    linternalEffectParameter(internalEffectParameter),
    linteractionName1(std::move(interactionName1)),
    linteractionName2(std::move(interactionName2)),
    lrateType(std::move(rateType)),
    lpEffectInfo1(nullptr),
    lpEffectInfo2(nullptr),
    lpEffectInfo3(nullptr)
{
}

// Only the addresses are kept, so the components must live as long as they are reached through
// this object. The fields special to the other form are 0 or empty.
EffectInfo::EffectInfo(std::string variableName, std::string effectName, std::string effectType,
    double parameter, const EffectInfo* pEffectInfo1, const EffectInfo* pEffectInfo2,
    const EffectInfo* pEffectInfo3) :
    lvariableName(std::move(variableName)),
    leffectName(std::move(effectName)),
    leffectType(std::move(effectType)),
    lparameter(parameter),
    linternalEffectParameter(0.0),
    linteractionName1(),
    linteractionName2(),
    lrateType(),
    lpEffectInfo1(pEffectInfo1),
    lpEffectInfo2(pEffectInfo2),
    lpEffectInfo3(pEffectInfo3)
{
}

} // namespace korva
