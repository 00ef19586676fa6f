// Networks for the network-dependent behaviour effects: a random one-mode
// network put into a behaviour setup's state under "net", with its
// adjacency matrix for the brute force of the tests.
#ifndef LINDVAR_TESTS_EFFECTS_NETWORKBEHAVIOREFFECTTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_NETWORKBEHAVIOREFFECTTESTSUPPORT_H

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effects/BehaviorEffectTestSupport.h"
#include "network/OneModeNetwork.h"

namespace behaviortest
{

using Adjacency = std::vector<std::vector<int>>;
using X = std::vector<double>;
using Delta = std::vector<int>;

// The neighbourhoods of an adjacency matrix, read directly.
struct Neighborhoods
{
    Adjacency a;

    int n() const
    {
        return static_cast<int>(a.size());
    }

    std::vector<int> outs(int i) const
    {
        std::vector<int> result;
        for (int j = 0; j < n(); j++)
            if (a[i][j])
                result.push_back(j);
        return result;
    }

    std::vector<int> ins(int j) const
    {
        std::vector<int> result;
        for (int h = 0; h < n(); h++)
            if (a[h][j])
                result.push_back(h);
        return result;
    }

    std::vector<int> mutual(int i) const
    {
        std::vector<int> result;
        for (int j = 0; j < n(); j++)
            if (a[i][j] && a[j][i])
                result.push_back(j);
        return result;
    }

    int outdeg(int i) const
    {
        return static_cast<int>(outs(i).size());
    }

    int indeg(int j) const
    {
        return static_cast<int>(ins(j).size());
    }
};

inline Adjacency randomAdjacency(int n, double density, unsigned seed)
{
    std::mt19937 rng(seed);
    std::bernoulli_distribution tie(density);
    Adjacency a(n, std::vector<int>(n, 0));
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            a[i][j] = i != j && tie(rng);
    return a;
}

inline std::unique_ptr<korva::OneModeNetwork> oneModeNetwork(const Adjacency& a)
{
    const int n = static_cast<int>(a.size());
    std::unique_ptr<korva::OneModeNetwork> pNetwork(new korva::OneModeNetwork(n, false));
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (a[i][j])
                pNetwork->setTieValue(i, j, 1);
    return pNetwork;
}

// A new effect of the short name on the network "net", bound to the state.
inline std::unique_ptr<korva::BehaviorEffect> networkEffect(BehaviorSetup& setup,
    const std::string& name, double parameter = 0, int period = 0)
{
    std::unique_ptr<korva::BehaviorEffect> pEffect =
        createBehaviorEffect(setup.pData(), setup.info(name, parameter, "net"));
    setup.bind(*pEffect, period);
    return pEffect;
}

using EgoValue = std::function<double(const X& x, int i, const Context& c)>;

// The contribution as the change of the ego's statistic, no neighbour left
// out: for the classes whose statistic leaves out neighbours with missing
// values while their contribution counts them all.
inline std::function<double(const std::vector<int>&, int, int, const Context&)> changeOf(
    EgoValue egoValue)
{
    return [egoValue](const std::vector<int>& values, int ego, int d, const Context& c) {
        X x(values.size());
        for (std::size_t i = 0; i < values.size(); i++)
            x[i] = values[i] - c.mean;
        const Context all{c.n, c.mean, {}};
        const double before = egoValue(x, ego, all);
        x[ego] += d;
        return egoValue(x, ego, all) - before;
    };
}

} // namespace behaviortest

#endif
