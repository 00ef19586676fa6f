#ifndef KORVA_NETWORK_ADVUNIONTIEITERATOR_H
#define KORVA_NETWORK_ADVUNIONTIEITERATOR_H

#include <vector>

#include "network/GeneralTieIterator.h"

namespace korva
{

// The union of two ascending sources that also tells, for each element,
// whether both sources hold it and, if not, which labelled source lacks it.
class AdvUnionTieIterator : public GeneralTieIterator
{
public:
    // firstId and secondId are the caller's labels of the two sources.
    AdvUnionTieIterator(int firstId, int secondId, ITieIterator& first, ITieIterator& second);
    AdvUnionTieIterator(const AdvUnionTieIterator& other) = default;
    ~AdvUnionTieIterator() override;

    AdvUnionTieIterator* clone() const override;

    // Both read the current element; an exhausted iterator answers false
    // and -1 instead of reading past the list.
    bool isCommon() const { return valid() && lcommon[lindex]; }
    // secondId for an element of the first source alone, firstId for one of
    // the second alone and for a common element.
    int getInactiveIterID() const { return valid() ? linactiveIds[lindex] : -1; }

private:
    void calcAdvUnion(ITieIterator& first, ITieIterator& second);
    void append(int actor, bool common, int inactiveId);
    void finalize(ITieIterator& first, ITieIterator& second);

    int lfirstId;
    int lsecondId;
    std::vector<bool> lcommon;
    std::vector<int> linactiveIds;
};

} // namespace korva

#endif
