// A study of four network variables on the same actors, for the alter
// functions and effects of two networks: one-mode "A" and "B" among n actors
// and two-mode "T" and "U" from the actors to m events, each with observed
// data and a current network in the state (and another one in a second
// state); a constant covariate "x" with missing values; constant dyadic
// covariates "w" (actors x actors) and "wt" (actors x events) and a changing
// one "wc", with missing pairs. The dense views are kept for brute force.
#ifndef LINDVAR_TESTS_EFFECTS_MIXEDNETWORKTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_MIXEDNETWORKTESTSUPPORT_H

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/generic/AlterFunction.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace mixedtest
{

using tabletest::Matrix;

// A dyadic covariate as the functions should see it: value less the mean,
// and the missing pairs.
struct DenseDyadic
{
    std::vector<std::vector<double>> centred;
    std::vector<std::vector<bool>> missing;
};

class MixedStudy
{
public:
    static const int N = 7;
    static const int M = 4;

    MixedStudy(unsigned seed, double density) : ldata(3), lrng(seed)
    {
        korva::ActorSet* pActors = ldata.createActorSet("actors", N);
        korva::ActorSet* pEvents = ldata.createActorSet("events", M);
        for (const char* name : {"A", "B"})
            addVariable(name, ldata.createOneModeNetworkData(name, pActors), density);
        for (const char* name : {"T", "U"})
            addVariable(name, ldata.createNetworkData(name, pActors, pEvents), density);

        korva::ConstantCovariate* pX = ldata.createConstantCovariate("x", pActors);
        std::uniform_int_distribution<int> category(0, 2);
        std::bernoulli_distribution lacking(0.2);
        for (int i = 0; i < N; i++)
        {
            lx.push_back(category(lrng));
            lxMissing.push_back(lacking(lrng));
            pX->value(i, lx[i]);
            pX->missing(i, lxMissing[i]);
        }
        pX->range(2);

        ldyadic["w"] = fillDyadic(
            ldata.createConstantDyadicCovariate("w", pActors, pActors), N, N, 0.4, -1);
        ldyadic["wt"] = fillDyadic(
            ldata.createConstantDyadicCovariate("wt", pActors, pEvents), N, M, -0.3, -1);
        korva::ChangingDyadicCovariate* pChanging =
            ldata.createChangingDyadicCovariate("wc", pActors, pActors);
        ldyadic["wc"] = fillDyadic(pChanging, N, N, 0.2, 1);
    }

    korva::Data& data()
    {
        return ldata;
    }

    korva::State& state()
    {
        return lstate;
    }

    korva::State& secondState()
    {
        return lsecondState;
    }

    korva::Cache& cache()
    {
        return lcache;
    }

    korva::Network& current(const std::string& name)
    {
        return *lcurrent.at(name);
    }

    korva::NetworkLongitudinalData& observed(const std::string& name)
    {
        return *ldata.pNetworkData(name);
    }

    // The 0/1 ties of the current network, of the second state's with second.
    Matrix dense(const std::string& name, bool second = false) const
    {
        Matrix c = tabletest::denseMatrix(second ? *lsecondCurrent.at(name) : *lcurrent.at(name));
        for (std::vector<int>& row : c)
            for (int& value : row)
                value = value != 0;
        return c;
    }

    const DenseDyadic& dyadic(const std::string& name) const
    {
        return ldyadic.at(name);
    }

    double x(int i) const
    {
        return lx[i];
    }

    bool xMissing(int i) const
    {
        return lxMissing[i];
    }

    // Binds the function to the state, or with the second state.
    void bind(korva::AlterFunction& rFunction, int period = 0, bool twoStates = false)
    {
        if (twoStates)
            rFunction.initialize(&ldata, &lstate, &lsecondState, period, &lcache);
        else
            rFunction.initialize(&ldata, &lstate, period, &lcache);
    }

    // The function's value at the alter after the cache and the function
    // were prepared for the ego.
    double value(korva::AlterFunction& rFunction, int ego, int alter)
    {
        lcache.initialize(ego);
        rFunction.preprocessEgo(ego);
        return rFunction.value(alter);
    }

private:
    void addVariable(const std::string& name, korva::NetworkLongitudinalData* pData,
        double density)
    {
        const bool oneMode = name == "A" || name == "B";
        for (int o = 0; o < 3; o++)
            tabletest::fillRandomly(*pData->pNetwork(o), density, 0.4, lrng);
        pData->calculateProperties();
        for (std::map<std::string, std::unique_ptr<korva::Network>>* pNetworks :
            {&lcurrent, &lsecondCurrent})
        {
            std::unique_ptr<korva::Network> pNetwork(oneMode ?
                    new korva::OneModeNetwork(N, false) :
                    new korva::Network(N, M));
            tabletest::fillRandomly(*pNetwork, density, 0.4, lrng);
            (*pNetworks)[name] = std::move(pNetwork);
        }
        lstate.pNetwork(name, lcurrent[name].get());
        lsecondState.pNetwork(name, lsecondCurrent[name].get());
    }

    // Values from a small set, about a fifth of the pairs without a stored
    // value and a sixth missing; slot -1 fills a constant covariate, else
    // the slot of a changing one (the other slots get other values).
    template<class Covariate>
    DenseDyadic fillDyadic(Covariate* pCovariate, int rows, int columns, double mean,
        int slot)
    {
        const double values[] = {0, -1.5, 0.5, 1, 2.5};
        std::uniform_int_distribution<int> pick(0, 4);
        std::bernoulli_distribution lacking(1.0 / 6);
        pCovariate->mean(mean);
        DenseDyadic dense{std::vector<std::vector<double>>(rows, std::vector<double>(columns)),
            std::vector<std::vector<bool>>(rows, std::vector<bool>(columns))};
        for (int i = 0; i < rows; i++)
        {
            for (int j = 0; j < columns; j++)
            {
                const double value = values[pick(lrng)];
                const bool missing = lacking(lrng);
                set(pCovariate, i, j, value, missing, slot);
                dense.centred[i][j] = value - mean;
                dense.missing[i][j] = missing;
            }
        }
        return dense;
    }

    static void set(korva::ConstantDyadicCovariate* p, int i, int j, double value, bool missing,
        int)
    {
        p->value(i, j, value);
        p->missing(i, j, missing);
    }

    static void set(korva::ChangingDyadicCovariate* p, int i, int j, double value, bool missing,
        int slot)
    {
        for (int s = 0; s < p->slotCount(); s++)
        {
            p->value(i, j, s, s == slot ? value : value + 1);
            p->missing(i, j, s, s == slot ? missing : !missing);
        }
    }

    korva::Data ldata;
    std::mt19937 lrng;
    std::map<std::string, std::unique_ptr<korva::Network>> lcurrent;
    std::map<std::string, std::unique_ptr<korva::Network>> lsecondCurrent;
    korva::State lstate;
    korva::State lsecondState;
    korva::Cache lcache;
    std::vector<double> lx;
    std::vector<bool> lxMissing;
    std::map<std::string, DenseDyadic> ldyadic;
};

} // namespace mixedtest

#endif
