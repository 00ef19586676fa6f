#ifndef KORVA_NETWORK_GENERALTIEITERATOR_H
#define KORVA_NETWORK_GENERALTIEITERATOR_H

#include <map>
#include <vector>

#include "network/Filter_Operation.h"
#include "network/ITieIterator.h"
#include "network/Set_Operation.h"

namespace korva
{

// An iterator over a list of actors computed once at construction (a set
// operation of two sources, a filter of one, a single actor, a vector range
// or the keys of a map range) and owned by the iterator, so that later
// changes of the sources' networks do not affect it.
class GeneralTieIterator : public ITieIterator
{
public:
    // Empty, with size -1: never valid.
    GeneralTieIterator();

    // UNION, INTERSECTION or SET_MINUS (first minus second) of two ascending
    // sources, walked from where they stand; both are reset afterwards.
    // Throws std::invalid_argument for any other operation.
    GeneralTieIterator(ITieIterator& first, ITieIterator& second, Set_Operation operation);

    // The actors a of source with flags[a] true (KEEP) or false (FILTER), in
    // the source's order; the source is reset afterwards. flags must cover
    // every actor the source yields. Throws std::invalid_argument for any
    // other operation.
    GeneralTieIterator(ITieIterator& source, const bool* flags, Filter_Operation operation);

    explicit GeneralTieIterator(int actor);

    // The ints of the range, in their order (not sorted).
    GeneralTieIterator(std::vector<int>::const_iterator begin,
                       std::vector<int>::const_iterator end);

    // The keys of the map range, ascending.
    GeneralTieIterator(std::map<int, double>::const_iterator begin,
                       std::map<int, double>::const_iterator end);

    GeneralTieIterator(const GeneralTieIterator& other) = default;
    ~GeneralTieIterator() override = default;

    void next() override { ++lindex; }
    // -1 once the list is exhausted, rather than an exception.
    int actor() const override { return valid() ? lactors[lindex] : -1; }
    bool valid() const override { return lindex < lsize; }
    void reset() override { lindex = 0; }
    int size() const override { return lsize; }
    GeneralTieIterator* clone() const override;

protected:
    int lindex;
    std::vector<int> lactors;
    int lsize;

private:
    void init(ITieIterator& first, ITieIterator& second, Set_Operation operation);
    // One ordered walk over both: appends the actors of first only, of both
    // and of second only as asked.
    void merge(ITieIterator& first, ITieIterator& second, bool keepFirstOnly, bool keepBoth,
               bool keepSecondOnly);
    void calcFilter(ITieIterator& source, const bool* flags, bool wanted);
};

} // namespace korva

#endif
