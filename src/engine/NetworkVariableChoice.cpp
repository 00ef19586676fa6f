/*
 * Works out, for the acting ego, how likely the flip of a tie to an alter or leaving everything as
 * it is will be, and draws one of these rows. A call first prepares the setting, if the step has
 * one, then the effects, then the flags of permitted rows, since each stage reads what the
 * previous one left. From there it either fills tables of contributions per effect and normalises
 * the probabilities, or sums the utilities in one sweep and leaves exponentials with running sums.
 * Both ways write to the same probability array, and lnormalized tells the later draw which of the
 * two forms it holds.
 */
#include "engine/NetworkVariable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/NetworkEffect.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariableSupport.h"
#include "engine/PermittedChangeFilter.h"
#include "engine/Setting.h"
#include "engine/SimulationActorSet.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/tables/NetworkCache.h"
#include "network/ITieIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/RError.h"
#include "utils/Random.h"

#include <R_ext/Arith.h>
#include <R_ext/Print.h>

namespace korva
{

namespace
{

// Gives 0 for a count of 0, so a function without effects needs no special case at the callers.
double weightedSum(const double* pEntries, const double* pParameters, int count)
{
    double sum = 0;
    for (int k = 0; k < count; k++)
    {
        sum += pEntries[k] * pParameters[k];
    }
    return sum;
}

// Ministeps that call exp directly after the cache missed for most alters.
constexpr int kExpProbe = 63;

} // namespace

// Takes no ego, so the answer belongs to whichever ego the cache currently describes.
bool NetworkVariable::outTie(int alter) const
{
    return lpNetworkCache->outTieValue(alter) != 0;
}

// Has to run before contributions are asked for, because those calls name only the alter and rely
// on the ego set here.
void NetworkVariable::preprocessEgo(int ego)
{
    for (const FunctionPart& rPart : lparts)
    {
        for (NetworkEffect* pEffect : *rPart.pEffects)
        {
            pEffect->preprocessEgo(ego);
        }
    }
}

void NetworkVariable::preprocessEgo(const Function* pFunction, int ego)
{
    for (Effect* pEffect : pFunction->rEffects())
    {
        // The cast is unchecked, so the function passed in may hold nothing but NetworkEffect
        // objects.
        static_cast<NetworkEffect*>(pEffect)->preprocessEgo(ego);
    }
}

// Refills lpositions with the alters the current setting permits. It needs a step type of at least
// 0 and permitted steps already initialised from lpermitted. An iterator that ends before the
// announced size throws; one that would run longer is read only up to that size.
void NetworkVariable::collectPermittedSteps(const char* message) const
{
    const Setting* pStepSetting = pSetting(stepType());
    std::unique_ptr<ITieIterator> steps(pStepSetting->getPermittedSteps());
    int size = pStepSetting->getPermittedSize();
    lpositions.clear();
    for (int i = 0; i < size; i++)
    {
        if (!steps->valid())
        {
            throw RError(message);
        }
        lpositions.push_back(steps->actor());
        steps->next();
    }
}

// Sets one flag per row: an alter's row means flipping the tie to that alter, and one further
// meaning, no change, sits in row lego when loneMode is set and in row lm otherwise. The steps
// below go from general rules to overrides, so their order matters.
void NetworkVariable::fillPermitted(int stepType)
{
    int period = this->period();
    bool upOnly = lpData->upOnly(period);
    bool downOnly = lpData->downOnly(period);
    // An ego at its maximum can still withdraw ties: with an outdegree of 5 and a maximum of 5,
    // absent ties are barred while existing ones stay open.
    bool creationPossible = !downOnly && lpNetwork->outDegree(lego) < lpData->maxDegree();
    const Network* pStructural = lpData->pStructuralTieNetwork(period);

    // Nothing restricts the step: every row is permitted, and the flags of
    // an earlier such step still say so. An absent receiver restricts it.
    if (stepType == -1 && !upOnly && creationPossible && lpermittedChangeFilters.empty() &&
        pStructural->outDegree(lego) == 0 && lpReceivers->activeActorCount() == lm)
    {
        // The fill is skipped while the flag still holds from an earlier unrestricted step, which
        // saves a pass over the rows.
        if (!lallPermitted)
        {
            std::fill(lpermitted.get(), lpermitted.get() + lrows, true);
            lallPermitted = true;
        }
        return;
    }
    // Cleared before any flag is changed, otherwise the next unrestricted step would skip its fill
    // and use the restricted flags left here.
    lallPermitted = false;
    // Alters outside the setting are not visited below, so they keep this false. Row lm, where it
    // exists, is set at the end.
    std::fill(lpermitted.get(), lpermitted.get() + lm, false);
    auto decide = [&](int j) {
        if (outTie(j))
        {
            // Flipping an existing tie withdraws it, which an upOnly period forbids; neither the
            // degree maximum nor downOnly matters here.
            lpermitted[j] = !upOnly;
        }
        else if (loneMode && j == lego)
        {
            lpermitted[j] = true;
        }
        else
        {
            // No new tie to an actor who is not in the group now, as a
            // recorded ministep would be refused for it.
            lpermitted[j] = creationPossible && lpReceivers->active(j);
        }
    };

    if (stepType == -1)
    {
        for (int j = 0; j < lm; j++)
        {
            decide(j);
        }
    }
    else
    {
        Setting* pStepSetting = pSetting(stepType);
        std::unique_ptr<ITieIterator> steps(pStepSetting->getSteps());
        int size = pStepSetting->getSize();
        for (int i = 0; i < size; i++)
        {
            if (!steps->valid())
            {
                throw RError("size of iterator != size setting");
            }
            decide(steps->actor());
            steps->next();
        }
    }

    // Ties in the structural network are not open to choice, so their rows are closed whatever was
    // decided above.
    for (IncidentTieIterator iter = pStructural->outTies(lego); iter.valid(); iter.next())
    {
        lpermitted[iter.actor()] = false;
    }

    for (PermittedChangeFilter* pFilter : lpermittedChangeFilters)
    {
        pFilter->filterPermittedChanges(lego, lpermitted.get());
    }

    // Comes after the filters so that none of them can rule out leaving the network unchanged.
    lpermitted[loneMode ? lego : lm] = true;
}

void NetworkVariable::calculatePermissibleChanges()
{
    fillPermitted(stepType());
}

// Fills the three contribution tables, stored row by row: with 3 evaluation effects, effect 2 of
// alter 4 is entry 4 * 3 + 2 = 14. Values describe the flip itself, so they are negated where the
// flip removes a tie. It reads lpermitted and the effects' preprocessed ego.
void NetworkVariable::calculateTieFlipContributions()
{
    const double nan = R_NaN;
    // Without a setting the evaluation contributions of all alters come in
    // one call per effect; the rows of existing ties then take the negative.
    const bool bulk = stepType() == -1;
    if (bulk)
    {
        const bool* pPermitted = lallPermitted ? nullptr : lpermitted.get();
        // The bulk calls add to what is there, so leftovers from the previous ministep have to go
        // first.
        std::fill_n(levaluationEffectContribution.data(),
            static_cast<std::size_t>(lm) * levaluationCount, 0.0);
        for (int k = 0; k < levaluationCount; k++)
        {
            // The start offset k and the stride levaluationCount make each effect write only its
            // own column.
            levaluationEffects[k]->addContributions(1.0, pPermitted,
                levaluationEffectContribution.data() + k, levaluationCount);
        }
    }
    auto fillRow = [&](int j) {
        if (!lpermitted[j])
        {
            for (const FunctionPart& rPart : lparts)
            {
                // NaN marks the row as not applicable, so a value read from it by mistake spreads
                // visibly instead of passing for a real contribution.
                std::fill_n(rPart.pContributions->data() + j * rPart.count, rPart.count, nan);
            }
            return;
        }
        if (loneMode && j == lego)
        {
            // The ego's own row stands for no change and gets its zeros after the loops.
            return;
        }
        double* pEvaluation = levaluationEffectContribution.data() + j * levaluationCount;
        double* pEndowment = lendowmentEffectContribution.data() + j * lendowmentCount;
        double* pCreation = lcreationEffectContribution.data() + j * lcreationCount;
        if (outTie(j))
        {
            for (int k = 0; k < levaluationCount; k++)
            {
                // In bulk mode this negates in place, so a row may be visited only once; a second
                // visit would restore the wrong sign.
                pEvaluation[k] =
                    -(bulk ? pEvaluation[k] : levaluationEffects[k]->calculateContribution(j));
            }
            for (int k = 0; k < lendowmentCount; k++)
            {
                pEndowment[k] = -lendowmentEffects[k]->calculateContribution(j);
            }
            // Removing a tie creates nothing, so the creation part is 0 here, just as the
            // endowment part is 0 for an absent tie.
            std::fill_n(pCreation, lcreationCount, 0.0);
        }
        else
        {
            if (!bulk)
            {
                for (int k = 0; k < levaluationCount; k++)
                {
                    pEvaluation[k] = levaluationEffects[k]->calculateContribution(j);
                }
            }
            std::fill_n(pEndowment, lendowmentCount, 0.0);
            for (int k = 0; k < lcreationCount; k++)
            {
                pCreation[k] = lcreationEffects[k]->calculateContribution(j);
            }
        }
    };

    if (bulk)
    {
        for (int j = 0; j < lm; j++)
        {
            fillRow(j);
        }
    }
    else
    {
        // Only permitted positions of the setting are written; other rows keep what they held, so
        // later readers must go by the same positions.
        collectPermittedSteps("permitted iter length != settings permitted size");
        for (int j : lpositions)
        {
            fillRow(j);
        }
    }

    // No change contributes nothing to any effect, which gives this row a utility of 0 before any
    // offset.
    int noChange = loneMode ? lego : lm;
    for (const FunctionPart& rPart : lparts)
    {
        std::fill_n(rPart.pContributions->data() + noChange * rPart.count, rPart.count, 0.0);
    }
}

// Readies the setting of the current step for lego. The covariate name is looked up among the
// constant and then the changing covariates, and the row of values found is handed over before
// initSetting runs. If neither lookup finds it, only initSetting is called. The step type indexes
// the setting list, so it must not be -1.
void NetworkVariable::initializeSetting()
{
    int type = stepType();
    const SettingInfo& rInfo = lpData->rSettingNames().at(type);
    Setting* pStepSetting = pSetting(type);
    const Data* pGroup = pSimulation()->pData();
    const std::string& rCovariate = rInfo.getCovarName();
    if (const ConstantDyadicCovariate* pConstant = pGroup->pConstantDyadicCovariate(rCovariate))
    {
        pStepSetting->initDyadicSetting(pConstant->rRowValues(lego), lego);
    }
    if (const ChangingDyadicCovariate* pChanging = pGroup->pChangingDyadicCovariate(rCovariate))
    {
        pStepSetting->initDyadicSetting(pChanging->rRowValues(lego, period()), lego);
    }
    pStepSetting->initSetting(lego);
}

// Fills lprobabilities for the current ego and returns true, or returns false when the setting
// does not validate. In that case the array and lnormalized still belong to an earlier step and
// must not be drawn from. A step with a setting keeps its rows even if keepRows is false, as the
// short way handles only type -1.
bool NetworkVariable::calculateTieFlipProbabilities(bool keepRows, bool keepTerms)
{
    int type = getStepType();
    Setting* pStepSetting = nullptr;
    if (type >= 0)
    {
        initializeSetting();
        lpNetworkCache->stepType(type);
        pStepSetting = pSetting(type);
    }

    preprocessEgo(lego);
    calculatePermissibleChanges();

    if (pStepSetting)
    {
        // Narrows the setting to alters whose flags were just set, so it cannot move ahead of
        // calculatePermissibleChanges.
        pStepSetting->initPermittedSteps(lpermitted.get());
        if (!pStepSetting->validate(lpNetwork.get()))
        {
            return false;
        }
    }

    if (!keepRows && type == -1)
    {
        calculateUnkeptTieFlipProbabilities(keepTerms);
        return true;
    }
    lnormalized = true;
    calculateTieFlipContributions();

    // The parameters of the three functions side by side, as lparts lists
    // them.
    const double* pEvaluationParameters = lparameters.data();
    const double* pEndowmentParameters = pEvaluationParameters + levaluationCount;
    const double* pCreationParameters = pEndowmentParameters + lendowmentCount;
    {
        int l = 0;
        for (const FunctionPart& rPart : lparts)
        {
            for (NetworkEffect* pEffect : *rPart.pEffects)
            {
                lparameters[l++] = pEffect->parameter();
            }
        }
    }

    const Model* pModel = pSimulation()->pModel();
    bool collect = pModel->needChangeContributions();
    if (collect)
    {
        ChangeContributionMap* pMap = newChangeContributions();
        int l = 0;
        for (const FunctionPart& rPart : lparts)
        {
            for (NetworkEffect* pEffect : *rPart.pEffects)
            {
                // A row starts with zeros for all alters, so parts that do not apply to a flip are
                // recorded as 0. Pointers into the map are kept while further effects are
                // inserted, so its values must not move. Effects with the same key share one row,
                // as emplace leaves an existing entry alone.
                std::vector<double>& rRow =
                    pMap->emplace(pEffect->pEffectInfo(), std::vector<double>(lm, 0.0))
                        .first->second;
                lchangeContributionRows[l++] = &rRow;
            }
        }
    }

    // For type 1 the permitted steps are expected to cover at least as many alters as the ego has
    // ties.
    if (type == 1 && pStepSetting->getPermittedSize() < lpNetwork->outDegree(lego))
    {
        throw RError("outdegree > primary setting size");
    }

    // Types 0 and from 2 upwards add the universal offset to the utility of a new tie; type 1 and
    // steps without a setting do not.
    bool offset = type == 0 || type >= 2;
    double universalOffset = lpData->universalOffset();
    // Highest utility so far, starting at 0 for no change. Subtracting it before exp keeps the
    // exponents at or below 0: utilities 800 and 799 would both overflow, but become exp(0) = 1
    // and exp(-1), about 0.37. The common factor cancels when dividing by the total.
    double h = 0;
    auto firstPass = [&](int j) {
        if (!lpermitted[j])
        {
            lprobabilities[j] = -std::numeric_limits<double>::infinity();
            return;
        }
        const double* pEvaluation = levaluationEffectContribution.data() + j * levaluationCount;
        // The tables already carry the sign of the flip, so nothing is negated here.
        double u = weightedSum(pEvaluation, pEvaluationParameters, levaluationCount);
        bool tie = outTie(j);
        const double* pOther;
        int otherCount;
        int otherStart;
        if (tie)
        {
            pOther = lendowmentEffectContribution.data() + j * lendowmentCount;
            u += weightedSum(pOther, pEndowmentParameters, lendowmentCount);
            otherCount = lendowmentCount;
            otherStart = levaluationCount;
        }
        else
        {
            pOther = lcreationEffectContribution.data() + j * lcreationCount;
            u += weightedSum(pOther, pCreationParameters, lcreationCount);
            if (offset)
            {
                u += universalOffset;
            }
            otherCount = lcreationCount;
            otherStart = levaluationCount + lendowmentCount;
        }
        if (collect)
        {
            for (int k = 0; k < levaluationCount; k++)
            {
                lchangeContributionRows[k]->at(j) = pEvaluation[k];
            }
            for (int k = 0; k < otherCount; k++)
            {
                // otherStart skips the groups listed earlier, so the values reach the rows of the
                // endowment or creation effects they came from.
                lchangeContributionRows[otherStart + k]->at(j) = pOther[k];
            }
        }
        lprobabilities[j] = u;
        if (u > h)
        {
            h = u;
        }
    };

    double total = 0;
    auto secondPass = [&](int j) {
        if (lpermitted[j])
        {
            double p = std::exp(lprobabilities[j] - h);
            lprobabilities[j] = p;
            total += p;
        }
        else
        {
            lprobabilities[j] = 0;
        }
    };

    if (type == -1)
    {
        for (int j = 0; j < lm; j++)
        {
            firstPass(j);
        }
        // The exponentials as the sweep takes them, equal bit for bit, with
        // the sum in the same order: alters of equal utility share one.
        total = lallPermitted ? exponentiate<false>(nullptr, h)
                              : exponentiate<true>(lpermitted.get(), h);
    }
    else
    {
        collectPermittedSteps("permIter size differs from setting size");
        for (int j : lpositions)
        {
            firstPass(j);
        }
        collectPermittedSteps("permitted iter length != settings permitted size");
        for (int j : lpositions)
        {
            secondPass(j);
        }
    }

    if (!loneMode)
    {
        // Row lm has utility 0, hence exp(0 - h). With loneMode set, no change is the ego's own
        // row and not added a second time.
        lprobabilities[lm] = std::exp(-h);
        total += lprobabilities[lm];
    }

    checkTotalProbability(total);

    if (type == -1)
    {
        for (int r = 0; r < lrows; r++)
        {
            lprobabilities[r] = lpermitted[r] ? lprobabilities[r] / total : 0;
        }
    }
    else
    {
        // lpositions ascends; every other row gets 0.
        std::size_t next = 0;
        for (int r = 0; r < lrows; r++)
        {
            // Rows and positions advance together, which is why the order counts: a position that
            // has been passed would never match again, and the ones after it would be set to 0 as
            // well.
            if (next < lpositions.size() && lpositions[next] == r)
            {
                lprobabilities[r] /= total;
                next++;
            }
            else
            {
                lprobabilities[r] = 0;
            }
        }
    }
    return true;
}

// Written as a negated comparison so that a NaN total is caught too; total <= 0 would let it
// through. Actor and period are printed counting from 1.
void NetworkVariable::checkTotalProbability(double total) const
{
    if (!(total > 0))
    {
        Rprintf("total = %f\n", total);
        Rprintf("this actor = %d\n", lego + 1);
        Rprintf("this period = %d\n", period() + 1);
        throw RError("total probability non-positive");
    }
}

// Turns the two run-time flags into template arguments once per sweep, so the loop over the alters
// need not test them for each alter.
template<NetworkVariable::SweepKind Kind>
double NetworkVariable::sweepUtilities(const AlterUtility& rUtility, const bool* pPermitted,
    bool columns, bool triads)
{
    if (rUtility.attributes())
    {
        return triads ? sweepUtilities<Kind, true, true>(rUtility, pPermitted, columns)
                      : sweepUtilities<Kind, false, true>(rUtility, pPermitted, columns);
    }
    return triads ? sweepUtilities<Kind, true, false>(rUtility, pPermitted, columns)
                  : sweepUtilities<Kind, false, false>(rUtility, pPermitted, columns);
}

double NetworkVariable::sweepOtherUtilities(const AlterUtility& rUtility, const bool* pPermitted,
    bool columns, bool triads)
{
    if (pPermitted || lendowmentCount > 0 || lcreationCount > 0)
    {
        return sweepUtilities<kGeneralSweep>(rUtility, pPermitted, columns, triads);
    }
    // The caller has already handled the case with no restriction, no columns and no further
    // effects, so columns must be present when this line is reached.
    return sweepUtilities<kColumnSweep>(rUtility, nullptr, true, triads);
}

// Writes the utility of flipping each permitted alter to lprobabilities and returns the highest,
// but at least 0. With columns, the array must already hold the weighted sums of the effects that
// did not fold; without them its old content is ignored. Rows that are not permitted are left
// untouched, and exponentiate sets them to 0.
template<NetworkVariable::SweepKind Kind, bool Triads, bool Attributes>
double NetworkVariable::sweepUtilities(const AlterUtility& rUtility, const bool* pPermitted,
    bool columns)
{
    // Local copies and restricted pointers keep the loop free of reloads:
    // the stores into the values could otherwise alias everything read.
    const AlterUtility utility = rUtility;
    const AlterFeatures features(lpNetworkCache, utility.twoPaths(), utility.inStars(),
        utility.reverseTwoPaths(), utility.reciprocatedPartners());
    // The zeros put in here rather than by AlterFeatures::orZeros, whose
    // copy costs this loop about 2 instructions per alter.
    const int* const zeros = lpNetworkCache->zeros();
    const int* __restrict const pOutTies = features.pOutTies;
    const int* __restrict const pInTies = features.pInTies ? features.pInTies : zeros;
    const int* __restrict const pTwoPaths = features.pTwoPaths ? features.pTwoPaths : zeros;
    const int* __restrict const pInStars = features.pInStars ? features.pInStars : zeros;
    const int* __restrict const pReverse =
        features.pReverseTwoPaths ? features.pReverseTwoPaths : zeros;
    const int* __restrict const pPartners =
        features.pReciprocatedPartners ? features.pReciprocatedPartners : zeros;
    const double* __restrict const pAttributeValues = utility.pValues();
    const double* __restrict const pAttributeDistances = utility.pDistances();
    const bool inDegrees = utility.inDegrees();
    const Network* const pNetwork = lpNetwork.get();
    double* __restrict const pValues = lprobabilities.data();
    const int m = lm;
    // No alter has index -1, so nothing is skipped when loneMode is off.
    const int skipped = loneMode ? lego : -1;
    const bool others = lendowmentCount > 0 || lcreationCount > 0;
    double h = 0;
    for (int j = 0; j < m; j++)
    {
        if (Kind == kGeneralSweep && pPermitted && !pPermitted[j])
        {
            continue;
        }
        if (j == skipped)
        {
            pValues[j] = 0;
            continue;
        }
        const int degree = inDegrees ? pNetwork->inDegree(j) : 0;
        // Most alters have no tie with the ego and no count: their form
        // is the constant and the degree term (the terms of zero counts
        // would add nothing).
        const int counted = pOutTies[j] | pInTies[j] | pTwoPaths[j] | pInStars[j] |
            (Triads ? pReverse[j] | pPartners[j] : 0);
        double u;
        bool tie = false;
        if (counted == 0)
        {
            u = utility.value(degree);
        }
        else
        {
            // Code 0 means no tie, 1 only an incoming one, 2 only an outgoing one and 3 both, so 2
            // and above mean that the flip removes a tie.
            const int code = 2 * (pOutTies[j] != 0) + (pInTies[j] != 0);
            tie = code >= 2;
            u = Triads ? utility.value(code, pTwoPaths[j], pInStars[j], degree, pReverse[j],
                             pPartners[j])
                       : utility.value(code, pTwoPaths[j], pInStars[j], degree);
        }
        if (Attributes)
        {
            const double attribute =
                utility.attributeValue(pAttributeValues, pAttributeDistances, j);
            // Attribute and column values are summed as for a new tie, so the sign is turned here
            // for an existing one.
            u += tie ? -attribute : attribute;
        }
        if (Kind == kColumnSweep || (Kind == kGeneralSweep && columns))
        {
            u += tie ? -pValues[j] : pValues[j];
        }
        if (Kind == kGeneralSweep && others)
        {
            u += tie ? otherSum(lendowmentEffects, j, -1) : otherSum(lcreationEffects, j, 1);
        }
        pValues[j] = u;
        h = u > h ? u : h;
    }
    return h;
}

double NetworkVariable::otherSum(const std::vector<NetworkEffect*>& rEffects, int alter,
    double sign) const
{
    double sum = 0;
    for (NetworkEffect* pEffect : rEffects)
    {
        sum += sign * pEffect->calculateContribution(alter) * pEffect->parameter();
    }
    return sum;
}

template<bool Restricted>
double NetworkVariable::exponentiate(const bool* pPermitted, double h)
{
    // Equal utilities give equal exponentials, bit for bit, so the cache
    // changes no value. It pays where many alters share a utility; where
    // it missed for most of them, the next ministeps call exp directly and
    // try the cache again every kExpProbe ministeps.
    if (lexpDirect > 0)
    {
        lexpDirect--;
        return exponentiateWith<Restricted, false>(pPermitted, h);
    }
    return exponentiateWith<Restricted, true>(pPermitted, h);
}

// Replaces the utilities by exp(u - h) and stores their running sums for the draw. Only the lm
// alters are covered; a separate row for no change is added by the caller.
template<bool Restricted, bool Cached>
double NetworkVariable::exponentiateWith(const bool* pPermitted, double h)
{
    // Cached values depend on h, which differs between ministeps. A new stamp makes all earlier
    // entries stale without clearing the table.
    const unsigned long long stamp = ++lexpStamp;
    ExpEntry* __restrict const pEntries = lexpEntries.data();
    double* __restrict const pValues = lprobabilities.data();
    double* __restrict const pCumulative = lcumulative.data();
    const int m = lm;
    double total = 0;
    int misses = 0;
    for (int j = 0; j < m; j++)
    {
        if (Restricted && !pPermitted[j])
        {
            pValues[j] = 0;
        }
        else if (Cached)
        {
            const double u = pValues[j];
            ExpEntry& rEntry = pEntries[expSlot(u)];
            // Different utilities may share a slot, so the stored utility is compared as well. A
            // clash only costs another exp and overwrites the entry; it cannot return a wrong
            // value.
            if (rEntry.stamp != stamp || !(rEntry.utility == u))
            {
                rEntry = ExpEntry{u, std::exp(u - h), stamp};
                misses++;
            }
            pValues[j] = rEntry.value;
            total += rEntry.value;
        }
        else
        {
            const double value = std::exp(pValues[j] - h);
            pValues[j] = value;
            total += value;
        }
        // Also written for barred alters, whose sum repeats the previous one. Their share of the
        // interval has width zero, so the draw passes over them.
        pCumulative[j] = total;
    }
    // The cache is suspended when more than three quarters of the alters missed: of 100, 76 misses
    // do so and 75 do not.
    if (Cached && 4 * misses > 3 * m)
    {
        lexpDirect = kExpProbe;
    }
    return total;
}

void NetworkVariable::calculateUnkeptTieFlipProbabilities(bool keepTerms)
{
    // Per alter the evaluation contributions times parameters, negated for
    // an existing tie, then the endowment or creation sum. The effects with
    // an AlterTerm fold into one linear form per tie code, evaluated in a
    // single sweep over the alters; the others add theirs first, effect by
    // effect. Sums come in another order than the kept rows', equal but
    // for rounding.
    const bool* pPermitted = lallPermitted ? nullptr : lpermitted.get();
    double* pValues = lprobabilities.data();
    AlterUtility utility;
    bool columns = false;
    if (keepTerms)
    {
        // One entry per evaluation effect, in their order, records either its term or where its
        // column starts.
        lunkeptTerms.resize(levaluationEffects.size());
        lunkeptColumns.clear();
    }
    for (std::size_t k = 0; k < levaluationEffects.size(); k++)
    {
        const NetworkEffect* pEffect = levaluationEffects[k];
        AlterTerm term;
        const bool swept = pEffect->alterTerm(term) && utility.fits(term);
        if (swept)
        {
            utility.add(term, pEffect->parameter());
        }
        else
        {
            if (!columns)
            {
                // Cleared only when the first effect that does not fold turns up. If all fold, the
                // flag stays false and the sweep does not read the array.
                std::fill_n(pValues, lm, 0.0);
                columns = true;
            }
            if (keepTerms)
            {
                // The effect's own contributions first, then their weighted
                // sum: the same products as the direct one.
                const std::size_t start = lunkeptColumns.size();
                // Columns lie one after another, so with 50 alters the second starts at 50.
                // Growing the vector may move its storage, so the entry keeps an offset and the
                // pointer is taken after the resize.
                lunkeptColumns.resize(start + lm, 0.0);
                double* pColumn = lunkeptColumns.data() + start;
                pEffect->addContributions(1.0, pPermitted, pColumn, 1);
                const double parameter = pEffect->parameter();
                for (int j = 0; j < lm; j++)
                {
                    pValues[j] += pColumn[j] * parameter;
                }
                lunkeptTerms[k] = UnkeptTerm{false, AlterTerm(), start};
            }
            else
            {
                pEffect->addContributions(pEffect->parameter(), pPermitted, pValues, 1);
            }
            continue;
        }
        if (keepTerms)
        {
            lunkeptTerms[k] = UnkeptTerm{true, term, 0};
        }
    }
    // Run once all terms are added, because the sweep uses the form's value for existing ties
    // without turning its sign.
    utility.dropExistingTies();

    const bool plain = !pPermitted && !columns && lendowmentCount == 0 && lcreationCount == 0;
    const bool triads = utility.reverseTwoPaths() || utility.reciprocatedPartners();
    const double h = plain ? sweepUtilities<kPlainSweep>(utility, nullptr, false, triads)
                           : sweepOtherUtilities(utility, pPermitted, columns, triads);
    double total = pPermitted ? exponentiate<true>(pPermitted, h) : exponentiate<false>(nullptr, h);
    if (!loneMode)
    {
        pValues[lm] = std::exp(-h);
        total += pValues[lm];
        // Completes the running sums, so that the binary search in drawAlter can also end at the
        // row for no change.
        lcumulative[lm] = total;
    }
    checkTotalProbability(total);
    // Dividing all rows is put off, since most draws can do with the running sums and the total.
    lnormalized = false;
    ltotal = total;
}

// Draws a row from the probabilities of the latest successful calculation. When they are not yet
// normalised it searches the running sums, which takes a logarithmic number of steps, and falls
// back on the full scan for close calls.
int NetworkVariable::drawAlter()
{
    if (lnormalized)
    {
        return nextIntWithProbabilities(lrows, lprobabilities.data());
    }
    // The draw over normalised probabilities scans their running sums S for
    // the first S[k] >= u. The running sums of the exponentials, divided by
    // their total, differ from S by less than margin, so where u is farther
    // than that from the two sums around the row found by binary search,
    // the scan would find the same row. Otherwise the scan decides.
    const double u = nextDouble();
    const double* pCumulative = lcumulative.data();
    const double total = ltotal;
    int lo = 0;
    int hi = lrows;
    // Finds the first row whose share of the total reaches u. With sums 1, 1.5 and 4 and u = 0.3
    // the shares are 0.25, 0.375 and 1: row 1 is tried and kept as the upper end, row 0 is too
    // low, and the result is row 1.
    while (lo < hi)
    {
        int mid = lo + (hi - lo) / 2;
        if (pCumulative[mid] / total < u)
        {
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    // Grows with the number of rows, as rounding errors add up along the sums; for 96 rows it is
    // about 1.8e-13.
    const double margin = 8.0 * (lrows + 4) * std::numeric_limits<double>::epsilon();
    // The test on lo comes first because the search ends at lrows when no share reaches u, and
    // that index has no sum.
    if (lo < lrows && pCumulative[lo] / total - u > margin &&
        (lo == 0 || u - pCumulative[lo - 1] / total > margin))
    {
        return lo;
    }
    for (int r = 0; r < lrows; r++)
    {
        lprobabilities[r] /= total;
    }
    // The rows are now divided, so a further draw must take the branch at the top and not divide
    // again.
    lnormalized = true;
    // Uses the same u as the search; drawing a new number would change the result and shift the
    // random stream for what follows.
    return indexWithProbabilities(lrows, lprobabilities.data(), u);
}

} // namespace korva
