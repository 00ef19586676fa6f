/*
 * Simulates an integer value per actor that moves by at most one step at a time. initialize copies
 * the observed values of a period and binds the effects; calculateProbabilities then fills the
 * contribution rows, the possible flags and the three probabilities for one ego. makeChange draws
 * from that state and applies the step, while probability and randomMiniStep evaluate or propose a
 * step without moving the value. The score and derivative methods read the same state and add to
 * the simulation's totals. It describes the last ego computed, so it must be used before the next
 * computation.
 */
#include "engine/BehaviorVariable.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "data/BehaviorLongitudinalData.h"
#include "effects/BehaviorEffect.h"
#include "engine/EpochSimulation.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "model/EffectInfo.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/tables/Cache.h"
#include "utils/RError.h"
#include "utils/Random.h"

#include <R_ext/Arith.h>
#include <R_ext/Print.h>

namespace korva
{

namespace
{

// The options are the difference plus 1, so a drawn option serves directly as an index into the
// rows and the probabilities.
const int DOWN = 0;
const int STAY = 1;
const int UP = 2;

const int ABSORBING_MODEL = 2;

void fill(std::vector<double>& rRow, double value)
{
    for (double& rEntry : rRow)
    {
        rEntry = value;
    }
}

void addScore(EpochSimulation* pSimulation, const EffectInfo* pInfo, double value)
{
    pSimulation->score(pInfo, pSimulation->score(pInfo) + value);
}

} // namespace

// The rows are sized from the model's effect lists, because the effects themselves are bound only
// in initialize. bindEffects later checks that the two agree.
BehaviorVariable::BehaviorVariable(BehaviorLongitudinalData* pData,
    EpochSimulation* pSimulation) :
    DependentVariable(pData->name(), pData->pActorSet(), pSimulation),
    lpData(pData),
    lvalues(pData->n(), 0),
    lprobabilities{0, 0, 0},
    lupPossible(true),
    ldownPossible(true),
    lego(0),
    lbehaviorModelType(pData->behModelType())
{
    const Model* pModel = pSimulation->pModel();
    const std::size_t evaluationCount = pModel->rEvaluationEffects(name()).size();
    const std::size_t endowmentCount = pModel->rEndowmentEffects(name()).size();
    const std::size_t creationCount = pModel->rCreationEffects(name()).size();
    for (int k = 0; k < 3; k++)
    {
        levaluationContributions[k].assign(evaluationCount, 0.0);
        lendowmentContributions[k].assign(endowmentCount, 0.0);
        lcreationContributions[k].assign(creationCount, 0.0);
    }
    lexpectedContributions.assign(evaluationCount + endowmentCount + creationCount, 0.0);
}

BehaviorVariable::~BehaviorVariable()
{
}

int BehaviorVariable::m() const
{
    return 1;
}

LongitudinalData* BehaviorVariable::pData() const
{
    return lpData;
}

bool BehaviorVariable::behaviorVariable() const
{
    return true;
}

int BehaviorVariable::behaviorModelType() const
{
    return lbehaviorModelType;
}

bool BehaviorVariable::behaviorModelTypeABSORB() const
{
    return lbehaviorModelType == ABSORBING_MODEL;
}

double BehaviorVariable::centeredValue(int actor) const
{
    return lvalues[actor] - lpData->overallMean();
}

double BehaviorVariable::similarity(int a, int b) const
{
    return lpData->similarity(lvalues[a], lvalues[b]);
}

int BehaviorVariable::range() const
{
    return lpData->range();
}

double BehaviorVariable::similarityMean() const
{
    return lpData->similarityMean();
}

bool BehaviorVariable::structural(int actor) const
{
    return lpData->structural(period(), actor);
}

bool BehaviorVariable::missingStartValue(int actor) const
{
    return lpData->missing(period(), actor);
}

// Rebuilds the typed effect lists from the three functions, which must be filled by then. The
// order within a function is kept, since position e in a list is also column e in its rows.
void BehaviorVariable::bindEffects()
{
    struct Part
    {
        const Function* pFunction;
        std::vector<BehaviorEffect*>* pEffects;
        std::size_t count;
    };
    // The three rows of a function have equal length, so row 0 gives the count for all of them.
    const Part parts[] = {
        {pEvaluationFunction(), &levaluationEffects, levaluationContributions[0].size()},
        {pEndowmentFunction(), &lendowmentEffects, lendowmentContributions[0].size()},
        {pCreationFunction(), &lcreationEffects, lcreationContributions[0].size()},
    };
    for (const Part& rPart : parts)
    {
        // initialize runs this again for a further period, so the old pointers go first; otherwise
        // the lists would grow and fail the size check.
        rPart.pEffects->clear();
        for (Effect* pEffect : rPart.pFunction->rEffects())
        {
            BehaviorEffect* pBehaviorEffect = dynamic_cast<BehaviorEffect*>(pEffect);
            if (!pBehaviorEffect)
            {
                // A null entry also ends up here, because dynamic_cast turns null into null; hence
                // the placeholder name.
                throw std::logic_error("The effect " +
                    (pEffect ? pEffect->pEffectInfo()->effectName() : std::string("(none)")) +
                    " of behavior variable " + name() + " is no behavior effect");
            }
            rPart.pEffects->push_back(pBehaviorEffect);
        }
        // The rows were sized by the model's lists of the variable.
        if (rPart.pEffects->size() != rPart.count)
        {
            throw std::logic_error("BehaviorVariable " + name() +
                ": the functions do not match the model's effects");
        }
    }
}

void BehaviorVariable::initialize(int period)
{
    DependentVariable::initialize(period);
    const int* observed = lpData->values(period);
    for (int i = 0; i < n(); i++)
    {
        lvalues[i] = observed[i];
    }
    // A type set through the setter lasts only until here, as each initialize takes it from the
    // data again.
    lbehaviorModelType = lpData->behModelType();
    bindEffects();
}

void BehaviorVariable::setLeaverBack(const SimulationActorSet* pActorSet, int actor)
{
    if (pActorSet == this->pActorSet())
    {
        // A returning actor restarts from the value observed at the start of the period, not from
        // the value simulated before leaving. Calls for another actor set are ignored.
        lvalues[actor] = lpData->value(period(), actor);
    }
}

// Probabilities

void BehaviorVariable::preprocessEffects(const Function* pFunction)
{
    for (Effect* pEffect : pFunction->rEffects())
    {
        // The cast is unchecked because bindEffects has already refused effects of another kind.
        static_cast<BehaviorEffect*>(pEffect)->preprocessEgo(lego);
    }
}

void BehaviorVariable::preprocessEgo()
{
    preprocessEffects(pEvaluationFunction());
    preprocessEffects(pEndowmentFunction());
    preprocessEffects(pCreationFunction());
}

// Returns the sum of contribution times parameter and leaves the unweighted contributions in the
// row of the difference, where scores and derivatives need them. With contributions 2 and -1 and
// parameters 0.5 and 1 the total is 0, yet the row holds 2 and -1. The difference must be -1, 0 or
// 1, as it is used as an index without a check.
double BehaviorVariable::totalContribution(const std::vector<BehaviorEffect*>& rEffects,
    Row* pRows, int actor, int difference)
{
    ChangeContributionMap* pMap = pSimulation()->pModel()->needChangeContributions() ?
        pChangeContributions() : nullptr;
    Row& rRow = pRows[difference + 1];
    double total = 0;
    for (std::size_t e = 0; e < rEffects.size(); e++)
    {
        BehaviorEffect* pEffect = rEffects[e];
        const double contribution = pEffect->calculateChangeContribution(actor, difference);
        if (pMap)
        {
            (*pMap)[pEffect->pEffectInfo()][difference + 1] = contribution;
        }
        rRow[e] = contribution;
        total += contribution * pEffect->parameter();
    }
    return total;
}

double BehaviorVariable::totalEvaluationContribution(int actor, int difference)
{
    return totalContribution(levaluationEffects, levaluationContributions, actor, difference);
}

double BehaviorVariable::totalEndowmentContribution(int actor, int difference)
{
    return totalContribution(lendowmentEffects, lendowmentContributions, actor, difference);
}

double BehaviorVariable::totalCreationContribution(int actor, int difference)
{
    return totalContribution(lcreationEffects, lcreationContributions, actor, difference);
}

void BehaviorVariable::calculateProbabilities(int ego)
{
    lego = ego;
    preprocessEgo();

    lupPossible = true;
    ldownPossible = true;
    // An earlier ego may have left NaN in the creation row for a decrease or the endowment row for
    // an increase, and these entries must read 0 again. The evaluation rows for both moves need no
    // reset, since each is either computed or set to NaN below.
    fill(levaluationContributions[STAY], 0);
    fill(lendowmentContributions[STAY], 0);
    fill(lendowmentContributions[UP], 0);
    fill(lcreationContributions[DOWN], 0);
    fill(lcreationContributions[STAY], 0);
    fill(lcreationContributions[UP], 0);

    if (pSimulation()->pModel()->needChangeContributions())
    {
        ChangeContributionMap* pMap = newChangeContributions();
        for (const std::vector<BehaviorEffect*>* pEffects :
            {&levaluationEffects, &lendowmentEffects, &lcreationEffects})
        {
            for (const BehaviorEffect* pEffect : *pEffects)
            {
                // Three zeros per effect, indexed like the rows; the entries of options that are
                // not computed stay 0 here, even where the rows get NaN.
                pMap->emplace(pEffect->pEffectInfo(), std::vector<double>(3, 0.0));
            }
        }
    }

    const int v = lvalues[ego];
    const int periodNow = period();
    double downUtility = 0;
    // At the minimum, or in a period that only allows increases, no downward contribution is
    // computed. The NaN fill makes any use of the row without checking the flag show up in the
    // result.
    if (v <= lpData->min() || lpData->upOnly(periodNow))
    {
        ldownPossible = false;
        fill(levaluationContributions[DOWN], R_NaN);
        fill(lendowmentContributions[DOWN], R_NaN);
        fill(lcreationContributions[DOWN], R_NaN);
    }
    else
    {
        // A decrease is weighed by evaluation plus endowment, an increase further down by
        // evaluation plus creation. Staying has utility 0 by definition.
        downUtility = totalEvaluationContribution(ego, -1) + totalEndowmentContribution(ego, -1);
    }

    double upUtility = 0;
    if (v >= lpData->max() || lpData->downOnly(periodNow))
    {
        lupPossible = false;
        fill(levaluationContributions[UP], R_NaN);
        fill(lendowmentContributions[UP], R_NaN);
        fill(lcreationContributions[UP], R_NaN);
    }
    else
    {
        upUtility = totalEvaluationContribution(ego, 1) + totalCreationContribution(ego, 1);
    }

    // Shifting by the largest utility keeps every weight at most 1; a NaN
    // utility never raises the shift.
    double shift = 0;
    // The shift starts at 0, the utility of staying, and cancels in the division. Utilities 1 for
    // down and 3 for up give a shift of 3 and weights of about 0.135, 0.050 for staying and 1,
    // hence probabilities of about 0.114, 0.042 and 0.844. Without the shift a utility near 1000
    // would overflow exp.
    if (ldownPossible && downUtility > shift)
    {
        shift = downUtility;
    }
    if (lupPossible && upUtility > shift)
    {
        shift = upUtility;
    }
    const double downWeight = ldownPossible ? std::exp(downUtility - shift) : 0;
    const double upWeight = lupPossible ? std::exp(upUtility - shift) : 0;
    const double stayWeight = std::exp(-shift);

    const int min = lpData->min();
    const int max = lpData->max();
    lprobabilities[DOWN] = 0;
    lprobabilities[STAY] = 0;
    lprobabilities[UP] = 0;
    // In the absorbing model the stay weight counts twice at a bound, as if the blocked move also
    // ended in staying. At the maximum with a down utility of 0 the probabilities are 1/3 down and
    // 2/3 stay, where the ordinary branch gives 1/2 each.
    if (behaviorModelTypeABSORB() && (v >= max || v <= min))
    {
        const double stay = 2 * stayWeight;
        if (v >= max && v > min)
        {
            lprobabilities[DOWN] = downWeight / (downWeight + stay);
            lprobabilities[STAY] = stay / (downWeight + stay);
        }
        else
        {
            // This branch also takes a range with a single value: both moves are then impossible,
            // upWeight is 0 and staying gets probability 1.
            lprobabilities[STAY] = stay / (upWeight + stay);
            lprobabilities[UP] = upWeight / (upWeight + stay);
        }
    }
    else
    {
        const double sum = downWeight + stayWeight + upWeight;
        lprobabilities[DOWN] = downWeight / sum;
        lprobabilities[STAY] = stayWeight / sum;
        lprobabilities[UP] = upWeight / sum;
    }
}

// The ministep

// A draw from probabilities that are not numbers (a parameter that is NaN
// or infinite) could move the value out of its range: refuse it instead.
void BehaviorVariable::checkProbabilities() const
{
    if (ISNAN(lprobabilities[DOWN]) || ISNAN(lprobabilities[STAY]) || ISNAN(lprobabilities[UP]))
    {
        // Actors count from 0 here but from 1 in R, so the message adds 1.
        throw RError("The choice probabilities of actor " + std::to_string(lego + 1) +
            " of behavior variable '" + name() +
            "' are not numbers: check that the parameters are finite.");
    }
}

// Order matters: the check must precede the draw, and the old value must be read before it is
// overwritten. Scores and derivatives are also collected when the draw is to stay, since that
// choice carries information on the parameters too.
void BehaviorVariable::makeChange(int actor)
{
    calculateProbabilities(actor);
    checkProbabilities();
    const int option = nextIntWithProbabilities(3, lprobabilities);
    const int difference = option - 1;

    EpochSimulation* pSim = pSimulation();
    const Model* pModel = pSim->pModel();
    if (pModel->needScores())
    {
        accumulateScores(option, lupPossible, ldownPossible);
    }
    if (pModel->needDerivatives())
    {
        accumulateDerivatives();
    }

    if (pModel->needChain())
    {
        BehaviorChange* pStep = new BehaviorChange(lpData, actor, difference);
        if (pModel->needChangeContributions())
        {
            // The map was created by calculateProbabilities under the same model flag, so it
            // exists here; it leaves the variable together with the step.
            pStep->changeContributions(releaseChangeContributions());
        }
        pStep->logChoiceProbability(std::log(lprobabilities[option]));
        Chain* pChain = pSim->pChain();
        pChain->insertBefore(pStep, pChain->pLast());
    }

    if (difference != 0)
    {
        const int p = period();
        const int old = lvalues[actor];
        lvalues[actor] = old + difference;
        // The distance is updated by the change in this actor's own term, so no pass over all
        // actors is needed. It counts only actors observed at both ends of the period. With
        // observed 2, old 3 and a move up, the term goes from 1 to 2 and the distance grows by 1.
        if (!lpData->missing(p, actor) && !lpData->missing(p + 1, actor))
        {
            const int observed = lpData->value(p, actor);
            simulatedDistance(simulatedDistance() + std::abs(old + difference - observed) -
                std::abs(observed - old));
        }
    }
    successfulChange(true);
}

// Scores and derivatives

void BehaviorVariable::accumulateScores(int option, bool upPossible, bool downPossible) const
{
    EpochSimulation* pSim = pSimulation();
    const double pDown = lprobabilities[DOWN];
    const double pUp = lprobabilities[UP];

    for (std::size_t i = 0; i < levaluationEffects.size(); i++)
    {
        // The score is the chosen option's contribution less its expectation over the options.
        // With contributions 1 for up and -1 for down, probabilities 0.5 and 0.2 and an increase
        // chosen, it is 1 - 0.5 + 0.2 = 0.7. Staying needs no term, as its row is 0. The flags
        // guard the NaN rows: even a probability of 0 times NaN is NaN.
        double score = levaluationContributions[option][i];
        if (upPossible)
        {
            score -= pUp * levaluationContributions[UP][i];
        }
        if (downPossible)
        {
            score -= pDown * levaluationContributions[DOWN][i];
        }
        addScore(pSim, levaluationEffects[i]->pEffectInfo(), score);
        if (ISNAN(score))
        {
            throw RError("nan in accumulateScores1");
        }
    }
    addOneSidedScores(lendowmentEffects, lendowmentContributions[DOWN], option == DOWN,
        downPossible, pDown, "nan in accumulateScores2");
    addOneSidedScores(lcreationEffects, lcreationContributions[UP], option == UP, upPossible,
        pUp, "nan in accumulateScores3");
}

// The scores of the endowment (decrease) or creation (increase) effects,
// whose contributions belong to one option only.
void BehaviorVariable::addOneSidedScores(const std::vector<BehaviorEffect*>& rEffects,
    const Row& rRow, bool chosen, bool possible, double probability, const char* message) const
{
    EpochSimulation* pSim = pSimulation();
    for (std::size_t j = 0; j < rEffects.size(); j++)
    {
        // An effect that was not chosen still gets a score: a down contribution of -1 at
        // probability 0.2 gives -0.8 if the decrease was chosen and 0.2 if not.
        double score = chosen ? rRow[j] : 0;
        if (possible)
        {
            score -= probability * rRow[j];
        }
        if (ISNAN(score))
        {
            throw RError(message);
        }
        addScore(pSim, rEffects[j]->pEffectInfo(), score);
    }
}

// Adds the negated covariance of the effects' contributions under the choice probabilities, in two
// passes: first the expectation of each effect, then a value for each pair. Both flags and all
// rows must still be those of the current ego.
void BehaviorVariable::accumulateDerivatives() const
{
    EpochSimulation* pSim = pSimulation();
    const double pDown = lprobabilities[DOWN];
    const double pUp = lprobabilities[UP];
    const int evaluationCount = static_cast<int>(levaluationEffects.size());
    const int endowmentCount = static_cast<int>(lendowmentEffects.size());
    const int total = static_cast<int>(lexpectedContributions.size());

    // Effect l in one sequence: evaluation, endowment, then creation. Its
    // contributions for a decrease (a) and an increase (b); 0 where its
    // function does not apply.
    auto kind = [&](int l) {
        // With 3 evaluation, 2 endowment and 1 creation effects, l = 4 is endowment column 1 and l
        // = 5 is creation column 0. This order must match in info, down and up.
        return l < evaluationCount ? 0 : l < evaluationCount + endowmentCount ? 1 : 2;
    };
    auto info = [&](int l) -> const EffectInfo* {
        if (l < evaluationCount)
        {
            return levaluationEffects[l]->pEffectInfo();
        }
        if (l < evaluationCount + endowmentCount)
        {
            return lendowmentEffects[l - evaluationCount]->pEffectInfo();
        }
        return lcreationEffects[l - evaluationCount - endowmentCount]->pEffectInfo();
    };
    auto down = [&](int l) {
        switch (kind(l))
        {
        case 0:
            return levaluationContributions[DOWN][l];
        case 1:
            return lendowmentContributions[DOWN][l - evaluationCount];
        default:
            return 0.0;
        }
    };
    auto up = [&](int l) {
        switch (kind(l))
        {
        case 0:
            return levaluationContributions[UP][l];
        case 2:
            return lcreationContributions[UP][l - evaluationCount - endowmentCount];
        default:
            return 0.0;
        }
    };

    for (int l = 0; l < total; l++)
    {
        double expected = 0;
        const int k = kind(l);
        if (lupPossible)
        {
            expected += pUp * up(l);
            // A NaN is only reported here, not thrown, and it carries on into the derivatives.
            if (ISNAN(expected))
            {
                if (k == 0)
                {
                    Rprintf("eval up effect 1 %d %f %f \n", l, up(l), pUp);
                }
                else if (k == 2)
                {
                    Rprintf("creation up effect 1 %d %f %f \n", l, up(l), pUp);
                }
            }
        }
        if (ldownPossible)
        {
            expected += pDown * down(l);
            if (ISNAN(expected))
            {
                if (k == 0)
                {
                    Rprintf("eval down effect 1 %d %f %f \n", l, down(l), pDown);
                }
                else if (k == 1)
                {
                    Rprintf("endow down effect 1 %d %d%f %f \n", l, l - evaluationCount,
                        down(l), pDown);
                }
            }
        }
        lexpectedContributions[l] = expected;
    }

    for (int l = 0; l < total; l++)
    {
        const int kl = kind(l);
        // Only pairs with j >= l are visited, so a pair of different effects is stored once, with
        // the earlier effect as the row.
        for (int j = l; j < total; j++)
        {
            const int kj = kind(j);
            // The product of expectations less the expected product. For one evaluation effect
            // with contributions 1 up and -1 down at probabilities 0.5 and 0.2, the expectation is
            // 0.3 and the value 0.09 - 0.2 - 0.5 = -0.61.
            double value = lexpectedContributions[l] * lexpectedContributions[j];
            // The down term vanishes if either effect is a creation effect, and the up term if
            // either is an endowment effect. An endowment and creation pair therefore keeps only
            // the product of expectations.
            if (ldownPossible && kl != 2 && kj != 2)
            {
                value -= pDown * down(l) * down(j);
            }
            if (lupPossible && kl != 1 && kj != 1)
            {
                value -= pUp * up(l) * up(j);
            }
            if (ISNAN(lexpectedContributions[l]))
            {
                Rprintf("effect 1 %d \n", l);
            }
            if (ISNAN(lexpectedContributions[j]))
            {
                Rprintf("effect2 %d \n", j);
            }
            const EffectInfo* pRow = info(l);
            const EffectInfo* pColumn = info(j);
            pSim->derivative(pRow, pColumn, pSim->derivative(pRow, pColumn) + value);
        }
    }
}

// Maximum likelihood

void BehaviorVariable::checkActor(int actor) const
{
    if (actor < 0 || actor >= n())
    {
        throw std::out_of_range("BehaviorVariable " + name() + ": actor " +
            std::to_string(actor) + " is not an actor of the variable");
    }
}

const BehaviorChange* BehaviorVariable::behaviorChange(const MiniStep* pMiniStep) const
{
    const BehaviorChange* pChange = dynamic_cast<const BehaviorChange*>(pMiniStep);
    if (!pChange)
    {
        throw std::invalid_argument("BehaviorVariable " + name() +
            ": a behavior ministep expected");
    }
    // Checked here so that callers can index by the ego without a test of their own.
    checkActor(pChange->ego());
    return pChange;
}

// Evaluates a given ministep against the current values and does not apply it. Scores and
// derivatives are added as a side effect when the model asks for them, so calling this twice
// counts the step twice.
double BehaviorVariable::probability(MiniStep* pMiniStep)
{
    const BehaviorChange* pChange = behaviorChange(pMiniStep);
    const int ego = pChange->ego();
    pSimulation()->pCache()->initialize(ego);
    const int difference = pChange->difference();
    // The difference becomes an array index below, so anything but -1, 0 or 1 must be refused
    // first.
    if (difference < -1 || difference > 1)
    {
        throw std::invalid_argument("MiniStep difference out of range [-1,1].");
    }
    calculateProbabilities(ego);
    const Model* pModel = pSimulation()->pModel();
    if (pModel->needScores())
    {
        accumulateScores(difference + 1, lupPossible, ldownPossible);
    }
    if (pModel->needDerivatives())
    {
        accumulateDerivatives();
    }
    return lprobabilities[difference + 1];
}

// Proposes a step drawn from the current probabilities: the value stays as it is and the step
// enters no chain. The caller receives a newly allocated object.
MiniStep* BehaviorVariable::randomMiniStep(int ego)
{
    checkActor(ego);
    pSimulation()->pCache()->initialize(ego);
    calculateProbabilities(ego);
    checkProbabilities();
    const int option = nextIntWithProbabilities(3, lprobabilities);
    BehaviorChange* pStep = new BehaviorChange(lpData, ego, option - 1);
    pStep->logChoiceProbability(std::log(lprobabilities[option]));
    return pStep;
}

// Tests a step against the current value, so steps of a chain must be checked in the order they
// are applied. A difference of 0 passes before the range and structural tests.
bool BehaviorVariable::validMiniStep(const MiniStep* pMiniStep, bool checkUpOnlyDownOnly)
{
    if (!DependentVariable::validMiniStep(pMiniStep, checkUpOnlyDownOnly))
    {
        return false;
    }
    const BehaviorChange* pChange = behaviorChange(pMiniStep);
    const int difference = pChange->difference();
    if (difference == 0)
    {
        return true;
    }
    const int ego = pChange->ego();
    // Wide enough for any difference a ministep read from R may carry.
    const long long next = static_cast<long long>(lvalues[ego]) + difference;
    // The size of the difference is not limited here: from value 3 with maximum 5 a step of 2
    // passes, although probability would refuse it.
    if (next < lpData->min() || next > lpData->max())
    {
        return false;
    }
    if (checkUpOnlyDownOnly)
    {
        if ((difference > 0 && lpData->downOnly(period())) ||
            (difference < 0 && lpData->upOnly(period())))
        {
            return false;
        }
    }
    return !lpData->structural(period(), ego);
}

bool BehaviorVariable::missing(const MiniStep* pMiniStep) const
{
    const int ego = behaviorChange(pMiniStep)->ego();
    // Missing at either end of the period is enough, the same rule by which makeChange leaves an
    // actor out of the distance.
    return lpData->missing(period(), ego) || lpData->missing(period() + 1, ego);
}

bool BehaviorVariable::structural(const MiniStep* pMiniStep) const
{
    return lpData->structural(period(), behaviorChange(pMiniStep)->ego());
}

} // namespace korva
