#ifndef KORVA_MODEL_MODEL_H
#define KORVA_MODEL_MODEL_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/EffectInfo.h"

namespace korva
{

class Chain;
class Data;
class LongitudinalData;
class NetworkLongitudinalData;

// The model and the options of a run, shared by all groups:
// the effect descriptions filed per variable and type, the rate, scale and
// target parameters that are not effects, the collection flags, the
// likelihood-estimation settings and the chains stored between calls.
//
// Periods count from 0. Basic rates, setting rates and targets are per
// period within a group; the scale parameters and the chain store use the
// period over all groups. The pointer keys are borrowed identities.
class Model
{
public:
    Model();
    virtual ~Model();

    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Creates and files a description; the model owns it. An unknown type
    // throws std::invalid_argument, but the description is still owned and
    // freed with the model.
    EffectInfo* addEffect(std::string variableName, std::string effectName,
        std::string effectType, double parameter, double internalEffectParameter,
        std::string interactionName1, std::string interactionName2, std::string rateType);
    EffectInfo* addInteractionEffect(std::string variableName, std::string effectName,
        std::string effectType, double parameter, const EffectInfo* pEffectInfo1,
        const EffectInfo* pEffectInfo2, const EffectInfo* pEffectInfo3);

    // Whether the address is that of a description of this model: addresses
    // that come back from outside are tested before they are used.
    bool ownsEffect(const EffectInfo* pEffectInfo) const
    {
        return lownedEffects.count(pEffectInfo) > 0;
    }

    // The variable's descriptions of one type in order of addition; an
    // empty list for a variable without any.
    const std::vector<EffectInfo*>& rRateEffects(std::string variableName) const;
    const std::vector<EffectInfo*>& rGMMEffects(std::string variableName) const;
    const std::vector<EffectInfo*>& rEvaluationEffects(std::string variableName) const;
    const std::vector<EffectInfo*>& rEndowmentEffects(std::string variableName) const;
    const std::vector<EffectInfo*>& rCreationEffects(std::string variableName) const;

    // Rates of the periods 0 to observationCount - 2 of the variable's group;
    // other periods throw std::out_of_range. A variable (or setting) without
    // stored rates reads 1.0, as do its periods never set.
    void basicRateParameter(LongitudinalData* pData, int period, double value);
    double basicRateParameter(LongitudinalData* pData, int period) const;
    void settingRateParameter(NetworkLongitudinalData* pData, std::string settingName,
        int period, double value);
    double settingRateParameter(NetworkLongitudinalData* pData, std::string settingName,
        int period) const;

    // A period outside [0, numberOfPeriods) raises an R error. Periods never
    // stored read 1.0.
    void basicScaleParameter(int period, double value);
    double basicScaleParameter(int period) const;

    // Targets of the periods 0 to observationCount - 2 of the group; other
    // periods throw std::out_of_range. A group without stored targets reads
    // 1, a group with some reads 0 for the periods never set.
    void targetChange(const Data* pData, int period, int value);
    int targetChange(const Data* pData, int period) const;

    bool conditional() const
    {
        return lconditional;
    }

    void conditional(bool flag)
    {
        lconditional = flag;
    }

    std::string conditionalDependentVariable() const
    {
        return lconditionalDependentVariable;
    }

    void conditionalDependentVariable(std::string variableName)
    {
        lconditionalDependentVariable = std::move(variableName);
    }

    bool gmmModel() const
    {
        return lgmmModel;
    }

    bool needChain() const
    {
        return lneedChain;
    }

    void needChain(bool flag)
    {
        lneedChain = flag;
    }

    bool needScores() const
    {
        return lneedScores;
    }

    void needScores(bool flag)
    {
        lneedScores = flag;
    }

    bool needDerivatives() const
    {
        return lneedDerivatives;
    }

    void needDerivatives(bool flag)
    {
        lneedDerivatives = flag;
    }

    bool parallelRun() const
    {
        return lparallelRun;
    }

    void parallelRun(bool flag)
    {
        lparallelRun = flag;
    }

    bool needChangeContributions() const
    {
        return lneedChangeContributions;
    }

    void needChangeContributions(bool flag)
    {
        lneedChangeContributions = flag;
    }

    bool simpleRates() const
    {
        return lsimpleRates;
    }

    void simpleRates(bool flag)
    {
        lsimpleRates = flag;
    }

    bool normalizeSettingRates() const
    {
        return lnormalizeSettingRates;
    }

    void normalizeSettingRates(bool flag)
    {
        lnormalizeSettingRates = flag;
    }

    int numberOfPeriods() const
    {
        return lnumberOfPeriods;
    }

    void numberOfPeriods(int count)
    {
        lnumberOfPeriods = count;
    }

    // Settings of the maximum-likelihood sampler.
    int numberMLSteps() const
    {
        return lnumberMLSteps;
    }

    void numberMLSteps(int count)
    {
        lnumberMLSteps = count;
    }

    double maximumPermutationLength() const
    {
        return lmaximumPermutationLength;
    }

    void maximumPermutationLength(double value)
    {
        lmaximumPermutationLength = value;
    }

    double minimumPermutationLength() const
    {
        return lminimumPermutationLength;
    }

    void minimumPermutationLength(double value)
    {
        lminimumPermutationLength = value;
    }

    double initialPermutationLength() const
    {
        return linitialPermutationLength;
    }

    void initialPermutationLength(double value)
    {
        linitialPermutationLength = value;
    }

    // Gives every period the initial length: a new set-up starts afresh.
    void initializeCurrentPermutationLength();
    // A period without a length throws std::out_of_range.
    double currentPermutationLength(int period) const;
    void currentPermutationLength(int period, double value);

