/*
 * Hands out caches by network address, making each on demand, and keeps them all on one shared
 * current ego. Callers set the ego through initialize(), which passes it to every cache already
 * made; caches requested later take it from lego. The returned pointers remain owned here and stay
 * valid while other caches are added.
 */
#include "model/tables/Cache.h"

#include <utility>

#include "model/tables/NetworkCache.h"
#include "model/tables/TwoNetworkCache.h"

namespace korva
{

Cache::Cache() :
    lnetworkCaches(),
    ltwoNetworkCaches(),
    lego(-1)
{
}

// Defined here because deleting the held caches needs their complete types, which the header only
// declares.
Cache::~Cache() = default;

NetworkCache* Cache::pNetworkCache(const Network* pNetwork)
{
    auto iter = lnetworkCaches.find(pNetwork);
    if (iter == lnetworkCaches.end())
    {
        // Filed only once made and initialised, so a failure leaves no entry.
        std::unique_ptr<NetworkCache> pCache(new NetworkCache(pNetwork));
        pCache->initialize(lego);
        iter = lnetworkCaches.emplace(pNetwork, std::move(pCache)).first;
    }
    return iter->second.get();
}

TwoNetworkCache* Cache::pTwoNetworkCache(const Network* pFirstNetwork,
    const Network* pSecondNetwork)
{
    auto firstIter = ltwoNetworkCaches.find(pFirstNetwork);
    if (firstIter != ltwoNetworkCaches.end())
    {
        auto iter = firstIter->second.find(pSecondNetwork);
        if (iter != firstIter->second.end())
        {
            return iter->second.get();
        }
    }
    // Reached when either the first network or the second one under it is unknown. As above,
    // filing comes last, so an exception leaves no half-made cache behind.
    std::unique_ptr<TwoNetworkCache> pCache(new TwoNetworkCache(pFirstNetwork, pSecondNetwork));
    pCache->initialize(lego);
    TwoNetworkCache* pResult = pCache.get();
    // The index operator makes the inner map on the first pair with this first network. The move
    // empties pCache, hence the plain pointer taken beforehand.
    ltwoNetworkCaches[pFirstNetwork].emplace(pSecondNetwork, std::move(pCache));
    return pResult;
}

void Cache::initialize(int ego)
{
    lego = ego;
    for (auto& entry : lnetworkCaches)
    {
        entry.second->initialize(ego);
    }
    for (auto& firstEntry : ltwoNetworkCaches)
    {
        for (auto& secondEntry : firstEntry.second)
        {
            secondEntry.second->initialize(ego);
        }
    }
}

} // namespace korva
