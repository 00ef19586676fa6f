#ifndef KORVA_MODEL_TABLES_EGOCENTRICTABLE_H
#define KORVA_MODEL_TABLES_EGOCENTRICTABLE_H

namespace korva
{

// Binds a lazily computed table to one ego. The table is computed at most
// once per binding, on the first read, and then served from memory whatever
// happens to the networks until the ego is bound again. Base is the table
// kind (one network or a pair); a template rather than a further base class
// keeps get() a single virtual call.
template<class Base>
class EgocentricTable : public Base
{
public:
    int get(int actor) override
    {
        ensureCalculated();
        return this->entry(actor);
    }

    // Every entry at once, indexed by actor, calculated first when needed:
    // for reading a whole ministep's alters without a call per alter. Valid
    // until the table is bound again.
    const int* values()
    {
        ensureCalculated();
        return this->entries();
    }

    // Binds the table to the ego and marks it not calculated.
    void initialize(int ego)
    {
        lego = ego;
        lcalculated = false;
    }

    int ego() const
    {
        return lego;
    }

protected:
    template<class Owner>
    explicit EgocentricTable(Owner* pOwner) :
        Base(pOwner),
        lego(-1),
        lcalculated(false)
    {
    }

private:
    void ensureCalculated()
    {
        if (!lcalculated)
        {
            this->calculate();
            lcalculated = true;
        }
    }

    int lego;
    bool lcalculated;
};

} // namespace korva

#endif
