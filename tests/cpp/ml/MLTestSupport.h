// A small group for the maximum-likelihood simulation tests, and the
// closed forms they check against.
#ifndef LINDVAR_TESTS_ML_MLTESTSUPPORT_H
#define LINDVAR_TESTS_ML_MLTESTSUPPORT_H

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "engine/BehaviorVariable.h"
#include "engine/NetworkVariable.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MLSimulation.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "network/Network.h"

namespace mltest
{

typedef std::set<std::pair<int, int>> TieSet;

// One group of n actors observed twice, with the one-mode network "net"
// and, on request, the behaviour "beh" (range fixed by the observed
// values). Data, effects and options are set before build().
struct MLGroup
{
    korva::Data data;
    korva::Model model;
    korva::ActorSet* pActors;
    korva::OneModeNetworkLongitudinalData* pNet;
    korva::BehaviorLongitudinalData* pBeh;
    std::unique_ptr<korva::MLSimulation> pSimulation;

    MLGroup(int n, const TieSet& start, const TieSet& end, bool behaviour = false) :
        data(2), pBeh(nullptr)
    {
        pActors = data.createActorSet("actors", n);
        pNet = data.createOneModeNetworkData("net", pActors);
        for (const auto& tie : start)
        {
            pNet->tieValue(tie.first, tie.second, 0, 1);
        }
        for (const auto& tie : end)
        {
            pNet->tieValue(tie.first, tie.second, 1, 1);
        }
        if (behaviour)
        {
            pBeh = data.createBehaviorData("beh", pActors);
        }
    }

    korva::EffectInfo* effect(const std::string& variable, const std::string& name,
        const std::string& type, double parameter)
    {
        return model.addEffect(variable, name, type, parameter, 0, "", "", "");
    }

    // The probabilities of the step kinds insertDiagonal, cancelDiagonal,
    // permute, insertPermute, deletePermute, insertRandomMissing and
    // deleteRandomMissing; moves take the rest.
    void stepProbabilities(const std::vector<double>& p)
    {
        model.insertDiagonalProbability(p.at(0));
        model.cancelDiagonalProbability(p.at(1));
        model.permuteProbability(p.at(2));
        model.insertPermuteProbability(p.at(3));
        model.deletePermuteProbability(p.at(4));
        model.insertRandomMissingProbability(p.at(5));
        model.deleteRandomMissingProbability(p.at(6));
    }

    korva::MLSimulation& build()
    {
        pNet->calculateProperties();
        if (pBeh)
        {
            pBeh->calculateProperties();
        }
        pSimulation.reset(new korva::MLSimulation(&data, &model));
        return *pSimulation;
    }

    korva::NetworkVariable* net() const
    {
        return dynamic_cast<korva::NetworkVariable*>(pSimulation->pVariable("net"));
    }

    korva::BehaviorVariable* beh() const
    {
        return dynamic_cast<korva::BehaviorVariable*>(pSimulation->pVariable("beh"));
    }

    korva::Chain* chain() const
    {
        return pSimulation->pChain();
    }

    // Appends a ministep to the chain.
    korva::MiniStep* append(korva::MiniStep* pStep) const
    {
        chain()->insertBefore(pStep, chain()->pLast());
        return pStep;
    }

    korva::MiniStep* toggle(int ego, int alter) const
    {
        return new korva::NetworkChange(pNet, ego, alter, ego == alter);
    }

    korva::MiniStep* step(int ego, int difference) const
    {
        return new korva::BehaviorChange(pBeh, ego, difference);
    }
};

// The real ministeps of a chain in order.
inline std::vector<korva::MiniStep*> steps(const korva::Chain* pChain)
{
    std::vector<korva::MiniStep*> result;
    for (korva::MiniStep* pStep = pChain->pFirst()->pNext(); pStep != pChain->pLast();
         pStep = pStep->pNext())
    {
        result.push_back(pStep);
    }
    return result;
}

// Applies a ministep to a state held as a tie set and a vector of values.
inline void applyTo(const korva::MiniStep* pStep, TieSet& rNet, std::vector<int>& rBeh)
{
    if (pStep->networkMiniStep())
    {
        if (pStep->diagonal())
        {
            return;
        }
        const std::pair<int, int> tie(pStep->ego(),
            static_cast<const korva::NetworkChange*>(pStep)->alter());
        if (!rNet.erase(tie))
        {
            rNet.insert(tie);
        }
    }
    else
    {
        rBeh[pStep->ego()] += static_cast<const korva::BehaviorChange*>(pStep)->difference();
    }
}

inline double logFactorial(int k)
{
    return std::lgamma(k + 1.0);
}

// log of the normal density at 1.
inline double logNormalAtOne(double mu, double sigma)
{
    return -0.5 * std::log(2 * M_PI) - std::log(sigma) -
        (1 - mu) * (1 - mu) / (2 * sigma * sigma);
}

} // namespace mltest

#endif
