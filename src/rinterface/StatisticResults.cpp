// Statistics, per-actor statistics and their labels, laid out by the rows
// of the effects data frames.
#include "rinterface/StatisticResults.h"
#include "rinterface/Protected.h"

#include <stdexcept>
#include <utility>

#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "effects/rate/DiffusionRateEffectKinds.h"
#include "engine/BehaviorVariable.h"
#include "engine/DependentVariable.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/SdeSimulation.h"
#include "model/EffectInfo.h"
#include "rinterface/EffectRoutines.h"
#include "rinterface/RObjects.h"
#include "statistics/StatisticCalculator.h"
#include "utils/RError.h"

namespace korva
{

namespace
{

typedef EffectColumns Col;

// Tells rows that stand for a rate or scale parameter from rate effects. The former carry a group
// and a period and no effect description, which is why the constructor and getStatistics both
// branch on this test.
bool parameterRow(const std::string& type, const std::string& shortName)
{
    return type == "rate" && (shortName == "Rate" || shortName == "scale");
}

// Must list the same types as the branches of getStatistics. A type handled there but missing here
// would arrive with a null effect description.
bool knownType(const std::string& type)
{
    return type == "rate" || type == "eval" || type == "endow" || type == "creation" ||
        type == "gmm";
}

// Decides between a real array and a null entry in getActorStatistics. A labelled row of another
// kind, such as "bipartite", still takes up its slot.
bool reportedActorStatistics(const EffectRow& rRow)
{
    return rRow.lnetType == "oneMode" || rRow.lnetType == "behavior";
}

// The distance of a basic-rate, setting-rate or scale row in its own group
// and period.
double rateRowStatistic(const EffectRow& rRow, const StatisticCalculator& rCalculator,
    int period, const Data* pData)
{
    // The net type is tested before the setting, so a setting named on a behavior or continuous
    // row has no effect. For a continuous row the distance is taken over the period as a whole,
    // not for the named variable.
    if (rRow.lnetType == "behavior")
    {
        const LongitudinalData* pVariable = pData->pBehaviorData(rRow.lvariableName);
        return rCalculator.distance(pVariable, period);
    }
    if (rRow.lnetType == "continuous")
    {
        return rCalculator.totalDistance(period);
    }
    const LongitudinalData* pVariable = pData->pNetworkData(rRow.lvariableName);
    if (!rRow.lsetting.empty())
    {
        return rCalculator.settingDistance(pVariable, rRow.lsetting, period);
    }
    return rCalculator.distance(pVariable, period);
}

// The number of actors of the dependent variable of that name (senders for
// a network), 0 when the group has none.
int actorCount(const Data* pData, const std::string& name)
{
    // The lookups run in a fixed order: network, behavior, continuous. The result gives the length
    // of a bare array of the calculator, so it must be asked for the same variable the array was
    // made for.
    if (const LongitudinalData* pVariable = pData->pNetworkData(name))
    {
        return pVariable->n();
    }
    if (const LongitudinalData* pVariable = pData->pBehaviorData(name))
    {
        return pVariable->n();
    }
    if (const LongitudinalData* pVariable = pData->pContinuousData(name))
    {
        return pVariable->n();
    }
    return 0;
}

// The simulated variable of that name; its absence is a mismatch between
// the effects frames and the group.
const DependentVariable* simulatedVariable(const EpochSimulation& rSimulation,
    const std::string& name)
{
    // Throwing here lets the callers use the result without a null test of their own.
    const DependentVariable* pVariable = rSimulation.pVariable(name);
    if (!pVariable)
    {
        throw std::invalid_argument("getStatistics: the simulation has no variable '" +
            name + "'");
    }
    return pVariable;
}

// The score of a basic-rate, setting-rate or scale row in its own group and
// period.
double rateRowScore(const EffectRow& rRow, const EpochSimulation& rSimulation)
{
    // Follows the same cases as rateRowStatistic, so that score and statistic of a row describe
    // the same parameter. The continuous case comes first because its score is kept by the SDE
    // simulation and needs no lookup of a variable by name.
    if (rRow.lnetType == "continuous")
    {
        const SdeSimulation* pSdeSimulation = rSimulation.pSdeSimulation();
        if (!pSdeSimulation)
        {
            throw std::invalid_argument("getStatistics: the simulation has no continuous "
                "variable for the scale row of '" + rRow.lvariableName + "'");
        }
        return pSdeSimulation->basicScaleScore();
    }
    const DependentVariable* pVariable = simulatedVariable(rSimulation, rRow.lvariableName);
    if (rRow.lnetType != "behavior" && !rRow.lsetting.empty())
    {
        return pVariable->settingRateScore(rRow.lsetting);
    }
    return pVariable->basicRateScore();
}

// Finds the score method by the row's short name, then calls it on the variable whose rate is
// modelled, with the network whose degrees drive that rate. A new structural rate effect needs an
// entry in this table, or its rows end in the RError below.
double structuralRateScore(const EffectRow& rRow, const EpochSimulation& rSimulation)
{
    typedef double (DependentVariable::*DegreeScore)(const NetworkVariable*) const;
    static const std::pair<const char*, DegreeScore> scores[] = {
        {"outRate", &DependentVariable::outDegreeScore},
        {"inRate", &DependentVariable::inDegreeScore},
        {"recipRate", &DependentVariable::reciprocalDegreeScore},
        {"outRateInv", &DependentVariable::inverseOutDegreeScore},
        {"outRateLog", &DependentVariable::logOutDegreeScore},
        {"inRateInv", &DependentVariable::inverseInDegreeScore},
        {"inRateLog", &DependentVariable::logInDegreeScore},
        {"recipRateInv", &DependentVariable::inversereciprocalDegreeScore},
        {"recipRateLog", &DependentVariable::logreciprocalDegreeScore},
    };
    DegreeScore score = nullptr;
    for (const auto& entry : scores)
    {
        if (rRow.lshortName == entry.first)
        {
            score = entry.second;
        }
    }
    if (!score)
    {
        throw RError("Unexpected rate effect " + rRow.lshortName + "\n");
    }
    const DependentVariable* pOwner = simulatedVariable(rSimulation, rRow.lvariableName);
    // An empty interaction means that the variable's own network drives its rate. With
    // "friendship" there, a row of the variable "drinking" uses the degrees in friendship.
    const std::string& networkName =
        rRow.linteraction1.empty() ? rRow.lvariableName : rRow.linteraction1;
    const DependentVariable* pNetwork = simulatedVariable(rSimulation, networkName);
    // The cast to NetworkVariable below is unchecked, so the kind must be settled first.
    if (!pNetwork->networkVariable())
    {
        throw std::invalid_argument("getStatistics: '" + networkName +
            "' is no network variable of the simulation");
    }
    return (pOwner->*score)(static_cast<const NetworkVariable*>(pNetwork));
}

// The name is looked up among constant covariates, then changing ones, then the simulated behavior
// variables. The first match wins, so the order matters if a name occurs in more than one place.
double covariateRateScore(const EffectRow& rRow, const Data* pData,
    const EpochSimulation& rSimulation)
{
    const DependentVariable* pOwner = simulatedVariable(rSimulation, rRow.lvariableName);
    if (const ConstantCovariate* pCovariate = pData->pConstantCovariate(rRow.linteraction1))
    {
        return pOwner->constantCovariateScore(pCovariate);
    }
    if (const ChangingCovariate* pCovariate = pData->pChangingCovariate(rRow.linteraction1))
    {
        return pOwner->changingCovariateScore(pCovariate);
    }
    // Asks the simulation directly and not through simulatedVariable, because a missing name here
    // calls for the covariate message below.
    const DependentVariable* pVariable = rSimulation.pVariable(rRow.linteraction1);
    if (pVariable && pVariable->behaviorVariable())
    {
        return pOwner->behaviorVariableScore(static_cast<const BehaviorVariable*>(pVariable));
    }
    throw RError("No individual covariate named " + rRow.linteraction1 + ".");
}

} // namespace

EffectRows::EffectRows(SEXP effects, const Model* pModel, const std::string& what)
{
    checkedList(effects, what + ": the effects data frames");
    const R_xlen_t frameCount = XLENGTH(effects);
    // Without a first frame there are no column names to look up, so an empty list gives zero rows
    // before the columns are sought.
    if (frameCount == 0)
    {
        return;
    }
    const EffectColumns columns = getColNosOfFirstFrame(effects, what);
    for (R_xlen_t f = 0; f < frameCount; f++)
    {
        EffectsFrame frame(VECTOR_ELT(effects, f), columns,
            what + ": frame " + std::to_string(f + 1));
        // The variable's name is read from row 0 below, which an empty frame lacks.
        if (frame.rows() == 0)
        {
            continue;
        }
        const std::string variableName = frame.stringValue(Col::NAME, 0);
        for (int i = 0; i < frame.rows(); i++)
        {
            EffectRow row;
            row.lvariableName = variableName;
            row.lname = frame.stringValue(Col::NAME, i);
            row.lshortName = frame.stringValue(Col::SHORT_NAME, i);
            row.ltype = frame.stringValue(Col::TYPE, i);
            row.lnetType = frame.stringValue(Col::NET_TYPE, i);
            row.lrateType = frame.stringValue(Col::RATE_TYPE, i);
            row.linteraction1 = frame.stringValue(Col::INTERACTION1, i);
            row.lsetting = frame.stringValue(Col::SETTING, i);
            // These defaults stay for rows that the branches below do not fill. A row of unknown
            // type is therefore kept with a null description, and is refused when getStatistics
            // reaches it.
            row.lgroup = 0;
            row.lperiod = 0;
            row.lpEffectInfo = nullptr;
            if (parameterRow(row.ltype, row.lshortName))
            {
                row.lgroup = frame.integerValue(Col::GROUP, i);
                row.lperiod = frame.integerValue(Col::PERIOD, i);
            }
            else if (knownType(row.ltype))
            {
                row.lpEffectInfo = frame.pEffectInfo(Col::EFFECT_PTR, i, pModel, false);
            }
            lrows.push_back(std::move(row));
        }
    }
}

// Rate and "gmm" rows are left out. The routines that build labels, per-actor values and change
// contributions all filter with this test, and so entry k means the same row in each of them. For
// rows rate, eval, gmm, endow, entry 0 is the eval row and entry 1 the endow row.
bool labelledRow(const EffectRow& rRow)
{
    return rRow.ltype == "eval" || rRow.ltype == "endow" || rRow.ltype == "creation";
}

// Takes each row through one of three paths: a parameter row gives a distance, a rate effect or
// other effect gives the calculator's statistic, and an unknown type throws. Scores are read from
// the simulation along the same paths. An exception at row j leaves the entries before j already
// written.
void getStatistics(const EffectRows& rRows, const StatisticCalculator& rCalculator,
    int period, int group, const Data* pData, const EpochSimulation* pSimulation,
    std::vector<double>* pStatistics, std::vector<double>* pScores)
{
    const std::vector<EffectRow>& rows = rRows.rRows();
    // Longer vectors are accepted, and their entries past the last row are left as they were.
    if (!pStatistics || pStatistics->size() < rows.size())
    {
        throw std::invalid_argument("getStatistics: one statistic per effect row expected");
    }
    const bool scored = pSimulation != nullptr;
    if (scored && (!pScores || pScores->size() < rows.size()))
    {
        throw std::invalid_argument("getStatistics: one score per effect row expected");
    }

    std::vector<double>& statistics = *pStatistics;
    for (std::size_t j = 0; j < rows.size(); j++)
    {
        const EffectRow& row = rows[j];
        const std::string& type = row.ltype;
        // Both values start from 0 for each row, which is what a parameter row of another group or
        // period reports.
        double statistic = 0.0;
        double score = 0.0;
        if (type == "rate")
        {
            if (parameterRow(type, row.lshortName))
            {
                // Rows count groups and periods from 1, the arguments from 0: the row for group 1,
                // period 2 matches group 0 and period 1.
                if (row.lperiod == period + 1 && row.lgroup == group + 1)
                {
                    statistic = rateRowStatistic(row, rCalculator, period, pData);
                    if (scored)
                    {
                        score = rateRowScore(row, *pSimulation);
                    }
                }
            }
            else
            {
                // The description is set here, since the constructor leaves it null just for
                // parameter rows and unknown types. The rate type matters only for the score, so
                // it is not looked at when there is no simulation.
                statistic = rCalculator.statistic(row.lpEffectInfo);
                if (row.lrateType == "structural")
                {
                    if (scored)
                    {
                        score = structuralRateScore(row, *pSimulation);
                    }
                }
                else if (row.lrateType == "diffusion")
                {
                    if (scored)
                    {
                        // The name is tested before the simulation is asked, so that an unlisted
                        // diffusion effect raises an error and does not yield a score.
                        if (!diffusionRateEffectName(row.lshortName))
                        {
                            throw RError("Unexpected rate effect " + row.lshortName + "\n");
                        }
                        score = pSimulation->score(row.lpEffectInfo);
                    }
                }
                else if (scored)
                {
                    score = covariateRateScore(row, pData, *pSimulation);
                }
            }
        }
        else if (type == "eval" || type == "creation" || type == "gmm" || type == "endow")
        {
            statistic = rCalculator.statistic(row.lpEffectInfo);
            // Only the statistic changes sign, not the score: a value of 5 is reported as -5 for a
            // network's endowment row and stays 5 for a behavior row.
            if (type == "endow" && row.lnetType != "behavior")
            {
                statistic = -statistic;
            }
            if (scored)
            {
                score = pSimulation->score(row.lpEffectInfo);
            }
        }
        else
        {
            throw RError("invalid effect type " + type + "\n");
        }
        statistics[j] = statistic;
        if (scored)
        {
            (*pScores)[j] = score;
        }
    }
}

// Appends without clearing, so a caller that reuses the vector must empty it first. The pointers
// are borrowed and not copied, and must be used up while the calculator exists.
void getActorStatistics(const EffectRows& rRows, const StatisticCalculator& rCalculator,
    const Data* pData, std::vector<ActorValues>* pOut)
{
    if (!pOut)
    {
        return;
    }
    for (const EffectRow& row : rRows.rRows())
    {
        if (!labelledRow(row))
        {
            continue;
        }
        // The null entry is appended even when nothing is reported, to keep the positions in line
        // with the labels.
        ActorValues values = {nullptr, 0};
        if (reportedActorStatistics(row))
        {
            values.lpValues = rCalculator.actorStatistics(row.lpEffectInfo);
            // The calculator's array has one value per actor of the
            // effect's own variable.
            values.lcount = actorCount(pData, row.lpEffectInfo->variableName());
        }
        pOut->push_back(values);
    }
}

// Slot k takes entry k, and a null entry leaves its slot as it was. The caller must keep slotList
// protected, because each new vector is allocated here and is reachable from R only once it is
// stored in the list.
void setActorStatistics(const std::vector<ActorValues>& rValues, SEXP slotList)
{
    const std::size_t slots = static_cast<std::size_t>(XLENGTH(slotList));
    for (std::size_t k = 0; k < rValues.size() && k < slots; k++)
    {
        if (rValues[k].lpValues)
        {
            SET_VECTOR_ELT(slotList, k, newDoubleVector(rValues[k].lpValues, rValues[k].lcount));
        }
    }
}

// Counts the labelled rows first, as R vectors have a fixed length, then fills the four vectors in
// a second pass with the same filter.
SEXP createRObjectAttributes(const EffectRows& rRows, SEXP target)
{
    R_xlen_t count = 0;
    for (const EffectRow& row : rRows.rRows())
    {
        count += labelledRow(row) ? 1 : 0;
    }
    // All four are protected together, since each further allocation, Rf_mkChar included, may run
    // R's garbage collector.
    Protected effectNames(Rf_allocVector(STRSXP, count));
    Protected effectTypes(Rf_allocVector(STRSXP, count));
    Protected networkNames(Rf_allocVector(STRSXP, count));
    Protected networkTypes(Rf_allocVector(STRSXP, count));
    R_xlen_t k = 0;
    for (const EffectRow& row : rRows.rRows())
    {
        if (!labelledRow(row))
        {
            continue;
        }
        // The description can be used without a null test because the constructor reads one for
        // each eval, endow and creation row.
        SET_STRING_ELT(effectNames.get(), k,
            Rf_mkChar(row.lpEffectInfo->effectName().c_str()));
        SET_STRING_ELT(effectTypes.get(), k, Rf_mkChar(row.ltype.c_str()));
        SET_STRING_ELT(networkNames.get(), k, Rf_mkChar(row.lname.c_str()));
        SET_STRING_ELT(networkTypes.get(), k, Rf_mkChar(row.lnetType.c_str()));
        k++;
    }
    // The attributes keep the vectors alive through target. Without a target, the returned vector
    // is the only one of the four that remains of use.
    if (target && target != R_NilValue)
    {
        Rf_setAttrib(target, Rf_install("effectNames"), effectNames.get());
        Rf_setAttrib(target, Rf_install("effectTypes"), effectTypes.get());
        Rf_setAttrib(target, Rf_install("networkNames"), networkNames.get());
        Rf_setAttrib(target, Rf_install("networkTypes"), networkTypes.get());
    }
    return networkTypes.get();
}

} // namespace korva
