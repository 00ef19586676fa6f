#ifndef KORVA_MODEL_EFFECTINFO_H
#define KORVA_MODEL_EFFECTINFO_H

#include <string>

namespace korva
{

// The description of one term of the model. Effects, scores
// and results are keyed by the address of a description, so descriptions
// are never copied; only the parameter changes after construction.
class EffectInfo
{
public:
    EffectInfo(std::string variableName, std::string effectName, std::string effectType,
        double parameter, double internalEffectParameter, std::string interactionName1,
        std::string interactionName2, std::string rateType);
    // A user-defined interaction of two or three other descriptions of the
    // same model (pEffectInfo3 may be null); the components are not owned.
    EffectInfo(std::string variableName, std::string effectName, std::string effectType,
        double parameter, const EffectInfo* pEffectInfo1, const EffectInfo* pEffectInfo2,
        const EffectInfo* pEffectInfo3);

    EffectInfo(const EffectInfo&) = delete;
    EffectInfo& operator=(const EffectInfo&) = delete;

    std::string variableName() const
    {
        return lvariableName;
    }

    std::string effectName() const
    {
        return leffectName;
    }

    std::string effectType() const
    {
        return leffectType;
    }

    std::string interactionName1() const
    {
        return linteractionName1;
    }

    std::string interactionName2() const
    {
        return linteractionName2;
    }

    std::string rateType() const
    {
        return lrateType;
    }

    double parameter() const
    {
        return lparameter;
    }

    void parameter(double value)
    {
        lparameter = value;
    }

    double internalEffectParameter() const
    {
        return linternalEffectParameter;
    }

    const EffectInfo* pEffectInfo1() const
    {
        return lpEffectInfo1;
    }

    const EffectInfo* pEffectInfo2() const
    {
        return lpEffectInfo2;
    }

    const EffectInfo* pEffectInfo3() const
    {
        return lpEffectInfo3;
    }

private:
    std::string lvariableName;
    std::string leffectName;
    std::string leffectType;
    double lparameter;
    double linternalEffectParameter;
    std::string linteractionName1;
    std::string linteractionName2;
    std::string lrateType;
    const EffectInfo* lpEffectInfo1;
    const EffectInfo* lpEffectInfo2;
    const EffectInfo* lpEffectInfo3;
};

} // namespace korva

#endif
