#ifndef KORVA_ENGINE_PERMITTEDCHANGEFILTER_H
#define KORVA_ENGINE_PERMITTEDCHANGEFILTER_H

namespace korva
{

class NetworkChange;
class NetworkVariable;

// Enforces a constraint on the changes of one network variable, its owner:
// it forbids alters before the owner's ego chooses, and it judges recorded
// ministeps. It reads the current networks and changes nothing but the flags
// it is given. The owner deletes it.
class PermittedChangeFilter
{
public:
    explicit PermittedChangeFilter(NetworkVariable* pOwnerVariable);
    virtual ~PermittedChangeFilter();

    PermittedChangeFilter(const PermittedChangeFilter&) = delete;
    PermittedChangeFilter& operator=(const PermittedChangeFilter&) = delete;

    // Sets permitted[j] to false for every alter j whose toggle would break
    // the constraint; never sets a flag to true and never touches the
    // no-change choice. permitted has one entry per choice of the owner.
    virtual void filterPermittedChanges(int ego, bool* permitted) = 0;
    // Whether the change respects the constraint in the current networks.
    virtual bool validMiniStep(const NetworkChange* pChange) = 0;

    NetworkVariable* pOwnerVariable() const
    {
        return lpOwnerVariable;
    }

private:
    NetworkVariable* lpOwnerVariable;
};

} // namespace korva

#endif
