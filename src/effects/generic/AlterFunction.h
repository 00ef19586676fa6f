#ifndef KORVA_EFFECTS_GENERIC_ALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_ALTERFUNCTION_H

namespace korva
{

class Cache;
class Data;
class State;

// One number per alter for the ego last given to preprocessEgo: the building
// block of generic network effects. Functions form trees, each node owning
// its parts. Calling order: initialize; then per ego the cache is initialised
// for the ego, preprocessEgo(ego) is called, and value(alter) any number of
// times, reading the cache's per-ego tables.
class AlterFunction
{
public:
    AlterFunction();
    virtual ~AlterFunction();

    AlterFunction(const AlterFunction&) = delete;
    AlterFunction& operator=(const AlterFunction&) = delete;

    virtual void initialize(const Data* pData, State* pState, int period, Cache* pCache);
    // For effects that compare two states; does nothing unless overridden.
    virtual void initialize(const Data* pData, State* pState, State* pOtherState, int period,
        Cache* pCache);
    virtual void preprocessEgo(int ego);
    virtual double value(int alter) const = 0;
    // Whether value(alter) is weights[counts[alter]] for the current ego
    // wherever the count is below size (value gives the others): a whole
    // ministep's values then come from the two arrays without a call per
    // alter. They stay valid until the next ego. False unless overridden.
    virtual bool countWeights(const int*& rpCounts, const double*& rpWeights, int& rSize) const;

protected:
    int ego() const
    {
        return lego;
    }

private:
    int lego;
};

} // namespace korva

#endif
