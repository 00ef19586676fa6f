#ifndef KORVA_EFFECTS_NETWORKEFFECTCHECKS_H
#define KORVA_EFFECTS_NETWORKEFFECTCHECKS_H

namespace korva
{

class EffectInfo;
class NetworkCache;

// Effects that read the one-mode tables or the ego's in-ties call this after
// binding: the cache of any other network lacks them, and every contribution
// would read through a null table. std::logic_error "Effect '" + short name +
// "' expects a one-mode network" otherwise.
void requireOneModeNetwork(const NetworkCache* pNetworkCache, const EffectInfo* pEffectInfo);

} // namespace korva

#endif
