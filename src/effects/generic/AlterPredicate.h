#ifndef KORVA_EFFECTS_GENERIC_ALTERPREDICATE_H
#define KORVA_EFFECTS_GENERIC_ALTERPREDICATE_H

namespace korva
{

class Cache;
class Data;
class State;

// A yes-or-no question per alter for the ego last given to preprocessEgo;
// it selects the part of a conditional function. Same calling order as an
// alter function.
class AlterPredicate
{
public:
    AlterPredicate();
    virtual ~AlterPredicate();

    AlterPredicate(const AlterPredicate&) = delete;
    AlterPredicate& operator=(const AlterPredicate&) = delete;

    // Stores the period.
    virtual void initialize(const Data* pData, State* pState, int period, Cache* pCache);
    virtual void preprocessEgo(int ego);
    virtual bool value(int alter) = 0;

protected:
    int ego() const
    {
        return lego;
    }

    int period() const
    {
        return lperiod;
    }

private:
    int lego;
    int lperiod;
};

} // namespace korva

#endif
