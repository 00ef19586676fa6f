// effects and interactionEffects, and the reading of effects data frames
// that the simulation and statistics routines share.
#include "rinterface/EffectRoutines.h"
#include "rinterface/Protected.h"

#include <climits>
#include <cstring>
#include <memory>
#include <utility>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

namespace korva
{

namespace
{

typedef EffectColumns Col;

// Indexed by EffectColumns::Column, so the names must stand in the order of the enumerators. A
// column added to the enum needs its name at the same place here; otherwise lookups and messages
// use the wrong names.
const char* const COLUMN_NAMES[Col::COUNT] = {"netType", "name", "shortName", "parm",
    "interaction1", "interaction2", "initialValue", "type", "group", "period", "effectPtr",
    "rateType", "effect1", "effect2", "effect3", "setting"};

// The messages for missing columns, in the order in which they are checked.
const std::pair<Col::Column, const char*> MISSING_COLUMN_MESSAGES[] = {
    {Col::NET_TYPE, "cannot find nettype"},
    {Col::NAME, "cannot find network name"},
    {Col::SHORT_NAME, "cannot find effectName"},
    {Col::PARM, "cannot find internal parameter"},
    {Col::INTERACTION1, "cannot find interaction1"},
    {Col::INTERACTION2, "cannot find interaction2"},
    {Col::INITIAL_VALUE, "cannot find initial value"},
    {Col::GROUP, "cannot find group"},
    {Col::PERIOD, "cannot find period"},
    {Col::EFFECT_PTR, "cannot find effect pointer"},
    {Col::RATE_TYPE, "cannot find rate type"},
    {Col::EFFECT1, "cannot find effect1"},
    {Col::EFFECT2, "cannot find effect2"},
    {Col::EFFECT3, "cannot find effect3"},
    {Col::SETTING,
        "cannot find setting col; reconstruct effects object with this version of Lindvar"},
    // Every row is classified by its type, so a frame without one is unusable.
    {Col::TYPE, "cannot find effect type"},
};

// What a row of an effects frame stands for. The first three kinds are values kept by the model
// itself; EFFECT rows have a description object of their own, and therefore an address to give to
// R.
enum class RowKind
{
    BASIC_RATE,
    SETTING_RATE,
    SCALE,
    EFFECT
};

// Classifies a row by exact, case-sensitive text. Type "rate" with short name "Rate" is a basic
// rate when the setting is empty and a setting rate otherwise. A "rate" row with any other short
// name except "scale" is an ordinary effect. The setting plays no part for scale rows; the callers
// refuse one there. createEffects and updateParameters both use this function, so a row is treated
// alike when the model is built and when it is updated.
RowKind rowKind(const std::string& type, const std::string& shortName,
    const std::string& setting)
{
    if (type == "rate" && shortName == "Rate")
    {
        return setting.empty() ? RowKind::BASIC_RATE : RowKind::SETTING_RATE;
    }
    if (type == "rate" && shortName == "scale")
    {
        return RowKind::SCALE;
    }
    return RowKind::EFFECT;
}

// Each group has one period fewer than observations: groups of 3 and 4 observations give 5. The
// sum fits in int because setupData refuses groups whose periods together exceed INT_MAX.
int totalPeriods(const GroupList& groups)
{
    int periods = 0;
    for (const Data* pData : groups)
    {
        periods += pData->observationCount() - 1;
    }
    return periods;
}

std::string rangeText(int first, int last)
{
    return "[" + std::to_string(first) + "," + std::to_string(last) + "]";
}

// Stores the value of a basic-rate or setting-rate row in the model, after
// checking the row's group, period and variable. behaviorSettingMessage is
// the text (completed by the variable name) for a setting on a behaviour
// variable.
void storeRate(const EffectsFrame& frame, int row, Model* pModel, const GroupList* pGroups,
    const std::string& variableName, const std::string& netType, const std::string& setting,
    double value, const char* behaviorSettingMessage)
{
    // Group and period count from 1 in the frame and from 0 in the C++ calls, hence the
    // subtractions below. Every check comes before the store, so a refused row leaves the model as
    // it was.
    const int group = frame.integerValue(Col::GROUP, row);
    const int period = frame.integerValue(Col::PERIOD, row);
    const int groups = static_cast<int>(pGroups->size());
    if (group < 1 || group > groups)
    {
        throw RError(frame.where(row) + ": the group " + std::to_string(group) +
            " is not in the range " + rangeText(1, groups));
    }
    Data* pData = (*pGroups)[group - 1];
    const bool behavior = netType == "behavior";
    if (!setting.empty() && behavior)
    {
        throw RError(behaviorSettingMessage + variableName);
    }
    // Both pointers are kept because a basic rate takes any longitudinal variable, while a setting
    // rate takes a network. Any netType other than "behavior" is looked up among the networks.
    LongitudinalData* pVariable = nullptr;
    NetworkLongitudinalData* pNetwork = nullptr;
    if (behavior)
    {
        pVariable = pData->pBehaviorData(variableName);
    }
    else
    {
        pNetwork = pData->pNetworkData(variableName);
        pVariable = pNetwork;
    }
    if (!pVariable)
    {
        throw RError(frame.where(row) + ": group " + std::to_string(group) + " has no " +
            (behavior ? "behavior" : "network") + " variable named \"" + variableName + "\"");
    }
    // The period is counted within the row's own group, not over all groups. A variable with 4
    // observations accepts periods 1 to 3, and period 3 is stored at index 2.
    const int periods = pVariable->observationCount() - 1;
    if (period < 1 || period > periods)
    {
        throw RError(frame.where(row) + ": the period " + std::to_string(period) +
            " is not in the range " + rangeText(1, periods) + " of group " +
            std::to_string(group));
    }
    if (setting.empty())
    {
        pModel->basicRateParameter(pVariable, period - 1, value);
    }
    else
    {
        // pNetwork cannot be null here: a setting on a behavior variable was refused above, and a
        // network that was not found has already raised the error for a missing variable.
        pModel->settingRateParameter(pNetwork, setting, period - 1, value);
    }
}

// Of the row's position columns only the period is used; group and variable name have no influence
// on where a scale value goes.
void storeScale(const EffectsFrame& frame, int row, Model* pModel, double value)
{
    // The model refuses a period out of range with its own R error.
    pModel->basicScaleParameter(frame.integerValue(Col::PERIOD, row) - 1, value);
}

} // namespace

const char* EffectColumns::name(Column column)
{
    return COLUMN_NAMES[column];
}

EffectColumns getColNos(SEXP columnNames)
{
    EffectColumns columns;
    // Names that are not a character vector, such as the NULL of an unnamed list, leave all
    // positions at -1, so the checks below end with "cannot find nettype".
    if (TYPEOF(columnNames) == STRSXP)
    {
        for (R_xlen_t i = 0; i < XLENGTH(columnNames) && i <= INT_MAX; i++)
        {
            SEXP entry = STRING_ELT(columnNames, i);
            if (entry == NA_STRING)
            {
                continue;
            }
            for (int c = 0; c < Col::COUNT; c++)
            {
                if (std::strcmp(CHAR(entry), COLUMN_NAMES[c]) == 0)
                {
                    columns[static_cast<Col::Column>(c)] = static_cast<int>(i);
                }
            }
        }
    }
    // The table has an entry for every column, so a result that is returned holds no -1.
    for (const auto& check : MISSING_COLUMN_MESSAGES)
    {
        if (columns[check.first] < 0)
        {
            throw RError(check.second);
        }
    }
    return columns;
}

EffectColumns getColNosOfFirstFrame(SEXP frames, const std::string& what)
{
    SEXP first = listElement(frames, 0, what + ": the effects data frames");
    return getColNos(Rf_getAttrib(first, R_NamesSymbol));
}

// Keeps the R object without protecting it, so the frame must stay reachable from the routine's
// arguments for as long as this reader is used. The columns are copied.
EffectsFrame::EffectsFrame(SEXP frame, const EffectColumns& columns, std::string what) :
    lframe(frame),
    lcolumns(columns),
    lwhat(std::move(what)),
    lrows(0)
{
    checkedList(frame, lwhat);
    SEXP names = Rf_getAttrib(frame, R_NamesSymbol);
    for (int c = 0; c < Col::COUNT; c++)
    {
        const int position = lcolumns[static_cast<Col::Column>(c)];
        if (position < 0)
        {
            continue;
        }
        // The order of the tests matters: the type and length of the names are settled before
        // STRING_ELT reads them. Testing the position against the frame's own length as well is
        // what lets column() call VECTOR_ELT without a further check.
        if (TYPEOF(names) != STRSXP || position >= XLENGTH(names) ||
            position >= XLENGTH(frame) || STRING_ELT(names, position) == NA_STRING ||
            std::strcmp(CHAR(STRING_ELT(names, position)), COLUMN_NAMES[c]) != 0)
        {
            throw RError(lwhat + ": the column \"" + COLUMN_NAMES[c] +
                "\" is not where it is in the first frame");
        }
    }
    // A frame without columns keeps zero rows. The other columns are not compared in length here;
    // a short one is found when a row beyond its end is read.
    if (XLENGTH(frame) > 0)
    {
        const R_xlen_t rows = Rf_xlength(VECTOR_ELT(frame, 0));
        if (rows > INT_MAX)
        {
            throw RError(lwhat + ": too many rows");
        }
        lrows = static_cast<int>(rows);
    }
}

std::string EffectsFrame::where(int row) const
{
    return lwhat + ", row " + std::to_string(row + 1);
}

std::string EffectsFrame::where(EffectColumns::Column column, int row) const
{
    return where(row) + ", column \"" + COLUMN_NAMES[column] + "\"";
}

// Returns the whole R column. The row serves only to make the message more precise.
SEXP EffectsFrame::column(EffectColumns::Column column, int row) const
{
    const int position = lcolumns[column];
    if (position < 0)
    {
        throw RError(where(column, row) + ": the column is missing");
    }
    return VECTOR_ELT(lframe, position);
}

std::string EffectsFrame::stringValue(EffectColumns::Column column, int row) const
{
    return stringElement(this->column(column, row), row, where(column, row));
}

int EffectsFrame::integerValue(EffectColumns::Column column, int row) const
{
    return integerElement(this->column(column, row), row, where(column, row));
}

double EffectsFrame::doubleValue(EffectColumns::Column column, int row) const
{
    return doubleElement(this->column(column, row), row, where(column, row));
}

EffectInfo* EffectsFrame::pEffectInfo(EffectColumns::Column column, int row,
    const Model* pModel, bool nullAllowed) const
{
    SEXP values = this->column(column, row);
    SEXP element = R_NilValue;
    // A column that is NULL as a whole counts as a null pointer in every row, so it cannot be
    // passed to listElement, which is for real lists.
    if (values != R_NilValue)
    {
        element = listElement(values, row, where(column, row));
    }
    void* address = nullptr;
    if (element != R_NilValue)
    {
        // The error is thrown again with the frame, row and column in front, which
        // effectPointerAddress cannot know.
        try
        {
            address = effectPointerAddress(element);
        }
        catch (const RError& error)
        {
            throw RError(where(column, row) + ": " + error.what());
        }
    }
    if (!address)
    {
        if (nullAllowed)
        {
            return nullptr;
        }
        throw RError(where(column, row) + ": no effect pointer");
    }
    // Nothing is read through the address unless the model made it.
    EffectInfo* pEffectInfo = static_cast<EffectInfo*>(address);
    // The address is compared with the model's own descriptions before use, because a pointer kept
    // in R may belong to another model or to a description that is gone.
    if (!pModel->ownsEffect(pEffectInfo))
    {
        throw RError(where(column, row) +
            ": the effect pointer is not one of this model (of another model, or deleted)");
    }
    return pEffectInfo;
}

// Works row by row: read the cells, classify the row, then either store a value or add a
// description. A fault in a later row does not undo earlier ones; effects() discards the whole
// model in that case.
SEXP createEffects(const EffectsFrame& frame, Model* pModel, const GroupList* pGroups,
    const std::string& variableName)
{
    const int rows = frame.rows();
    Protected pointers(Rf_allocVector(VECSXP, rows));
    for (int i = 0; i < rows; i++)
    {
        // These cells are read whatever the row's kind, so a bad value in, say, "parm" is an error
        // even in a rate row that makes no use of it.
        std::string shortName = frame.stringValue(Col::SHORT_NAME, i);
        const int parm = frame.integerValue(Col::PARM, i);
        std::string interaction1 = frame.stringValue(Col::INTERACTION1, i);
        std::string interaction2 = frame.stringValue(Col::INTERACTION2, i);
        const double initialValue = frame.doubleValue(Col::INITIAL_VALUE, i);
        std::string type = frame.stringValue(Col::TYPE, i);
        std::string rateType = frame.stringValue(Col::RATE_TYPE, i);
        const std::string netType = frame.stringValue(Col::NET_TYPE, i);
        const std::string setting = frame.stringValue(Col::SETTING, i);

        // Stays null for rate and scale rows, so the result still has one pointer per row and
        // lines up with the frame.
        const void* address = nullptr;
        switch (rowKind(type, shortName, setting))
        {
        case RowKind::BASIC_RATE:
        case RowKind::SETTING_RATE:
            storeRate(frame, i, pModel, pGroups, variableName, netType, setting, initialValue,
                "setting found for behavior variable ");
            break;
        case RowKind::SCALE:
            if (!setting.empty())
            {
                throw RError("setting found for variable " + variableName);
            }
            storeScale(frame, i, pModel, initialValue);
            break;
        case RowKind::EFFECT:
            // The strings can be moved because they are local to this row and not needed again;
            // the classification has already been made.
            address = pModel->addEffect(variableName, std::move(shortName), std::move(type),
                initialValue, parm, std::move(interaction1), std::move(interaction2),
                std::move(rateType));
            break;
        }
        SET_VECTOR_ELT(pointers.get(), i, effectPointer(address));
    }
    return pointers.get();
}

// The first two components are required and the third may be null, so a row describes an
// interaction of two or three effects. Unlike createEffects, it does not look at the kind of row:
// every row adds a description.
SEXP createInteractionEffects(const EffectsFrame& frame, Model* pModel,
    const std::string& variableName)
{
    const int rows = frame.rows();
    Protected pointers(Rf_allocVector(VECSXP, rows));
    for (int i = 0; i < rows; i++)
    {
        std::string shortName = frame.stringValue(Col::SHORT_NAME, i);
        const double initialValue = frame.doubleValue(Col::INITIAL_VALUE, i);
        std::string type = frame.stringValue(Col::TYPE, i);
        const EffectInfo* pEffect1 = frame.pEffectInfo(Col::EFFECT1, i, pModel, false);
        const EffectInfo* pEffect2 = frame.pEffectInfo(Col::EFFECT2, i, pModel, false);
        const EffectInfo* pEffect3 = frame.pEffectInfo(Col::EFFECT3, i, pModel, true);
        const EffectInfo* pEffectInfo = pModel->addInteractionEffect(variableName,
            std::move(shortName), std::move(type), initialValue, pEffect1, pEffect2, pEffect3);
        SET_VECTOR_ELT(pointers.get(), i, effectPointer(pEffectInfo));
    }
    return pointers.get();
}

// Works in two passes: the first checks all frames and counts their rows, the second stores the
// values. A theta of the wrong length is therefore refused before the model is touched.
void updateParameters(SEXP effectsFrames, SEXP theta, const GroupList* pGroups, Model* pModel)
{
    const std::string what = "updateParameters";
    checkedList(effectsFrames, what + ": the effects data frames");
    const R_xlen_t frameCount = XLENGTH(effectsFrames);
    if (TYPEOF(theta) != REALSXP && TYPEOF(theta) != INTSXP)
    {
        throw RError(what + ": theta: expected a number vector, found " +
            Rf_type2char(TYPEOF(theta)));
    }
    EffectColumns columns;
    if (frameCount > 0)
    {
        columns = getColNosOfFirstFrame(effectsFrames, what);
    }
    std::vector<EffectsFrame> frames;
    frames.reserve(frameCount);
    R_xlen_t rowCount = 0;
    for (R_xlen_t f = 0; f < frameCount; f++)
    {
        frames.emplace_back(VECTOR_ELT(effectsFrames, f), columns,
            what + ": frame " + std::to_string(f + 1));
        rowCount += frames.back().rows();
    }
    // Empty frames take no values: frames of 3, 0 and 2 rows need 5 values, and the first row of
    // the third frame reads theta at index 3.
    if (XLENGTH(theta) != rowCount)
    {
        throw RError(what + ": theta has " + std::to_string(XLENGTH(theta)) +
            " values for " + std::to_string(rowCount) + " rows of effects");
    }

    R_xlen_t j = 0;
    for (const EffectsFrame& frame : frames)
    {
        // An empty frame has no row 0 from which to read the variable name. Skipping it leaves j
        // unchanged.
        if (frame.rows() == 0)
        {
            continue;
        }
        const std::string variableName = frame.stringValue(Col::NAME, 0);
        for (int i = 0; i < frame.rows(); i++)
        {
            const double value = doubleElement(theta, j, what + ": theta");
            // Raised before the test below, so that the message gives the element's position
            // counted from 1, as in R.
            j++;
            const std::string shortName = frame.stringValue(Col::SHORT_NAME, i);
            // A parameter that is not a finite number makes every rate or
            // probability it enters NaN, and a run would end as if it had
            // succeeded.
            if (!R_FINITE(value))
            {
                throw RError(what + ": theta: element " + std::to_string(j) + " (effect '" +
                    shortName + "' of variable '" + variableName + "') is " +
                    (ISNAN(value) ? "NaN" : value > 0 ? "Inf" : "-Inf") +
                    "; parameters must be finite");
            }
            const std::string type = frame.stringValue(Col::TYPE, i);
            const std::string setting = frame.stringValue(Col::SETTING, i);
            switch (rowKind(type, shortName, setting))
            {
            case RowKind::BASIC_RATE:
            case RowKind::SETTING_RATE:
                storeRate(frame, i, pModel, pGroups, variableName,
                    frame.stringValue(Col::NET_TYPE, i), setting, value,
                    "setting found for behavior variable ");
                break;
            case RowKind::SCALE:
                if (!setting.empty())
                {
                    throw RError("setting found for behavior variable " + variableName);
                }
                storeScale(frame, i, pModel, value);
                break;
            // No description is created here. The row must carry the pointer to one that this
            // model already owns; a null pointer is an error.
            case RowKind::EFFECT:
                frame.pEffectInfo(Col::EFFECT_PTR, i, pModel, false)->parameter(value);
                break;
            }
        }
    }
}

} // namespace korva

