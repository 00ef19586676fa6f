#ifndef KORVA_ENGINE_DEPENDENTVARIABLE_H
#define KORVA_ENGINE_DEPENDENTVARIABLE_H

#include <map>
#include <string>
#include <vector>

#include "utils/NamedObject.h"

namespace korva
{

class ActorSet;
class BehaviorVariable;
class ChangingCovariate;
class ConstantCovariate;
class DiffusionRateEffect;
class EffectInfo;
class EpochSimulation;
class Function;
class LongitudinalData;
class MiniStep;
class NetworkVariable;
class Setting;
class SimulationActorSet;
class StructuralRateEffect;

// The same type as the ministeps' change-contribution map.
typedef std::map<const EffectInfo*, std::vector<double>> ChangeContributionMap;

// What the network and behaviour variables of a simulation share: the rate
// function (how often each actor gets an opportunity to change), the settings
// with their step-type probabilities, the three objective functions, the
// simulated distance and the rate-score bookkeeping.
//
// Definitions by concern: DependentVariable.cpp (set-up, base virtual
// interface, period start, settings, accessors, counters),
// DependentVariableEffects.cpp (building the rate and objective functions),
// ...Rates.cpp (the rates of the ministep's path) and ...RateScores.cpp
// (rate scores and derivatives).
class DependentVariable : public NamedObject
{
public:
    // The simulated actor set comes from the simulation, which must already
    // hold it. Settings are made when the group has network data of this name.
    DependentVariable(std::string name, const ActorSet* pActorSet,
        EpochSimulation* pSimulation);
    virtual ~DependentVariable();

    DependentVariable(const DependentVariable&) = delete;
    DependentVariable& operator=(const DependentVariable&) = delete;

    // The number of alters (1 for a behaviour variable).
    virtual int m() const = 0;
    virtual LongitudinalData* pData() const = 0;
    virtual bool networkVariable() const;
    virtual bool behaviorVariable() const;
    virtual bool symmetric() const;
    // Up-only or down-only in the current period.
    virtual bool constrained() const;
    virtual int networkModelType() const;
    virtual int behaviorModelType() const;
    virtual bool networkModelTypeB() const;
    virtual bool networkModelTypeDoubleStep() const;
    virtual double networkDoubleStepProb() const;
    virtual int alter() const;
    // Start of a period; the kinds extend it and must call this first.
    virtual void initialize(int period);
    virtual bool canMakeChange(int actor) const;
    virtual void makeChange(int actor) = 0;
    // Composition change of the given set: only the variable's own set
    // invalidates its rates.
    virtual void actOnJoiner(const SimulationActorSet* pActorSet, int actor);
    virtual void actOnLeaver(const SimulationActorSet* pActorSet, int actor);
    virtual void setLeaverBack(const SimulationActorSet* pActorSet, int actor) = 0;
    virtual double probability(MiniStep* pMiniStep) = 0;
    // checkUpOnlyDownOnly asks for the up-only and down-only restrictions.
    virtual bool validMiniStep(const MiniStep* pMiniStep, bool checkUpOnlyDownOnly = true);
    virtual bool missing(const MiniStep* pMiniStep) const = 0;
    virtual bool structural(const MiniStep* pMiniStep) const = 0;
    // A new ministep of the ego, owned by the caller.
    virtual MiniStep* randomMiniStep(int ego) = 0;

    // Building, after all variables of the simulation exist.
    void initializeRateFunction();
    void initializeEvaluationFunction();
    void initializeEndowmentFunction();
    void initializeCreationFunction();
    void initializeFunction(Function* pFunction,
        const std::vector<EffectInfo*>& rEffects) const;

    // Rates.
    void calculateRates();
    double calculateRate(int actor) const;
    void updateCovariateRates();
    double structuralRate(int actor) const;
    double diffusionRate(int actor) const;
    double behaviorVariableRate(int actor) const;
    double settingRate() const;
    bool constantRates() const;
    void invalidateRates()
    {
        lvalidRates = false;
    }

    double totalRate() const
    {
        return ltotalRate;
    }

    double nonSettingsRate() const
    {
        return lnonSettingsRate;
    }

    double rate(int actor) const
    {
        return lrates[actor];
    }

    // The running sums of the actors' rates (n() of them), for drawing the
    // actor of a ministep; summed again only after the rates were.
    const double* cumulativeRates();

    double basicRate() const
    {
        return lbasicRate;
    }

    // The rate of the index-th setting in the current period.
    double settingRate(int index) const
    {
        return lsettingRates[index];
    }

    // The probability of drawing the index-th setting.
    double stepTypeProbability(int index) const
    {
        return lstepTypeProbabilities[index];
    }

    // Draws the step type of the next ministep (-1 without settings).
    int getStepType();

    int stepType() const
    {
        return lstepType;
    }

    int numberSettings() const
    {
        return lnumberSettings;
    }

    // The diffusion rate effects, in the order of the model's rate effects.
    const std::vector<DiffusionRateEffect*>& rDiffusionRateEffects() const
    {
        return ldiffusionRateEffects;
    }

    // The index-th setting, or null outside 0 .. numberSettings() - 1.
    Setting* pSetting(int index) const;

    // Other accessors.
    int n() const;
    int id() const;

    int period() const
    {
        return lperiod;
    }

    EpochSimulation* pSimulation() const
    {
        return lpSimulation;
    }

    const SimulationActorSet* pActorSet() const
    {
        return lpActorSet;
    }

    Function* pEvaluationFunction() const
    {
        return lpEvaluationFunction;
    }

    Function* pEndowmentFunction() const
    {
        return lpEndowmentFunction;
    }

    Function* pCreationFunction() const
    {
        return lpCreationFunction;
    }

