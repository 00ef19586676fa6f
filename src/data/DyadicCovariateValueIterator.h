#ifndef KORVA_DATA_DYADICCOVARIATEVALUEITERATOR_H
#define KORVA_DATA_DYADICCOVARIATEVALUEITERATOR_H

#include <map>
#include <set>

#include "network/InvalidIteratorException.h"

namespace korva
{

// Walks the stored (non-zero) values of one row or column of a dyadic
// covariate in ascending partner order, passing over the partners in a set of
// missing ones. Refers into the covariate's containers: valid only while the
// covariate lives and is not changed.
class DyadicCovariateValueIterator
{
public:
    DyadicCovariateValueIterator(const std::map<int, double>& values,
        const std::set<int>& missings);

    bool valid() const
    {
        return lcurrent != lend;
    }

    int actor() const
    {
        if (lcurrent == lend)
        {
            throw InvalidIteratorException();
        }
        return lcurrent->first;
    }

    double value() const
    {
        if (lcurrent == lend)
        {
            throw InvalidIteratorException();
        }
        return lcurrent->second;
    }

    void next()
    {
        if (lcurrent == lend)
        {
            throw InvalidIteratorException();
        }
        ++lcurrent;
        skipMissings();
    }

    // Merges the two ascending sequences until the current partner is not
    // missing; each step moves at least one of them on.
    void skipMissings()
    {
        while (lmissingCurrent != lmissingEnd && lcurrent != lend)
        {
            int a = lcurrent->first;
            int b = *lmissingCurrent;
            if (a < b)
            {
                return;
            }
            if (a == b)
            {
                ++lcurrent;
            }
            ++lmissingCurrent;
        }
    }

private:
    std::map<int, double>::const_iterator lcurrent;
    std::map<int, double>::const_iterator lend;
    std::set<int>::const_iterator lmissingCurrent;
    std::set<int>::const_iterator lmissingEnd;
};

} // namespace korva

#endif
