#ifndef KORVA_NETWORK_INCIDENTTIEITERATOR_H
#define KORVA_NETWORK_INCIDENTTIEITERATOR_H

#include <map>

#include "network/ITieIterator.h"
#include "network/InvalidIteratorException.h"

namespace korva
{

// Walks one row or column map of a network (actor index to tie value) in
// ascending actor order. Refers into the map; owns and copies nothing.
class IncidentTieIterator : public ITieIterator
{
public:
    // Bound to no map: never valid.
    IncidentTieIterator();
    explicit IncidentTieIterator(const std::map<int, int>& ties);
    // Starts (and resets) at the first actor not below lowerBound.
    IncidentTieIterator(const std::map<int, int>& ties, int lowerBound);
    IncidentTieIterator(const IncidentTieIterator& rhs) = default;
    IncidentTieIterator& operator=(const IncidentTieIterator& rhs) = default;
    ~IncidentTieIterator() override = default;

    // Unchecked: call only while valid().
    void next() override
    {
        ++lcurrent;
    }

    int actor() const override
    {
        if (lcurrent == lend)
        {
            throw InvalidIteratorException();
        }
        return lcurrent->first;
    }

    // Unchecked: call only while valid().
    int value() const
    {
        return lcurrent->second;
    }

    bool valid() const override
    {
        return lcurrent != lend;
    }

    void reset() override
    {
        lcurrent = lstart;
    }

    int size() const override;
    IncidentTieIterator* clone() const override;

private:
    std::map<int, int>::const_iterator lstart;
    std::map<int, int>::const_iterator lcurrent;
    std::map<int, int>::const_iterator lend;
};

} // namespace korva

#endif
