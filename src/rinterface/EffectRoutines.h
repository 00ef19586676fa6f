#ifndef KORVA_RINTERFACE_EFFECTROUTINES_H
#define KORVA_RINTERFACE_EFFECTROUTINES_H

#include <array>
#include <string>

#define R_NO_REMAP
#include <Rinternals.h>

#include "rinterface/ExternalPointers.h"

namespace korva
{

class EffectInfo;
class Model;

// The zero-based positions, in an effects data frame, of the columns that
// the routines read; -1 for a column not found. The R side describes each
// dependent variable's model terms by one such frame, one row per term.
class EffectColumns
{
public:
    enum Column
    {
        NET_TYPE,
        NAME,
        SHORT_NAME,
        PARM,
        INTERACTION1,
        INTERACTION2,
        INITIAL_VALUE,
        TYPE,
        GROUP,
        PERIOD,
        EFFECT_PTR,
        RATE_TYPE,
        EFFECT1,
        EFFECT2,
        EFFECT3,
        SETTING,
        COUNT
    };

    EffectColumns()
    {
        lpositions.fill(-1);
    }

    int operator[](Column column) const
    {
        return lpositions[column];
    }

    int& operator[](Column column)
    {
        return lpositions[column];
    }

    // The name of the column in the frame ("netType", "shortName", ...).
    static const char* name(Column column);

private:
    std::array<int, COUNT> lpositions;
};

// Finds the columns by the names of one frame (a character vector; the
// last of equal names wins). A missing column raises its RError, the
// first in the order of the columns; "type" is checked last.
EffectColumns getColNos(SEXP columnNames);

// The columns of the first of a list of frames (the list must not be empty);
// EffectsFrame checks that every other frame has them in the same places.
EffectColumns getColNosOfFirstFrame(SEXP frames, const std::string& what);

// Reads the rows of one effects frame through the positions of the first
// frame. Construction checks that the frame is a list holding each found
// column at the same position as the first frame; every read checks the
// column's R type, length and NA-ness and raises an RError naming the
// frame, row and column otherwise.
class EffectsFrame
{
public:
    // what names the frame in messages, e.g. "effects: frame 2".
    EffectsFrame(SEXP frame, const EffectColumns& columns, std::string what);

    // The length of the frame's first column.
    int rows() const
    {
        return lrows;
    }

    std::string stringValue(EffectColumns::Column column, int row) const;
    int integerValue(EffectColumns::Column column, int row) const;
    double doubleValue(EffectColumns::Column column, int row) const;

    // The description at the address of an effect pointer of a list column
    // ("effectPtr", "effect1" to "effect3"), tested against the model's own
    // descriptions before anything is read through it. Null for R NULL (or
    // a whole column of R NULL) or a null address, if nullAllowed.
    EffectInfo* pEffectInfo(EffectColumns::Column column, int row, const Model* pModel,
        bool nullAllowed) const;

    // "<what>, row <row + 1>".
    std::string where(int row) const;

private:
    SEXP column(EffectColumns::Column column, int row) const;
    std::string where(EffectColumns::Column column, int row) const;

    SEXP lframe;
    EffectColumns lcolumns;
    std::string lwhat;
    int lrows;
};

// Fills the model from one effects frame of the named variable: basic-rate,
// setting-rate and scale rows store their starting values, every other row
// becomes a description. Returns a new list with one effect pointer per row
// (null address for the parameter rows); the caller protects it.
SEXP createEffects(const EffectsFrame& frame, Model* pModel, const GroupList* pGroups,
    const std::string& variableName);

// Adds the user-defined interactions of one frame with rows; their components
// must be descriptions of the same model. Returns a new list with one effect
// pointer per row; the caller protects it.
SEXP createInteractionEffects(const EffectsFrame& frame, Model* pModel,
    const std::string& variableName);

// Copies a parameter vector into the model before a run: theta holds one
// value per row of all frames together, in order. Rate and scale rows go to
// the model's stores, every other row to the description its "effectPtr"
// addresses. Faults raise an RError; rows before the fault keep their
// new values.
void updateParameters(SEXP effectsFrames, SEXP theta, const GroupList* pGroups, Model* pModel);

} // namespace korva

#endif
