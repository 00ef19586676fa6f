#ifndef KORVA_ML_OPTION_H
#define KORVA_ML_OPTION_H

namespace korva
{

// The choice a ministep stands for: the variable (its id, which is also its
// index among the simulated variables), the acting ego and the alter (the
// receiver of the toggled tie; 0 for behaviour). Chains key their lists of
// ministeps per option by operator<.
class Option
{
public:
    Option(int variable, int ego, int alter);

    int variable() const
    {
        return lvariable;
    }

    int ego() const
    {
        return lego;
    }

    int alter() const
    {
        return lalter;
    }

    // Lexicographic: variable, then ego, then alter.
    bool operator<(const Option& rOther) const
    {
        if (lvariable != rOther.lvariable)
        {
            return lvariable < rOther.lvariable;
        }
        if (lego != rOther.lego)
        {
            return lego < rOther.lego;
        }
        return lalter < rOther.lalter;
    }

    bool operator==(const Option& rOther) const
    {
        return lvariable == rOther.lvariable && lego == rOther.lego && lalter == rOther.lalter;
    }

    bool operator!=(const Option& rOther) const
    {
        return !(*this == rOther);
    }

private:
    int lvariable;
    int lego;
    int lalter;
};

} // namespace korva

#endif