    double insertDiagonalProbability() const
    {
        return linsertDiagonalProbability;
    }

    void insertDiagonalProbability(double value)
    {
        linsertDiagonalProbability = value;
    }

    double cancelDiagonalProbability() const
    {
        return lcancelDiagonalProbability;
    }

    void cancelDiagonalProbability(double value)
    {
        lcancelDiagonalProbability = value;
    }

    double permuteProbability() const
    {
        return lpermuteProbability;
    }

    void permuteProbability(double value)
    {
        lpermuteProbability = value;
    }

    double insertPermuteProbability() const
    {
        return linsertPermuteProbability;
    }

    void insertPermuteProbability(double value)
    {
        linsertPermuteProbability = value;
    }

    double deletePermuteProbability() const
    {
        return ldeletePermuteProbability;
    }

    void deletePermuteProbability(double value)
    {
        ldeletePermuteProbability = value;
    }

    double insertRandomMissingProbability() const
    {
        return linsertRandomMissingProbability;
    }

    void insertRandomMissingProbability(double value)
    {
        linsertRandomMissingProbability = value;
    }

    double deleteRandomMissingProbability() const
    {
        return ldeleteRandomMissingProbability;
    }

    void deleteRandomMissingProbability(double value)
    {
        ldeleteRandomMissingProbability = value;
    }

    bool localML() const
    {
        return llocalML;
    }

    void localML(bool flag)
    {
        llocalML = flag;
    }

    // The double forms append the value of the next period; the int forms
    // read a period's value (std::out_of_range for a period not appended).
    // A new set-up of the likelihood settings starts the lists again.
    void clearMissingProbabilities();
    void missingNetworkProbability(double value);
    double missingNetworkProbability(int period) const;
    void missingBehaviorProbability(double value);
    double missingBehaviorProbability(int period) const;

    // On a non-const model an int argument would match the const reader
    // and the appending form equally well; these settle it for the reader.
    double missingNetworkProbability(int period)
    {
        return static_cast<const Model*>(this)->missingNetworkProbability(period);
    }

    double missingBehaviorProbability(int period)
    {
        return static_cast<const Model*>(this)->missingBehaviorProbability(period);
    }

    // The chain store: per period the chains kept, oldest first, each a copy
    // owned by the model. Lists are added empty or removed (with their
    // chains) until there are exactly periods of them.
    void setupChainStore(int periods);
    // Appends a copy of the chain to the period's list; the chain passed in
    // stays the caller's. A store never set up first gets one list per
    // period of the model.
    void chainStore(const Chain& rChain, int period);
    // A period without a list throws std::out_of_range.
    std::vector<Chain*>& rChainStore(int period);
    // The number of periods with a list.
    int chainStorePeriods() const
    {
        return static_cast<int>(lchainStore.size());
    }
    // Keeps only the newest keep chains of the period (none for keep < 1).
    void clearChainStore(int keep, int period);
    // Deletes the newest chain of the period; an empty list throws
    // std::out_of_range.
    void deleteLastChainStore(int period);

    // Forgets everything held of the group, which is about to be deleted:
    // its stored chains (their ministeps point into it) and the values
    // filed under its address or its variables' (a later group may get
    // them). forgetDataInEveryModel does so for every model that exists.
    void forgetData(const Data* pData);
    static void forgetDataInEveryModel(const Data* pData);

private:
    void fileEffect(EffectInfo* pEffectInfo);
    static const std::vector<EffectInfo*>& rList(
        const std::map<std::string, std::vector<EffectInfo*>>& lists,
        const std::vector<EffectInfo*>& rEmpty, const std::string& variableName);

    bool lconditional;
    bool lgmmModel;
    std::string lconditionalDependentVariable;
    std::map<const Data*, std::vector<int>> ltargetChanges;
    std::map<LongitudinalData*, std::vector<double>> lbasicRateParameters;
    std::map<NetworkLongitudinalData*, std::map<std::string, std::vector<double>>>
        lsettingRateParameters;
    // Empty until the first scale parameter is stored.
    std::vector<double> lbasicScaleParameters;
    std::vector<std::unique_ptr<EffectInfo>> leffects;
    // The addresses of leffects, for ownsEffect.
    std::set<const EffectInfo*> lownedEffects;
    std::map<std::string, std::vector<EffectInfo*>> lrateEffects;
    std::map<std::string, std::vector<EffectInfo*>> lgmmEffects;
    std::map<std::string, std::vector<EffectInfo*>> levaluationEffects;
    std::map<std::string, std::vector<EffectInfo*>> lendowmentEffects;
    std::map<std::string, std::vector<EffectInfo*>> lcreationEffects;
    const std::vector<EffectInfo*> lemptyEffects;
    bool lneedChain;
    bool lneedScores;
    bool lneedDerivatives;
    bool lparallelRun;
    bool lneedChangeContributions;
    // Settings of the maximum-likelihood sampler.
    int lnumberMLSteps;
    double lmaximumPermutationLength;
    double lminimumPermutationLength;
    double linitialPermutationLength;
    std::vector<double> lcurrentPermutationLength;
    double linsertDiagonalProbability;
    double lcancelDiagonalProbability;
    double lpermuteProbability;
    double linsertPermuteProbability;
    double ldeletePermuteProbability;
    double linsertRandomMissingProbability;
    double ldeleteRandomMissingProbability;
    bool llocalML;
    bool lsimpleRates;
    std::vector<double> lmissingNetworkProbability;
    std::vector<double> lmissingBehaviorProbability;
    // Raw pointers, deleted by the destructor where Chain is complete.
    std::vector<std::vector<Chain*>> lchainStore;
    int lnumberOfPeriods;
    bool lnormalizeSettingRates;
};

} // namespace korva

#endif
