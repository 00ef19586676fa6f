#ifndef KORVA_MODEL_TABLES_CACHE_H
#define KORVA_MODEL_TABLES_CACHE_H

#include <map>
#include <memory>

namespace korva
{

class Network;
class NetworkCache;
class TwoNetworkCache;

// The caches of one simulation or statistic calculation: one NetworkCache
// per network and one TwoNetworkCache per ordered pair of networks, found
// by the networks' addresses, created on the first request and kept until
// the Cache dies. The networks must outlive the Cache.
class Cache
{
public:
    Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    virtual ~Cache();

    // The network's cache; a new one is at once initialised for the current
    // ego. std::invalid_argument for a null network.
    NetworkCache* pNetworkCache(const Network* pNetwork);
    // The cache of the ordered pair; (a, b) and (b, a) have different ones.
    TwoNetworkCache* pTwoNetworkCache(const Network* pFirstNetwork,
        const Network* pSecondNetwork);

    // Makes ego the current ego of every cache: tie values refilled,
    // ego-centric tables rebound.
    void initialize(int ego);

    int ego() const
    {
        return lego;
    }

private:
    std::map<const Network*, std::unique_ptr<NetworkCache>> lnetworkCaches;
    std::map<const Network*, std::map<const Network*, std::unique_ptr<TwoNetworkCache>>>
        ltwoNetworkCaches;
    int lego;
};

} // namespace korva

#endif
