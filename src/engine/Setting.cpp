/*
 * Holds what all settings share: the ego of the current preparation, its order around the subclass
 * hooks, and the common checks and errors.
 */
#include "engine/Setting.h"

#include <stdexcept>

#include "network/ITieIterator.h"

namespace korva
{

Setting::Setting() : lego(-1)
{
}

Setting::~Setting() = default;

void Setting::initDyadicSetting(const std::map<int, double>&, int)
{
}

bool Setting::validate(const Network*) const
{
    return getPermittedSize() > 1;
}

void Setting::initSetting(int ego)
{
    lego = ego;
    // The ego is stored first so that the subclass hook can already read it through ego().
    initSetting();
}

void Setting::terminateSetting(int)
{
    // The hook still sees the ego it is finishing with; only afterwards does -1 mark the setting
    // as unprepared.
    terminateSetting();
    lego = -1;
}

void Setting::throwNotTerminated()
{
    throw std::runtime_error("setting has not been terminated");
}

void Setting::throwNotInitialized()
{
    throw std::runtime_error("setting has not been initialized");
}

ITieIterator* Setting::copyOfSteps(const ITieIterator* pSteps)
{
    if (!pSteps)
    {
        throwNotInitialized();
    }
    return pSteps->clone();
}

int Setting::sizeOfSteps(const ITieIterator* pSteps)
{
    return pSteps ? pSteps->size() : 0;
}

void Setting::checkNetwork(const Network* pNetwork)
{
    if (!pNetwork)
    {
        throw std::invalid_argument("setting: no network");
    }
}

} // namespace korva
