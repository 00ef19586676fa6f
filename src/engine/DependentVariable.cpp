/*
 * Holds what network and behaviour variables share: building and owning the rate arrays, settings
 * and functions, the reset at the start of a period, and plain defaults for the virtual methods.
 * The constructor sizes the per-actor arrays from the simulated actor set and creates the
 * settings; initialize then fills in the rates of one period and must run before a step type is
 * drawn, as the probabilities start at zero. A new period, or a composition change in the
 * variable's own actor set, clears lvalidRates to mark the rates as stale. The change
 * contributions of a ministep stay here until they are released to a new owner or replaced by a
 * fresh map.
 */
#include "engine/DependentVariable.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/rate/StructuralRateEffect.h"
#include "engine/EpochSimulation.h"
#include "engine/Setting.h"
#include "engine/SettingsFactory.h"
#include "engine/SimulationActorSet.h"
#include "model/Function.h"
#include "model/Model.h"
#include "utils/Random.h"

namespace korva
{

namespace
{

// One counter per proposal type, so the valid types run from 0 to 9.
const int COUNTER_COUNT = 10;

// Resets the values but keeps the keys, so entries made while the effects were built survive from
// period to period.
template <class Key>
void zeroValues(std::map<Key, double>& rMap)
{
    for (auto& rEntry : rMap)
    {
        rEntry.second = 0;
    }
}

} // namespace

DependentVariable::DependentVariable(std::string name, const ActorSet* pActorSet,
    EpochSimulation* pSimulation) :
    NamedObject(name),
    lpChangeContributions(nullptr),
    lsettings(nullptr),
    lpSimulation(pSimulation),
    lpActorSet(pSimulation->pSimulationActorSet(pActorSet)),
    lperiod(0),
    ltotalRate(0),
    lnonSettingsRate(0),
    lrates(nullptr),
    lbasicRate(0),
    lstepTypeProbabilities(nullptr),
    lnumberSettings(0),
    lstepType(-1),
    lcovariateRates(nullptr),
    lpEvaluationFunction(nullptr),
    lpEndowmentFunction(nullptr),
    lpCreationFunction(nullptr),
    lsimulatedDistance(0),
    lbasicRateScore(0),
    lbasicRateDerivative(0),
    lvalidRates(false),
    lsuccessfulChange(false),
    lacceptances(COUNTER_COUNT, 0),
    lrejections(COUNTER_COUNT, 0)
{
    if (!lpActorSet)
    {
        // Every rate and every choice reads the simulated set: refuse now
        // rather than fail at the first step.
        throw std::invalid_argument("No simulated actor set for dependent variable " + name);
    }

    // The destructor does not run for a half-built object.
    try
    {
        // Every owned pointer was set to null in the initialiser list, so the handler below can
        // delete them all, however far the set-up got.
        const int actorCount = lpActorSet->n();
        lrates = new double[actorCount]();
        lcovariateRates = new double[actorCount]();
        for (int i = 0; i < actorCount; i++)
        {
            lcovariateRates[i] = 1;
        }
        lpEvaluationFunction = new Function();
        lpEndowmentFunction = new Function();
        lpCreationFunction = new Function();

        // Looks for network data by name because networkVariable() would still give the base
        // answer, false, while this constructor runs.
        const NetworkLongitudinalData* pNetworkData =
            lpSimulation->pData()->pNetworkData(name);
        if (pNetworkData)
        {
            const std::vector<SettingInfo>& rSettings = pNetworkData->rSettingNames();
            const int settingCount = static_cast<int>(rSettings.size());
            if (settingCount > 0)
            {
                lstepTypeProbabilities = new double[settingCount]();
                lsettings = new Setting*[settingCount]();
                lsettingRates.assign(settingCount, 0.0);
                // Set before the loop: the array starts out all null, so the handler can walk
                // every slot, and deleting an unfilled one does nothing. If the third of four
                // settings fails, it deletes two settings and two nulls.
                lnumberSettings = settingCount;
                SettingsFactory factory;
                for (int i = 0; i < settingCount; i++)
                {
                    lsettings[i] = factory.createSetting(rSettings[i]);
                }
            }
        }
    }
    catch (...)
    {
        if (lsettings)
        {
            for (int i = 0; i < lnumberSettings; i++)
            {
                delete lsettings[i];
            }
        }
        delete[] lsettings;
        delete[] lstepTypeProbabilities;
        delete lpCreationFunction;
        delete lpEndowmentFunction;
        delete lpEvaluationFunction;
        delete[] lcovariateRates;
        delete[] lrates;
        throw;
    }
}

DependentVariable::~DependentVariable()
{
    // Without settings the count is 0 and the arrays are null, so neither the loop nor the deletes
    // do anything.
    for (int i = 0; i < lnumberSettings; i++)
    {
        delete lsettings[i];
    }
    delete[] lsettings;
    delete[] lstepTypeProbabilities;
    delete lpEvaluationFunction;
    delete lpEndowmentFunction;
    delete lpCreationFunction;
    delete[] lrates;
    delete[] lcovariateRates;
    // The rate effects in these two vectors are owned here, so pointers obtained through
    // rDiffusionRateEffects() end with the variable.
    for (StructuralRateEffect* pEffect : lstructuralRateEffects)
    {
        delete pEffect;
    }
    for (DiffusionRateEffect* pEffect : ldiffusionRateEffects)
    {
        delete pEffect;
    }
    delete lpChangeContributions;
}

// Base behaviour of the virtual interface.

bool DependentVariable::networkVariable() const
{
    return false;
}

bool DependentVariable::behaviorVariable() const
{
    return false;
}

bool DependentVariable::symmetric() const
{
    return false;
}

bool DependentVariable::constrained() const
{
    // Reads lperiod, so the answer holds for the period last passed to initialize and can differ
    // in the next one.
    const LongitudinalData* pData = this->pData();
    return pData->upOnly(lperiod) || pData->downOnly(lperiod);
}

int DependentVariable::networkModelType() const
{
    return 1;
}

int DependentVariable::behaviorModelType() const
{
    return 1;
}

bool DependentVariable::networkModelTypeB() const
{
    return false;
}

bool DependentVariable::networkModelTypeDoubleStep() const
{
    return false;
}

double DependentVariable::networkDoubleStepProb() const
{
    return 0.0;
}

int DependentVariable::alter() const
{
    return 0;
}

bool DependentVariable::canMakeChange(int actor) const
{
    return lpActorSet->active(actor);
}

void DependentVariable::actOnJoiner(const SimulationActorSet* pActorSet, int)
{
    // Sets are compared by identity, not content. The rates are only marked as stale here, not
    // recomputed.
    if (pActorSet == lpActorSet)
    {
        lvalidRates = false;
    }
}

void DependentVariable::actOnLeaver(const SimulationActorSet* pActorSet, int)
{
    if (pActorSet == lpActorSet)
    {
        lvalidRates = false;
    }
}

bool DependentVariable::validMiniStep(const MiniStep*, bool)
{
    return true;
}

// Start of a period.

void DependentVariable::initialize(int period)
{
    lperiod = period;
    lsimulatedDistance = 0;
    lbasicRateScore = 0;
    lbasicRateDerivative = 0;
    // Scores are gathered per period, so whatever the previous period left must be cleared before
    // the new one adds to it.
    zeroValues(lsettingRateScores);
    zeroValues(lconstantCovariateScores);
    zeroValues(lchangingCovariateScores);
    zeroValues(lbehaviorVariableScores);
    for (auto& rScores : lstructuralScores)
    {
        zeroValues(rScores);
    }
    zeroValues(ldiffusionScores);

    const Model* pModel = lpSimulation->pModel();
    lbasicRate = pModel->basicRateParameter(pData(), period);

    if (networkVariable() && lnumberSettings > 0)
    {
        NetworkLongitudinalData* pNetworkData = lpSimulation->pData()->pNetworkData(name());
        const std::vector<SettingInfo>& rSettings = pNetworkData->rSettingNames();
        double sum = 0;
        for (int i = 0; i < lnumberSettings; i++)
        {
            // Index i means the same setting here as in lsettings, because both follow the order
            // of rSettingNames().
            lsettingRates[i] =
                pModel->settingRateParameter(pNetworkData, rSettings[i].getId(), period);
            sum += lsettingRates[i];
        }
        for (int i = 0; i < lnumberSettings; i++)
        {
            // Rates 2, 1 and 1 sum to 4 and give probabilities 0.5, 0.25 and 0.25. At least one
            // rate must be positive, as the division needs a sum above zero.
            lstepTypeProbabilities[i] = lsettingRates[i] / sum;
        }
        // The setting rates take the place of the basic rate.
        lbasicRate = 0;
    }

    // Changing covariates and behaviour variables can have other values in the new period, so the
    // rates that rest on them are refreshed.
    if (!lchangingCovariateParameters.empty() || !lbehaviorVariableParameters.empty())
    {
        updateCovariateRates();
    }
    lvalidRates = false;
}

// Settings and accessors.

int DependentVariable::getStepType()
{
    if (lnumberSettings == 0)
    {
        lstepType = -1;
    }
    else
    {
        // Each call makes a new random draw and overwrites lstepType. Use stepType() to read the
        // current type again without drawing.
        lstepType = nextIntWithProbabilities(lnumberSettings, lstepTypeProbabilities);
    }
    return lstepType;
}

Setting* DependentVariable::pSetting(int index) const
{
    if (index < 0 || index >= lnumberSettings)
    {
        return nullptr;
    }
    return lsettings[index];
}

int DependentVariable::n() const
{
    return lpActorSet->n();
}

int DependentVariable::id() const
{
    return pData()->id();
}

ChangeContributionMap* DependentVariable::newChangeContributions()
{
    // Frees the previous map, so no pointer to it may be used after this call. The member is set
    // to null before the allocation so that, if new throws, the destructor does not delete the old
    // map a second time.
    delete lpChangeContributions;
    lpChangeContributions = nullptr;
    lpChangeContributions = new ChangeContributionMap();
    return lpChangeContributions;
}

ChangeContributionMap* DependentVariable::releaseChangeContributions()
{
    // Clearing the member keeps the destructor and newChangeContributions from deleting a map that
    // now belongs to the caller. The result is null when there was no map.
    ChangeContributionMap* pContributions = lpChangeContributions;
    lpChangeContributions = nullptr;
    return pContributions;
}

// Counters.

void DependentVariable::incrementAcceptances(int type)
{
    // at() checks the range, so a type outside 0 to 9 throws std::out_of_range instead of touching
    // other memory; a negative type becomes a huge index and throws as well.
    lacceptances.at(type)++;
}

void DependentVariable::incrementRejections(int type)
{
    lrejections.at(type)++;
}

int DependentVariable::acceptances(int type) const
{
    return lacceptances.at(type);
}

int DependentVariable::rejections(int type) const
{
    return lrejections.at(type);
}

} // namespace korva
