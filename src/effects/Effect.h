#ifndef KORVA_EFFECTS_EFFECT_H
#define KORVA_EFFECTS_EFFECT_H

namespace korva
{

class EffectInfo;
class Data;
class State;
class Cache;

// The root of every term of an objective or rate function. An effect is made
// unbound from its description and is bound to the data, state and cache of
// a period by initialize; it owns none of these.
class Effect
{
public:
    explicit Effect(const EffectInfo* pEffectInfo);
    virtual ~Effect();

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Records the period and the cache; the kinds bind the rest.
    virtual void initialize(const Data* pData, State* pState, int period, Cache* pCache);

    const EffectInfo* pEffectInfo() const
    {
        return lpEffectInfo;
    }

    // The weight by which the variables multiply every contribution.
    double parameter() const
    {
        return lparameter;
    }

    void parameter(double parameter)
    {
        lparameter = parameter;
    }

    int period() const
    {
        return lperiod;
    }

    Cache* pCache() const
    {
        return lpCache;
    }

private:
    const EffectInfo* lpEffectInfo;
    double lparameter;
    int lperiod;
    Cache* lpCache;
};

} // namespace korva

#endif
