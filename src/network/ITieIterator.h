#ifndef KORVA_NETWORK_ITIEITERATOR_H
#define KORVA_NETWORK_ITIEITERATOR_H

namespace korva
{

// An iterator over an ascending sequence of actor indices.
class ITieIterator
{
public:
    virtual ~ITieIterator() = default;
    virtual void next() = 0;
    virtual int actor() const = 0;
    virtual bool valid() const = 0;
    virtual void reset() = 0;
    // The number of elements when the kind knows it, -1 otherwise.
    virtual int size() const = 0;
    // A heap copy at the same position; the caller owns it.
    virtual ITieIterator* clone() const = 0;
};

} // namespace korva

#endif
