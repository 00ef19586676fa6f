#ifndef KORVA_ML_CHAIN_H
#define KORVA_ML_CHAIN_H

namespace korva
{

// The ordered ministeps of one period. Only the virtual destructor exists so
// far: owners such as the model's chain store delete chains through it.
class Chain
{
public:
    virtual ~Chain();
};

} // namespace korva

#endif
