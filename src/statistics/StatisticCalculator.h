#ifndef KORVA_STATISTICS_STATISTICCALCULATOR_H
#define KORVA_STATISTICS_STATISTICCALCULATOR_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korva
{

class Data;
class Model;
class State;
class EffectInfo;
class LongitudinalData;
class NetworkLongitudinalData;
class BehaviorLongitudinalData;
class ContinuousLongitudinalData;
class Network;
class NetworkEffect;
class BehaviorEffect;
class Cache;
class EffectFactory;

// The statistics of every effect of a model for one period p of one group,
// measured on a given current state (the observation at p + 1 for target
// statistics, the end of a simulated period otherwise), together with the
// distances from which the rate parameters are estimated, and on request the
// per-actor statistics and the static change contributions of the
// evaluation effects.
//
// All work happens in the constructor; afterwards the calculator is a
// read-only table. The per-actor arrays it hands out stay owned by the
// calculator and die with it: callers copy the values they keep.
//
// Definitions by concern: StatisticCalculator.cpp (construction, queries,
// order of work), StatisticCalculatorNetwork.cpp, ...Behavior.cpp,
// ...Continuous.cpp and ...Rates.cpp (rate statistics and distances).
class StatisticCalculator
{
public:
    // Preconditions: 0 <= period < observationCount - 1, and the current
    // state holds a network for every network variable and every simulated
    // network of the data and values for every behaviour and continuous
    // variable. The state is read, never changed or owned.
    StatisticCalculator(const Data* pData, const Model* pModel, State* pCurrentState,
        int period);
    StatisticCalculator(const Data* pData, const Model* pModel, State* pCurrentState,
        int period, bool actorStatistics);
    StatisticCalculator(const Data* pData, const Model* pModel, State* pCurrentState,
        int period, bool actorStatistics, bool changeContributions);
    virtual ~StatisticCalculator();

    StatisticCalculator(const StatisticCalculator&) = delete;
    StatisticCalculator& operator=(const StatisticCalculator&) = delete;

    // std::invalid_argument when nothing is stored for the description.
    double statistic(const EffectInfo* pEffectInfo) const;
    // One value per sender (network effects) or per actor (behaviour
    // effects), owned by the calculator.
    double* actorStatistics(const EffectInfo* pEffectInfo) const;
    // One array per ego, owned by the calculator: n values for a network
    // effect, 3 (changes -1, 0, +1) for a behaviour effect.
    std::vector<double*> staticChangeContributions(const EffectInfo* pEffectInfo) const;

    // Distances at the calculator's own period; the other periods are not
    // computed. std::invalid_argument for a variable without one.
    int distance(const LongitudinalData* pData, int period) const;
    double distance(const ContinuousLongitudinalData* pData, int period) const;
    // The sum over all continuous variables; 0 when there is none.
    double totalDistance(int period) const;
    int settingDistance(const LongitudinalData* pData, std::string setting, int period) const;

private:
    void calculateStatistics();
    // Fills the start and cleaned entries of a network variable or of a
    // simulated network; the cleaned copy is given to the caller.
    std::unique_ptr<Network> calculateStatisticsInitNetwork(NetworkLongitudinalData* pNetworkData);
    class EgoWalk;
    // Evaluation, creation and GMM statistics of a network variable.
    void calculateCleanedNetworkStatistics(NetworkLongitudinalData* pNetworkData);
    void calculateNetworkEndowmentStatistics(NetworkLongitudinalData* pNetworkData);
    void addTieChangeStatistics(const std::vector<EffectInfo*>& rEffects,
        Network* pChangedTies, bool creation, const EffectFactory& rFactory, EgoWalk& rWalk);
    // Runs the walk and stores its statistics.
    void storeWalk(EgoWalk& rWalk);
    void calculateBehaviorStatistics(BehaviorLongitudinalData* pBehaviorData);
    void calculateBehaviorGMMStatistics(BehaviorLongitudinalData* pBehaviorData);
    void calculateContinuousStatistics(ContinuousLongitudinalData* pContinuousData);
    void calculateNetworkRateStatistics(NetworkLongitudinalData* pNetworkData);
    void calcDifferences(NetworkLongitudinalData* pNetworkData, const Network* pDifference);
    void calculateBehaviorRateStatistics(BehaviorLongitudinalData* pBehaviorData);
    void calculateContinuousRateStatistics(ContinuousLongitudinalData* pContinuousData);

    // The static change contributions of a network evaluation effect.
    void calculateNetworkChangeContributions(NetworkEffect* pEffect,
        const NetworkLongitudinalData* pNetworkData, const Network* pNetwork, State* pState,
        Cache* pCache);
    // The static change contributions of a behaviour evaluation or GMM
    // effect, initialised with the two-state form for GMM effects.
    void calculateBehaviorChangeContributions(BehaviorEffect* pEffect,
        const BehaviorLongitudinalData* pBehaviorData, const int* values, bool twoStates,
        Cache* pCache);
    // The evaluation statistic, with the per-actor values when they are kept.
    std::pair<double, double*> behaviorEvaluationStatistic(BehaviorEffect* pEffect,
        double* centered) const;
    // The current state's values of the variable; std::logic_error without.
    const int* currentBehaviorValues(const BehaviorLongitudinalData* pData) const;
    // Stores a statistic, with its per-actor array when one is given.
    void storeStatistic(const EffectInfo* pEffectInfo, double statistic, double* actorValues);
    // The distance array of the variable (resp. setting), made on first use.
    int* rDistanceArray(const LongitudinalData* pData);
    int* rSettingDistanceArray(const LongitudinalData* pData, const std::string& setting);
    // Deletes every owned array and the auxiliary states.
    void release();

    const Data* lpData;
    const Model* lpModel;
    State* lpCurrentState;
    int lperiod;
    bool lkeepActorStatistics;
    bool lkeepChangeContributions;
    std::map<const EffectInfo*, double> leffectStatistics;
    std::map<const EffectInfo*, double*> leffectActorStatistics;
    std::map<const EffectInfo*, std::vector<double*>> leffectChangeContributions;
    std::map<const LongitudinalData*, int*> lvariableDistances;
    std::map<const ContinuousLongitudinalData*, double*> lcontinuousDistances;
    std::map<const LongitudinalData*, std::map<std::string, int*>> lsettingDistances;
    State* lpStartState;
    State* lpCleanedState;
};

} // namespace korva

#endif
