#ifndef KORVA_MODEL_FUNCTION_H
#define KORVA_MODEL_FUNCTION_H

#include <vector>

namespace korva
{

class Effect;

// One objective function of a variable: the effects whose weighted
// contributions make it up, in the order they were added, owned here.
class Function
{
public:
    Function();
    virtual ~Function();

    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

    // Takes ownership. Null is kept in its place: the factory gives null for
    // names that exist only for continuous variables, and the positions of
    // the effects must follow the model's effect list.
    void addEffect(Effect* pEffect);

    const std::vector<Effect*>& rEffects() const
    {
        return leffects;
    }

private:
    std::vector<Effect*> leffects;
};

} // namespace korva

#endif
