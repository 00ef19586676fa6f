#ifndef KORVA_RINTERFACE_STATISTICRESULTS_H
#define KORVA_RINTERFACE_STATISTICRESULTS_H

#include <string>
#include <vector>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;
class EffectInfo;
class EpochSimulation;
class Model;
class StatisticCalculator;

// One row of an effects data frame, as the result routines read it.
struct EffectRow
{
    // The variable of the row's frame: the first entry of its "name" column.
    std::string lvariableName;
    // The row's own "name" entry.
    std::string lname;
    std::string lshortName;
    std::string ltype;
    std::string lnetType;
    std::string lrateType;
    std::string linteraction1;
    std::string lsetting;
    // As R gives them (from 1); read only for basic-rate, setting-rate and
    // scale rows, 0 for every other row.
    int lgroup;
    int lperiod;
    // Null for basic-rate, setting-rate and scale rows and for rows of an
    // unknown type; every other row must carry a description of the model.
    const EffectInfo* lpEffectInfo;
};

// The rows of all effects data frames of a run, in list and row order,
// read once per call. The columns are found by the names of the first
// frame; every frame must have them in the same places. Faults in the
// frames raise an RError naming the routine, frame, row and column, and
// every effect pointer is tested against the model before it is used.
class EffectRows
{
public:
    // what: the routine, e.g. "getTargets".
    EffectRows(SEXP effects, const Model* pModel, const std::string& what);

    const std::vector<EffectRow>& rRows() const
    {
        return lrows;
    }

    int size() const
    {
        return static_cast<int>(lrows.size());
    }

private:
    std::vector<EffectRow> lrows;
};

// Whether a row's statistics are labelled by the result attributes: the
// evaluation, endowment and creation rows of every variable.
bool labelledRow(const EffectRow& rRow);

// The per-row statistics of one period (from 0) of one group (from 0):
// entry j of statistics for every row j and, when a simulation is given,
// entry j of scores with the score the simulation accumulated for the row
// (read, not computed); with a null simulation the scores are left
// untouched. Both vectors must already hold one entry per row. An unknown
// rate effect raises the RError "Unexpected rate effect <shortName>\n", a
// covariate rate effect of no covariate "No individual covariate named
// <name>." Basic-rate, setting-rate and scale rows
// carry their distance only in their own group and period, 0 elsewhere;
// endowment statistics of network variables are reported negated. A row of
// an unknown type raises the RError "invalid effect type <type>\n".
void getStatistics(const EffectRows& rRows, const StatisticCalculator& rCalculator,
    int period, int group, const Data* pData, const EpochSimulation* pSimulation,
    std::vector<double>* pStatistics, std::vector<double>* pScores);

// The per-actor values of one labelled row, owned by the calculator; null
// (and 0 values) for a labelled row whose per-actor values are not reported.
struct ActorValues
{
    const double* lpValues;
    int lcount;
};

// Appends one entry per labelled row, in row order: the calculator's
// per-actor array of the rows of one-mode network and behaviour variables
// (with as many values as the effect's own variable has actors, senders
// for a network), and a null entry for the others. The arrays die with the
// calculator. Nothing happens with a null out.
void getActorStatistics(const EffectRows& rRows, const StatisticCalculator& rCalculator,
    const Data* pData, std::vector<ActorValues>* pOut);

// Puts each entry of values that has an array into the same slot of
// slotList as a new real vector; slots beyond the list are dropped.
void setActorStatistics(const std::vector<ActorValues>& rValues, SEXP slotList);

// The name attributes of per-row results: one entry per labelled row of
// the effect's short name, the type, the row's "name" and its "netType".
// When target is neither null nor R NULL, attaches them to it as
// "effectNames", "effectTypes", "networkNames" and "networkTypes". Returns
// the "networkTypes" vector (new, unprotected: the caller protects it),
// whose length is the number of labelled rows.
SEXP createRObjectAttributes(const EffectRows& rRows, SEXP target);

} // namespace korva

#endif