    int simulatedDistance() const
    {
        return lsimulatedDistance;
    }

    void simulatedDistance(int distance)
    {
        lsimulatedDistance = distance;
    }

    bool successfulChange() const
    {
        return lsuccessfulChange;
    }

    void successfulChange(bool flag)
    {
        lsuccessfulChange = flag;
    }

    // The change contributions of the current ministep (null when none).
    ChangeContributionMap* pChangeContributions() const
    {
        return lpChangeContributions;
    }

    // Hands the current map to the caller (the ministep recording the
    // step), who owns it from then on; the variable keeps none.
    ChangeContributionMap* releaseChangeContributions();

    // Rate scores and derivatives.
    void calculateScoreSumTerms();
    void accumulateRateScores(double tau, const DependentVariable* pSelectedVariable,
        int selectedActor);
    void accumulateRateScores(double tau, const DependentVariable* pSelectedVariable,
        int selectedActor, int alter);
    double calculateMaximumLikelihoodRateScores(int activeMiniStepCount);
    double calculateMaximumLikelihoodRateDerivatives(int activeMiniStepCount);

    double basicRateScore() const
    {
        return lbasicRateScore;
    }

    double basicRateDerivative() const
    {
        return lbasicRateDerivative;
    }

    double settingRateScore(std::string id) const;
    double constantCovariateScore(const ConstantCovariate* pCovariate) const;
    double changingCovariateScore(const ChangingCovariate* pCovariate) const;
    double behaviorVariableScore(const BehaviorVariable* pBehaviorVariable) const;
    double outDegreeScore(const NetworkVariable* pNetwork) const;
    double inDegreeScore(const NetworkVariable* pNetwork) const;
    double reciprocalDegreeScore(const NetworkVariable* pNetwork) const;
    double inverseOutDegreeScore(const NetworkVariable* pNetwork) const;
    double logOutDegreeScore(const NetworkVariable* pNetwork) const;
    double inverseInDegreeScore(const NetworkVariable* pNetwork) const;
    double logInDegreeScore(const NetworkVariable* pNetwork) const;
    double inversereciprocalDegreeScore(const NetworkVariable* pNetwork) const;
    double logreciprocalDegreeScore(const NetworkVariable* pNetwork) const;

    // Maximum-likelihood proposal counts, indexed 0 .. 9.
    void incrementAcceptances(int type);
    void incrementRejections(int type);
    int acceptances(int type) const;
    int rejections(int type) const;

protected:
    // Releases a map that no ministep took and makes a new empty one, owned
    // by the variable until released.
    ChangeContributionMap* newChangeContributions();

private:
    // The structural kinds of rate term, indexed by StructuralRateEffectType.
    static const int STRUCTURAL_KINDS = 9;

    void addCovariateRateEffect(const EffectInfo* pInfo);
    void addStructuralRateEffect(const EffectInfo* pInfo);
    void addDiffusionRateEffect(const EffectInfo* pInfo);
    double structuralScore(int type, const NetworkVariable* pNetwork,
        const char* message) const;

    std::map<const EffectInfo*, double> ldiffusionScores;
    std::map<const EffectInfo*, double> ldiffusionSumTerms;
    ChangeContributionMap* lpChangeContributions;
    Setting** lsettings;
    EpochSimulation* lpSimulation;
    const SimulationActorSet* lpActorSet;
    int lperiod;
    double ltotalRate;
    double lnonSettingsRate;
    double* lrates;
    double lbasicRate;
    double* lstepTypeProbabilities;
    int lnumberSettings;
    int lstepType;
    double* lcovariateRates;
    std::map<const ConstantCovariate*, double> lconstantCovariateParameters;
    std::map<const ChangingCovariate*, double> lchangingCovariateParameters;
    std::map<const BehaviorVariable*, double> lbehaviorVariableParameters;
    std::vector<StructuralRateEffect*> lstructuralRateEffects;
    std::vector<DiffusionRateEffect*> ldiffusionRateEffects;
    Function* lpEvaluationFunction;
    Function* lpEndowmentFunction;
    Function* lpCreationFunction;
    int lsimulatedDistance;
    double lbasicRateScore;
    double lbasicRateDerivative;
    std::map<std::string, double> lsettingRateScores;
    std::map<const ConstantCovariate*, double> lconstantCovariateScores;
    std::map<const ChangingCovariate*, double> lchangingCovariateScores;
    std::map<const BehaviorVariable*, double> lbehaviorVariableScores;
    std::map<const NetworkVariable*, double> lstructuralScores[STRUCTURAL_KINDS];
    std::map<const ConstantCovariate*, double> lconstantCovariateSumTerms;
    std::map<const ChangingCovariate*, double> lchangingCovariateSumTerms;
    std::map<const BehaviorVariable*, double> lbehaviorVariableSumTerms;
    std::map<const NetworkVariable*, double> lstructuralSumTerms[STRUCTURAL_KINDS];
    std::map<const ConstantCovariate*, double> lconstantCovariatePairSumTerms;
    std::map<const ChangingCovariate*, double> lchangingCovariatePairSumTerms;
    std::map<const BehaviorVariable*, double> lbehaviorVariablePairSumTerms;
    // Only the out-degree kinds and the inverse and log in-degree kinds
    // have entries.
    std::map<const NetworkVariable*, double> lstructuralPairSumTerms[STRUCTURAL_KINDS];
    bool lvalidRates;
    bool lsuccessfulChange;
    std::vector<int> lacceptances;
    std::vector<int> lrejections;
    // The rate of each setting in the current period (one per setting).
    std::vector<double> lsettingRates;
    std::vector<double> lcumulativeActorRates;
    bool lvalidCumulativeRates = false;
};

} // namespace korva

#endif