using namespace korva;

extern "C" {

// Builds a new model and returns a list of two: first a list holding the model pointer, then one
// list of effect pointers per frame. Those pointers stay usable only while the model lives.
SEXP effects(SEXP dataPointer, SEXP effectsFrames)
{
    return runRoutine([&]() {
        const GroupList* pGroups = pGroupList(dataPointer);
        checkedList(effectsFrames, "effects: the effects data frames");
        const R_xlen_t frameCount = XLENGTH(effectsFrames);
        // Owned here until R holds its pointer: a call that fails leaves no
        // model behind.
        std::unique_ptr<Model> pModel = std::make_unique<Model>();
        pModel->numberOfPeriods(totalPeriods(*pGroups));

        Protected frameLists(Rf_allocVector(VECSXP, frameCount));
        if (frameCount > 0)
        {
            const EffectColumns columns = getColNosOfFirstFrame(effectsFrames, "effects");
            for (R_xlen_t f = 0; f < frameCount; f++)
            {
                EffectsFrame frame(VECTOR_ELT(effectsFrames, f), columns,
                    "effects: frame " + std::to_string(f + 1));
                // The name in the first row stands for the whole frame. An empty frame gets an
                // empty name, which is never used because createEffects then has no rows to visit.
                const std::string variableName =
                    frame.rows() > 0 ? frame.stringValue(Col::NAME, 0) : std::string();
                SET_VECTOR_ELT(frameLists.get(), f,
                    createEffects(frame, pModel.get(), pGroups, variableName));
            }
        }

        Protected result(Rf_allocVector(VECSXP, 2));
        SET_VECTOR_ELT(result.get(), 1, frameLists.get());
        SEXP modelList = Rf_allocVector(VECSXP, 1);
        // The inner list is put into the protected result before modelPointer allocates; otherwise
        // a garbage collection at that moment could take it.
        SET_VECTOR_ELT(result.get(), 0, modelList);
        SET_VECTOR_ELT(modelList, 0, modelPointer(pModel.get()));
        // Given up only once the R pointer exists and is stored, so the model has an owner at
        // every step.
        pModel.release();
        return result.get();
    });
}

SEXP interactionEffects(SEXP modelPtr, SEXP interactionFrames)
{
    return runRoutine([&]() {
        Model* pTheModel = pModel(modelPtr);
        checkedList(interactionFrames, "interactionEffects: the interaction data frames");
        const R_xlen_t frameCount = XLENGTH(interactionFrames);

        Protected frameLists(Rf_allocVector(VECSXP, frameCount));
        if (frameCount > 0)
        {
            const EffectColumns columns =
                getColNosOfFirstFrame(interactionFrames, "interactionEffects");
            for (R_xlen_t f = 0; f < frameCount; f++)
            {
                EffectsFrame frame(VECTOR_ELT(interactionFrames, f), columns,
                    "interactionEffects: frame " + std::to_string(f + 1));
                if (frame.rows() == 0)
                {
                    // Here an empty frame yields a single null effect pointer, not a list of
                    // length zero as in effects().
                    SET_VECTOR_ELT(frameLists.get(), f, effectPointer(nullptr));
                    continue;
                }
                const std::string variableName = frame.stringValue(Col::NAME, 0);
                SET_VECTOR_ELT(frameLists.get(), f,
                    createInteractionEffects(frame, pTheModel, variableName));
            }
        }

        Protected result(Rf_allocVector(VECSXP, 1));
        SET_VECTOR_ELT(result.get(), 0, frameLists.get());
        return result.get();
    });
}

}
