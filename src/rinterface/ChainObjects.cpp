/*
 * Translates ministeps and chains into R objects and back. Going out, a chain becomes a data frame
 * with one row per ministep, a list of 13-element lists or a list of contribution matrices; these
 * walk the chain through ChainSteps, which leaves out the sentinels. Coming back, each list is
 * checked against the variables of the group before its ministep is created, and rates and
 * probabilities are not read. New R objects sit in Protected guards while more is allocated, but
 * are returned unprotected, so a caller must protect a result before allocating again.
 */
#include "rinterface/ChainObjects.h"
#include "rinterface/Protected.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "model/EffectInfo.h"
#include "rinterface/EffectRoutines.h"
#include "rinterface/RObjects.h"
#include "utils/RError.h"

namespace korva
{

namespace
{

// The value is protected before the symbol is made, which may allocate.
void setAttribute(SEXP x, const char* name, SEXP value)
{
    // Only the value is protected here; x has to be protected by the caller already.
    Protected protectedValue(value);
    Rf_setAttrib(x, Rf_install(name), protectedValue.get());
}

SEXP scalarString(const std::string& value)
{
    return Rf_mkString(value.c_str());
}

// The columns of a ministep data frame, in order.
enum FrameColumn
{
    ASPECT,
    VAR,
    VAR_NAME,
    EGO,
    ALTER,
    DIFF,
    RECI_RATE,
    LOG_OPTION_SET_PROB,
    LOG_CHOICE_PROB,
    DIAGONAL,
    // Not a column but their number, which sizes the two tables below.
    FRAME_COLUMNS
};

// Indexed by FrameColumn, like the types below. A new column needs an entry at the same place in
// both tables and a line in fillRow().
const char* const FRAME_COLUMN_NAMES[FRAME_COLUMNS] = {"Aspect", "Var", "VarName", "Ego",
    "Alter", "Diff", "ReciRate", "LogOptionSetProb", "LogChoiceProb", "Diagonal"};

const SEXPTYPE FRAME_COLUMN_TYPES[FRAME_COLUMNS] = {STRSXP, INTSXP, STRSXP, INTSXP, INTSXP,
    INTSXP, REALSXP, REALSXP, REALSXP, LGLSXP};

// Callers test this before they use aspectOf(), alterOf() and differenceOf(), which have no answer
// of their own for a third kind.
bool knownKind(const MiniStep& rMiniStep)
{
    return rMiniStep.networkMiniStep() || rMiniStep.behaviorMiniStep();
}

// The alter of a network ministep, 0 for behaviour.
int alterOf(const MiniStep& rMiniStep)
{
    if (rMiniStep.networkMiniStep())
    {
        // Cast to a reference, so a ministep whose flag and class disagree raises std::bad_cast
        // instead of yielding a null pointer.
        return dynamic_cast<const NetworkChange&>(rMiniStep).alter();
    }
    return 0;
}

// The change of a behaviour ministep, 0 for a network one.
int differenceOf(const MiniStep& rMiniStep)
{
    if (rMiniStep.behaviorMiniStep())
    {
        return dynamic_cast<const BehaviorChange&>(rMiniStep).difference();
    }
    return 0;
}

// Whatever is not a network ministep counts as behaviour here, hence the need for knownKind()
// beforehand.
const char* aspectOf(const MiniStep& rMiniStep)
{
    return rMiniStep.networkMiniStep() ? "Network" : "Behavior";
}

// The frame must be protected by the caller, because making the strings allocates, and row must
// lie within the rows the columns were allocated with.
void fillRow(SEXP frame, R_xlen_t row, const MiniStep& rMiniStep)
{
    if (!knownKind(rMiniStep))
    {
        throw std::invalid_argument(
            "ministep data frame: a ministep that is neither a network nor a behaviour ministep");
    }
    // Strings go in through SET_STRING_ELT because R's collector has to know of pointers stored in
    // a vector; numbers can be written straight into the column.
    SET_STRING_ELT(VECTOR_ELT(frame, ASPECT), row, Rf_mkChar(aspectOf(rMiniStep)));
    INTEGER(VECTOR_ELT(frame, VAR))[row] = rMiniStep.variableId();
    SET_STRING_ELT(VECTOR_ELT(frame, VAR_NAME), row,
        Rf_mkChar(rMiniStep.variableName().c_str()));
    // Ego and alter go out as the ministep holds them, without a shift to R's counting from 1; the
    // list reader also expects actors from 0.
    INTEGER(VECTOR_ELT(frame, EGO))[row] = rMiniStep.ego();
    INTEGER(VECTOR_ELT(frame, ALTER))[row] = alterOf(rMiniStep);
    INTEGER(VECTOR_ELT(frame, DIFF))[row] = differenceOf(rMiniStep);
    REAL(VECTOR_ELT(frame, RECI_RATE))[row] = rMiniStep.reciprocalRate();
    REAL(VECTOR_ELT(frame, LOG_OPTION_SET_PROB))[row] = rMiniStep.logOptionSetProbability();
    REAL(VECTOR_ELT(frame, LOG_CHOICE_PROB))[row] = rMiniStep.logChoiceProbability();
    LOGICAL(VECTOR_ELT(frame, DIAGONAL))[row] = rMiniStep.diagonal() ? TRUE : FALSE;
}

// The ten empty columns of n rows with names, compact row names and class.
SEXP allocateFrame(R_xlen_t rows)
{
    Protected frame(Rf_allocVector(VECSXP, FRAME_COLUMNS));
    Protected names(Rf_allocVector(STRSXP, FRAME_COLUMNS));
    for (int c = 0; c < FRAME_COLUMNS; c++)
    {
        // Each column is stored in the protected frame at once, which keeps it alive through the
        // allocations that follow.
        SET_VECTOR_ELT(frame.get(), c, Rf_allocVector(FRAME_COLUMN_TYPES[c], rows));
        SET_STRING_ELT(names.get(), c, Rf_mkChar(FRAME_COLUMN_NAMES[c]));
    }
    Rf_setAttrib(frame.get(), R_NamesSymbol, names.get());
    Protected rowNames(Rf_allocVector(INTSXP, 2));
    // R's compact form of automatic row names: NA followed by minus the number of rows, so 3 rows
    // are stored as NA and -3 and show as 1 to 3.
    INTEGER(rowNames.get())[0] = NA_INTEGER;
    INTEGER(rowNames.get())[1] = -static_cast<int>(rows);
    Rf_setAttrib(frame.get(), R_RowNamesSymbol, rowNames.get());
    Rf_setAttrib(frame.get(), R_ClassSymbol, Rf_mkString("data.frame"));
    return frame.get();
}

// The frame reordered by variable, ego and alter, as R orders it.
SEXP sortedFrame(SEXP frame)
{
    Protected protectedFrame(frame);
    // R's order() is stable, so ministeps that agree in variable, ego and alter keep the order
    // they had in the frame.
    Protected orderCall(Rf_lang4(Rf_install("order"), VECTOR_ELT(frame, VAR),
        VECTOR_ELT(frame, EGO), VECTOR_ELT(frame, ALTER)));
    Protected order(evaluateInGlobalEnv(orderCall.get(), "sorting the ministeps"));
    // frame[order, ] with the column index left empty.
    Protected subsetCall(
        Rf_lang4(Rf_install("[.data.frame"), frame, order.get(), R_MissingArg));
    return evaluateInGlobalEnv(subsetCall.get(), "sorting the ministeps");
}

// Works for a vector of ministeps and for ChainSteps alike. The columns are allocated before the
// walk and do not grow, so rows must equal the number of steps the walk yields.
template<class Steps>
SEXP frameOf(const Steps& rSteps, R_xlen_t rows, bool sorted)
{
    Protected frame(allocateFrame(rows));
    R_xlen_t row = 0;
    for (const MiniStep* pStep : rSteps)
    {
        fillRow(frame.get(), row++, *pStep);
    }
    if (sorted)
    {
        return sortedFrame(frame.get());
    }
    return frame.get();
}

// The real ministeps of a chain, in chain order, for range-for.
class ChainSteps
{
public:
    // Has just the three operations a range-for needs, and follows the chain's own links without
    // owning the ministeps.
    class Iterator
    {
    public:
        explicit Iterator(const MiniStep* pStep) : lpStep(pStep)
        {
        }

        const MiniStep* operator*() const
        {
            return lpStep;
        }

        Iterator& operator++()
        {
            lpStep = lpStep->pNext();
            return *this;
        }

        bool operator!=(const Iterator& rOther) const
        {
            return lpStep != rOther.lpStep;
        }

    private:
        const MiniStep* lpStep;
    };

    explicit ChainSteps(const Chain& rChain) : lrChain(rChain)
    {
    }

    Iterator begin() const
    {
        // Starts behind the first sentinel. In a chain without real ministeps that is already the
        // last sentinel, so begin() equals end() and a loop does nothing.
        return Iterator(lrChain.pFirst()->pNext());
    }

    Iterator end() const
    {
        return Iterator(lrChain.pLast());
    }

    // The count includes the last sentinel.
    R_xlen_t size() const
    {
        // A chain of 3 real ministeps has a ministepCount() of 4 and the size 3, which is what the
        // walk from begin() to end() yields. Frames and lists are allocated with this number.
        return lrChain.ministepCount() - 1;
    }

private:
    // A reference, so the chain must outlive this object, and it must not gain or lose ministeps
    // between size() and the walk.
    const Chain& lrChain;
};

// Gives the state differences the same 13-element form as the ministeps of the chain, so that
// readMiniStep() can read both.
SEXP listOfMiniStepLists(const std::vector<MiniStep*>& rSteps, int period)
{
    Protected list(Rf_allocVector(VECSXP, static_cast<R_xlen_t>(rSteps.size())));
    for (std::size_t i = 0; i < rSteps.size(); i++)
    {
        SET_VECTOR_ELT(list.get(), static_cast<R_xlen_t>(i), getMiniStepList(*rSteps[i], period));
    }
    return list.get();
}

// Reading ministep lists back.

const R_xlen_t MINISTEP_LIST_LENGTH = 13;

// Marked noreturn because callers rely on it: the null checks of the variables go on without an
// else, and readMiniStep() ends in this call without returning a value.
[[noreturn]] void fail(const std::string& what, const std::string& problem)
{
    throw RError(what + ": " + problem);
}

// With n = 5 the actors 0 to 4 pass; with n = 0 none does.
void checkActor(int actor, int n, const char* role, const std::string& what)
{
    if (actor < 0 || actor >= n)
    {
        fail(what, std::string(role) + " " + std::to_string(actor) +
            " is out of range (from 0 to " + std::to_string(n - 1) + ")");
    }
}

// The ministep is created only after the last check, and it belongs to the caller.
MiniStep* readNetworkMiniStep(Data* pData, SEXP list, const std::string& name,
    const std::string& what)
{
    NetworkLongitudinalData* pNetworkData = pData->pNetworkData(name);
    if (!pNetworkData)
    {
        fail(what, "no network variable named '" + name + "' in the group");
    }
    // The code counts list elements from 0, while the messages count them from 1 as R does: index
    // 3 is element 4.
    const int ego = firstInteger(listElement(list, 3, what), what + ": ego (element 4)");
    const int alter = firstInteger(listElement(list, 4, what), what + ": alter (element 5)");
    const bool diagonal =
        firstLogical(listElement(list, 12, what), what + ": diagonal (element 13)");
    checkActor(ego, pNetworkData->n(), "ego", what);
    const int m = pNetworkData->m();
    const bool oneMode = pNetworkData->oneModeNetwork();
    // The no-change choice of a two-mode ego is the alter one past the last
    // receiver; it and a one-mode loop stand for no tie and change nothing.
    if (!oneMode && alter == m)
    {
        if (!diagonal)
        {
            fail(what, "alter " + std::to_string(alter) +
                " is the no-change choice, but the ministep is not diagonal");
        }
    }
    else
    {
        // In a two-mode network with 8 receivers, 0 to 7 are real alters and 8 was dealt with
        // above; in a one-mode network with 8 actors, 8 gets here and is refused.
        checkActor(alter, m, "alter", what);
    }
    // Limited to one-mode networks: in a two-mode network equal numbers for ego and alter mean two
    // different actors and an ordinary tie.
    if (oneMode && alter == ego && !diagonal)
    {
        fail(what, "alter equals ego " + std::to_string(ego) +
            ", but the ministep is not diagonal");
    }
    return new NetworkChange(pNetworkData, ego, alter, diagonal);
}

// The alter and the diagonal flag of the list are not looked at for behaviour; ego and difference
// describe the whole change.
MiniStep* readBehaviorMiniStep(Data* pData, SEXP list, const std::string& name,
    const std::string& what)
{
    BehaviorLongitudinalData* pBehaviorData = pData->pBehaviorData(name);
    if (!pBehaviorData)
    {
        fail(what, "no behavior variable named '" + name + "' in the group");
    }
    const int ego = firstInteger(listElement(list, 3, what), what + ": ego (element 4)");
    const int difference =
        firstInteger(listElement(list, 5, what), what + ": difference (element 6)");
    checkActor(ego, pBehaviorData->n(), "ego", what);
    if (difference < -1 || difference > 1)
    {
        fail(what, "the behavior change " + std::to_string(difference) +
            " is not -1, 0 or 1");
    }
    return new BehaviorChange(pBehaviorData, ego, difference);
}

// The length is checked before any element is fetched. The variable is found by its name; the
// variable id in element 2 is not read, so it has no influence on the result.
MiniStep* readMiniStep(Data* pData, SEXP list, const std::string& what)
{
    checkListLength(list, MINISTEP_LIST_LENGTH, what);
    const std::string aspect =
        firstString(listElement(list, 0, what), what + ": aspect (element 1)");
    const std::string name =
        firstString(listElement(list, 2, what), what + ": variable name (element 3)");
    if (aspect == "Network")
    {
        return readNetworkMiniStep(pData, list, name, what);
    }
    if (aspect == "Behavior")
    {
        return readBehaviorMiniStep(pData, list, name, what);
    }
    fail(what, "aspect (element 1): expected \"Network\" or \"Behavior\", found \"" + aspect +
        "\"");
}

// Change contributions.

const char* networkTypeOf(const MiniStep& rMiniStep)
{
    if (rMiniStep.networkMiniStep())
    {
        return "oneMode";
    }
    if (rMiniStep.behaviorMiniStep())
    {
        return "behavior";
    }
    throw std::logic_error(
        "change contributions: a ministep that is neither a network nor a behaviour ministep");
}

// Effects of any other type get no row in a contribution matrix.
bool objectiveFunctionType(const std::string& type)
{
    return type == "eval" || type == "endow" || type == "creation";
}

// The matrix of one ministep from the rows of its variable's frame.
SEXP contributionMatrix(const MiniStep& rMiniStep, const EffectsFrame& rFrame,
    const Model* pModel)
{
    // Maps matrix rows to frame rows: if only the frame rows 1 and 2 pass the test, they become
    // the matrix rows 0 and 1.
    std::vector<int> rows;
    for (int row = 0; row < rFrame.rows(); row++)
    {
        if (objectiveFunctionType(rFrame.stringValue(EffectColumns::TYPE, row)))
        {
            rows.push_back(row);
        }
    }
    const ChangeContributionMap* pContributions = rMiniStep.changeContributions();
    // Every effect of a ministep records one value per option; a ministep
    // that recorded none has no columns.
    const int columns = pContributions && !pContributions->empty()
        ? static_cast<int>(pContributions->begin()->second.size())
        : 0;
    const int rowCount = static_cast<int>(rows.size());
    Protected matrix(Rf_allocMatrix(REALSXP, rowCount, columns));
    Protected names(Rf_allocVector(STRSXP, rowCount));
    Protected types(Rf_allocVector(STRSXP, rowCount));
    double* values = REAL(matrix.get());
    for (int r = 0; r < rowCount; r++)
    {
        // This pointer is also the key of the look-up below, so the frame has to refer to the same
        // effect objects under which the ministep recorded its contributions.
        const EffectInfo* pEffectInfo =
            rFrame.pEffectInfo(EffectColumns::EFFECT_PTR, rows[r], pModel, false);
        SET_STRING_ELT(names.get(), r, Rf_mkChar(pEffectInfo->effectName().c_str()));
        SET_STRING_ELT(types.get(), r, Rf_mkChar(pEffectInfo->effectType().c_str()));
        // Names and types are filled in even when there are no columns. The look-up must be
        // skipped then, because pContributions may be null.
        if (columns == 0)
        {
            continue;
        }
        auto iter = pContributions->find(pEffectInfo);
        if (iter == pContributions->end())
        {
            throw std::out_of_range("change contributions: the ministep recorded none for " +
                rFrame.where(rows[r]) + " (" + pEffectInfo->effectName() + ")");
        }
        for (int c = 0; c < columns; c++)
        {
            // R matrices are stored by column: with 3 rows, row 1 of column 2 goes to 1 + 3 * 2 =
            // 7. The checked at() throws if an effect recorded fewer values than the first one,
            // which set the number of columns.
            values[r + static_cast<R_xlen_t>(rowCount) * c] = iter->second.at(c);
        }
    }
    setAttribute(matrix.get(), "effectNames", names.get());
    setAttribute(matrix.get(), "effectTypes", types.get());
    setAttribute(matrix.get(), "networkName", scalarString(rMiniStep.variableName()));
    return matrix.get();
}

} // namespace

SEXP getMiniStepDF(const MiniStep& rMiniStep)
{
    // Tested before fillRow(), which would throw: for a single ministep of another kind the answer
    // is R's NULL.
    if (!knownKind(rMiniStep))
    {
        return R_NilValue;
    }
    Protected frame(allocateFrame(1));
    fillRow(frame.get(), 0, rMiniStep);
    return frame.get();
}

SEXP getDFFromVector(const std::vector<MiniStep*>& rMiniSteps, bool sorted)
{
    return frameOf(rMiniSteps, static_cast<R_xlen_t>(rMiniSteps.size()), sorted);
}

SEXP getChainDF(const Chain& rChain, bool sorted)
{
    const ChainSteps steps(rChain);
    return frameOf(steps, steps.size(), sorted);
}

SEXP getChainDFPlus(const Chain& rChain, bool sorted)
{
    Protected frame(getChainDF(rChain, sorted));
    // The flag sorted applies to the chain's own rows only; both sets of differences keep the
    // order of their vectors.
    setAttribute(frame.get(), "initialStateDifferences",
        getDFFromVector(rChain.rInitialStateDifferences(), false));
    setAttribute(frame.get(), "endStateDifferences",
        getDFFromVector(rChain.rEndStateDifferences(), false));
    // The more specific class comes first, so R looks for its methods before those of data.frame.
    // Any sorting is already done, on a plain data frame.
    Protected classes(Rf_allocVector(STRSXP, 2));
    SET_STRING_ELT(classes.get(), 0, Rf_mkChar("chains.data.frame"));
    SET_STRING_ELT(classes.get(), 1, Rf_mkChar("data.frame"));
    Rf_setAttrib(frame.get(), R_ClassSymbol, classes.get());
    return frame.get();
}

// The positions are a contract with readMiniStep(), which fetches elements by index. The period is
// needed only for the missing flag.
SEXP getMiniStepList(const MiniStep& rMiniStep, int period)
{
    if (!knownKind(rMiniStep))
    {
        throw std::invalid_argument(
            "ministep list: a ministep that is neither a network nor a behaviour ministep");
    }
    Protected list(Rf_allocVector(VECSXP, MINISTEP_LIST_LENGTH));
    SEXP x = list.get();
    SET_VECTOR_ELT(x, 0, Rf_mkString(aspectOf(rMiniStep)));
    SET_VECTOR_ELT(x, 1, Rf_ScalarInteger(rMiniStep.variableId()));
    SET_VECTOR_ELT(x, 2, scalarString(rMiniStep.variableName()));
    SET_VECTOR_ELT(x, 3, Rf_ScalarInteger(rMiniStep.ego()));
    SET_VECTOR_ELT(x, 4, Rf_ScalarInteger(alterOf(rMiniStep)));
    SET_VECTOR_ELT(x, 5, Rf_ScalarInteger(differenceOf(rMiniStep)));
    SET_VECTOR_ELT(x, 6, Rf_ScalarReal(rMiniStep.reciprocalRate()));
    SET_VECTOR_ELT(x, 7, Rf_ScalarReal(rMiniStep.logOptionSetProbability()));
    SET_VECTOR_ELT(x, 8, Rf_ScalarReal(rMiniStep.logChoiceProbability()));
    // These two elements stay NULL but hold their places, so that the missing and diagonal flags
    // remain at 11 and 12.
    SET_VECTOR_ELT(x, 9, R_NilValue);
    SET_VECTOR_ELT(x, 10, R_NilValue);
    SET_VECTOR_ELT(x, 11, Rf_ScalarLogical(rMiniStep.missing(period) ? TRUE : FALSE));
    SET_VECTOR_ELT(x, 12, Rf_ScalarLogical(rMiniStep.diagonal() ? TRUE : FALSE));
    return x;
}

SEXP getChainList(const Chain& rChain)
{
    const ChainSteps steps(rChain);
    Protected list(Rf_allocVector(VECSXP, steps.size()));
    R_xlen_t i = 0;
    for (const MiniStep* pStep : steps)
    {
        // The new list is unprotected when it comes back, so it is stored in the protected outer
        // list before anything else is allocated.
        SET_VECTOR_ELT(list.get(), i++, getMiniStepList(*pStep, rChain.period()));
    }
    setAttribute(list.get(), "mu", Rf_ScalarReal(rChain.mu()));
    setAttribute(list.get(), "sigma2", Rf_ScalarReal(rChain.sigma2()));
    setAttribute(list.get(), "finalReciprocalRate", Rf_ScalarReal(rChain.finalReciprocalRate()));
    // The one attribute that makeChainFromList() reads back; the others written here are ignored
    // by it.
    setAttribute(list.get(), "initialStateDifferences",
        listOfMiniStepLists(rChain.rInitialStateDifferences(), rChain.period()));
    setAttribute(list.get(), "endStateDifferences",
        listOfMiniStepLists(rChain.rEndStateDifferences(), rChain.period()));
    return list.get();
}

// The result belongs to the caller.
MiniStep* makeMiniStepFromList(Data* pData, SEXP ministepList)
{
    if (!pData)
    {
        throw std::invalid_argument("makeMiniStepFromList: no group");
    }
    return readMiniStep(pData, ministepList, "ministep list");
}

// Rebuilds a chain from the form getChainList() writes: first the ministeps in list order, then
// the initial state differences if there are any. The period comes from the argument, not from the
// list, and the caller owns the chain.
Chain* makeChainFromList(Data* pData, SEXP chainList, int period)
{
    if (!pData)
    {
        throw std::invalid_argument("makeChainFromList: no group");
    }
    // The chain's indexes read the observations at the period and after it.
    if (period < 0 || period >= pData->observationCount() - 1)
    {
        // Periods count from 0 and end one observation later: with 4 observations 0, 1 and 2 are
        // accepted, and 3 is refused.
        throw std::out_of_range("makeChainFromList: the period " + std::to_string(period) +
            " is not a period of the group");
    }
    const std::string what = "chain list";
    checkedList(chainList, what);
    // Held in a unique_ptr so that an error in a later ministep frees the partly built chain.
    std::unique_ptr<Chain> pChain(new Chain(pData));
    // Set before the first insertion, because the chain's indexes depend on the period.
    pChain->period(period);
    for (R_xlen_t i = 0; i < XLENGTH(chainList); i++)
    {
        const std::string where = what + ": ministep " + std::to_string(i + 1);
        std::unique_ptr<MiniStep> pStep(readMiniStep(pData, VECTOR_ELT(chainList, i), where));
        // Inserting before the last sentinel appends, which keeps the order of the list.
        pChain->insertBefore(pStep.get(), pChain->pLast());
        // Given up only after the insertion has succeeded; if that throws, the ministep is still
        // deleted here.
        pStep.release();
    }
    SEXP differences = attribute(chainList, "initialStateDifferences");
    // A list without the attribute is accepted and gives a chain without initial state
    // differences.
    if (differences != R_NilValue)
    {
        const std::string differencesWhat = what + ": initialStateDifferences";
        checkedList(differences, differencesWhat);
        for (R_xlen_t i = 0; i < XLENGTH(differences); i++)
        {
            const std::string where = differencesWhat + ": ministep " + std::to_string(i + 1);
            std::unique_ptr<MiniStep> pStep(
                readMiniStep(pData, VECTOR_ELT(differences, i), where));
            pChain->addInitialStateDifference(pStep.get());
            pStep.release();
        }
    }
    return pChain.release();
}

SEXP getChangeContributionsList(const Chain& rChain, SEXP effectsFrames, const Model* pModel)
{
    const std::string what = "change contributions";
    checkedList(effectsFrames, what + ": the effects data frames");
    const R_xlen_t frameCount = XLENGTH(effectsFrames);
    std::vector<EffectsFrame> frames;
    std::vector<std::string> frameVariables;
    if (frameCount > 0)
    {
        // The column positions of the first frame are used for every frame, so the frames must
        // share one column layout.
        const EffectColumns columns = getColNosOfFirstFrame(effectsFrames, what);
        frames.reserve(frameCount);
        for (R_xlen_t f = 0; f < frameCount; f++)
        {
            frames.emplace_back(VECTOR_ELT(effectsFrames, f), columns,
                what + ": frame " + std::to_string(f + 1));
            // A frame without rows names no variable.
            frameVariables.push_back(frames.back().rows() > 0
                    ? frames.back().stringValue(EffectColumns::NAME, 0)
                    : std::string());
        }
    }
    const ChainSteps steps(rChain);
    Protected list(Rf_allocVector(VECSXP, steps.size()));
    R_xlen_t i = 0;
    for (const MiniStep* pStep : steps)
    {
        // Determined before a frame is looked for, so a ministep of an unknown kind throws even if
        // no frame names its variable.
        const char* networkType = networkTypeOf(*pStep);
        const std::string variableName = pStep->variableName();
        // The last frame of the variable wins.
        const EffectsFrame* pFrame = nullptr;
        for (std::size_t f = 0; f < frames.size(); f++)
        {
            if (frames[f].rows() > 0 && frameVariables[f] == variableName)
            {
                // The pointer stays good because frames no longer grows at this point.
                pFrame = &frames[f];
            }
        }
        if (pFrame)
        {
            Protected matrix(contributionMatrix(*pStep, *pFrame, pModel));
            setAttribute(matrix.get(), "networkType", Rf_mkString(networkType));
            SET_VECTOR_ELT(list.get(), i, matrix.get());
        }
        // Advances without a frame too, leaving NULL in that place: if the second of three
        // ministeps has no frame, element 2 is NULL and element 3 still belongs to the third.
        i++;
    }
    return list.get();
}

} // namespace korva
