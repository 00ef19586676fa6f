#ifndef KORVA_ENGINE_NETWORKVARIABLE_H
#define KORVA_ENGINE_NETWORKVARIABLE_H

#include <memory>
#include <vector>

#include "effects/AlterTerm.h"
#include "engine/DependentVariable.h"

namespace korva
{

class Function;
class MiniStep;
class NetworkCache;
class NetworkChange;
class NetworkEffect;
class NetworkLongitudinalData;
class Network;
class PermittedChangeFilter;
class Setting;
class SimulationActorSet;

// The simulated state of one observed network, one-mode or two-mode, during
// the periods of a simulation: its current network, which alters an ego may
// choose in a ministep, the change contributions of every effect for each
// choice, the multinomial-logit choice probabilities, the ministep itself
// with its scores and derivatives, and what the likelihood sampler asks of a
// network variable.
//
// The choice rows are the receivers 0 .. m - 1 (toggling the ego's tie to
// that receiver) plus, for a two-mode network, the row m for no change; in a
// one-mode network the ego's own row means no change. All per-row arrays are
// allocated once, so a ministep allocates nothing per alter.
//
// Definitions by concern: NetworkVariable.cpp (set-up, accessors, period
// start, composition change), NetworkVariableChoice.cpp (the hot path:
// permitted alters, choice probabilities and the draw), ...Pairs.cpp
// (symmetric and pair-based models), ...MiniStep.cpp, ...Scores.cpp (scores
// and derivatives) and ...Sampler.cpp (the likelihood sampler's operations).
class NetworkVariable : public DependentVariable
{
public:
    // The simulation must already hold the simulated actor sets of the
    // data's senders and receivers.
    NetworkVariable(NetworkLongitudinalData* pData, EpochSimulation* pSimulation);
    ~NetworkVariable() override;

    int m() const override;
    LongitudinalData* pData() const override;
    bool networkVariable() const override;
    bool symmetric() const override;
    bool constrained() const override;
    int networkModelType() const override;
    bool networkModelTypeB() const override;
    bool networkModelTypeDoubleStep() const override;
    double networkDoubleStepProb() const override;
    int alter() const override;
    void initialize(int period) override;
    bool canMakeChange(int actor) const override;
    void makeChange(int actor) override;
    void actOnJoiner(const SimulationActorSet* pActorSet, int actor) override;
    void actOnLeaver(const SimulationActorSet* pActorSet, int actor) override;
    void setLeaverBack(const SimulationActorSet* pActorSet, int actor) override;
    double probability(MiniStep* pMiniStep) override;
    bool validMiniStep(const MiniStep* pMiniStep, bool checkUpOnlyDownOnly = true) override;
    bool missing(const MiniStep* pMiniStep) const override;
    bool structural(const MiniStep* pMiniStep) const override;
    MiniStep* randomMiniStep(int ego) override;

    // Takes ownership; filters act in the order added.
    void addPermittedChangeFilter(PermittedChangeFilter* pFilter);

    NetworkLongitudinalData* pNetworkData() const
    {
        return lpData;
    }

    Network* pNetwork() const
    {
        return lpNetwork.get();
    }

    const SimulationActorSet* pSenders() const
    {
        return lpSenders;
    }

    const SimulationActorSet* pReceivers() const
    {
        return lpReceivers;
    }

    bool oneModeNetwork() const
    {
        return loneMode;
    }

    // Changes the rule of the ministeps; the double-step flags stay as made.
    void networkModelType(int code)
    {
        lmodelType = code;
    }

    // The index-th setting, or null when there is none.
    Setting* setting(int index) const;

    // Whether the choice of alter by the ego is the no-change choice.
    bool diagonalMiniStep(int ego, int alter) const
    {
        return loneMode ? alter == ego : alter == lm;
    }

    // The number of choice rows: m, plus the no-change row of a two-mode
    // network.
    int rowCount() const
    {
        return lrows;
    }

    // The choice computation for the current ego. The simulation's cache
    // must have been initialised for the ego first.
    int ego() const
    {
        return lego;
    }

    void ego(int actor)
    {
        lego = actor;
    }

    void preprocessEgo(int ego);
    void preprocessEgo(const Function* pFunction, int ego);
    void calculatePermissibleChanges();
    void calculateTieFlipContributions();
    // Draws the step type, prepares its setting and fills the probabilities.
    // False when the step's setting does not validate: then the arrays keep
    // their previous contents and must not be read. Without keepRows, a
    // step without a setting may skip what only scores, derivatives and
    // chains read: the contribution rows are then not filled, and the
    // probabilities are kept unnormalised (choiceProbability still gives
    // them). With keepTerms as well, such a step keeps what
    // accumulateUnkeptScores reads instead of the rows.
    bool calculateTieFlipProbabilities(bool keepRows = true, bool keepTerms = false);
    // The row chosen with the last computed probabilities; one uniform.
    int drawAlter();
    void initializeSetting();
    void calculateSymmetricTieFlipContributions(int alter, int row);
    void calculateSymmetricTieFlipProbabilities(int alter, int row, bool addOffset);
    void checkAlterAgreement(int alter);
    bool calculateModelTypeBProbabilities();

    // Scores and derivatives of the last choice, added to the simulation's
    // accumulators.
    void accumulateScores(int alter) const;
    // The same after a step computed without rows but with terms; the same
    // scores up to rounding.
    void accumulateUnkeptScores(int alter) const;
    void addAlterAgreementScores(bool accepted);
    void accumulateSymmetricModelScores(int alter, bool accepted);
    void accumulateDerivatives() const;

    // Results of the last choice computation.
    bool permitted(int row) const
    {
        return lpermitted[row];
    }

    double choiceProbability(int row) const
    {
        return lnormalized ? lprobabilities[row] : lprobabilities[row] / ltotal;
    }

    double evaluationContribution(int row, int effect) const
    {
        return levaluationEffectContribution[row * levaluationCount + effect];
    }

    double endowmentContribution(int row, int effect) const
    {
        return lendowmentEffectContribution[row * lendowmentCount + effect];
    }

    double creationContribution(int row, int effect) const
    {
        return lcreationEffectContribution[row * lcreationCount + effect];
    }

    double symmetricValue(int row) const
    {
        return lsymmetricValue[row];
    }

    double alterProbability() const
    {
        return lalterProbability;
    }

    double acceptanceProbability() const
    {
        return lacceptanceProbability;
    }

    int structuralTieCount(int actor) const
    {
        return lstructuralTieCount[actor];
    }

private:
    // The effects of one objective function as network effects, with the
    // contribution arrays that belong to them.
    struct FunctionPart
    {
        const std::vector<NetworkEffect*>* pEffects;
        std::vector<double>* pContributions;
        std::vector<double>* pSymmetric;
        int count;
    };

    void bindEffects();
    void bindEffects(const Function* pFunction, std::vector<NetworkEffect*>& rEffects,
        int count) const;
    // Candidate rows of the current step: every receiver without a setting,
    // else the setting's permitted steps, copied into lpositions.
    void collectPermittedSteps(const char* message) const;
    void fillPermitted(int stepType);
    // The probabilities of a step without a setting when no row must be
    // kept: the utility of each alter summed over the effects in one sweep
    // over the alters, its exponential and the running sums for drawAlter.
    // With keepTerms, every evaluation effect's AlterTerm in the sweep, or
    // else its contributions, are kept in lunkeptTerms and lunkeptColumns.
    void calculateUnkeptTieFlipProbabilities(bool keepTerms);
    // What a sweep over the alters adds to the utility's form. Plain:
    // nothing. Columns: the contributions of the effects without an alter
    // term, already in lprobabilities. General: permitted flags (unless
    // null), those columns (if columns) and endowment or creation effects
    // may be present.
    enum SweepKind
    {
        kPlainSweep,
        kColumnSweep,
        kGeneralSweep
    };
    // Its utilities into lprobabilities and their maximum with 0. Triads:
    // some term counts reverse two-paths or reciprocated partners;
    // Attributes: some reads per-alter values.
    template<SweepKind Kind, bool Triads, bool Attributes>
    double sweepUtilities(const AlterUtility& rUtility, const bool* pPermitted, bool columns);
    // The one of the above that the utility needs.
    template<SweepKind Kind>
    double sweepUtilities(const AlterUtility& rUtility, const bool* pPermitted, bool columns,
        bool triads);
    // The column or general sweep, whichever applies. Kept out of line: the
    // plain sweep, inlined where it is called, then compiles as tightly as
    // it does alone.
#if defined(__GNUC__)
    __attribute__((noinline))
#endif
    double sweepOtherUtilities(const AlterUtility& rUtility, const bool* pPermitted, bool columns,
        bool triads);
    // The weighted contributions of the effects to the choice of the alter,
    // times sign.
    double otherSum(const std::vector<NetworkEffect*>& rEffects, int alter, double sign) const;
    // The exponentials of the utilities less h and their running sums; the
    // rows not permitted get 0. Returns the sum.
    template<bool Restricted>
    double exponentiate(const bool* pPermitted, double h);
    // The same with or without the cache of exponentials.
    template<bool Restricted, bool Cached>
    double exponentiateWith(const bool* pPermitted, double h);
    void checkTotalProbability(double total) const;
    // Prints where the kept rows' score of evaluation effect k for the
    // choice of the alter became not a number, and throws.
    [[noreturn]] void reportNanScore(int k, int alter) const;
    bool outTie(int alter) const;
    double pairValue(int alter, int row, bool addOffset) const;
    bool pairBased() const;
    double pairBasedProbability(const NetworkChange* pStep);
    bool drawPairAlter();
    void computePairAcceptance(int alter);
    const NetworkChange* networkChange(const MiniStep* pMiniStep) const;
    void endSetting();

    NetworkLongitudinalData* lpData;
    const SimulationActorSet* lpSenders;
    const SimulationActorSet* lpReceivers;
    std::unique_ptr<Network> lpNetwork;
    std::vector<int> lstructuralTieCount;
    int lego;
    int lm;
    int lrows;
    std::unique_ptr<bool[]> lpermitted;
    // Whether every entry of lpermitted is true; then a ministep that
    // nothing restricts need not fill it again.
    bool lallPermitted;
    // Whether lprobabilities holds probabilities, or else exponentials of
    // utilities that add up to ltotal, with their running sums in
    // lcumulative.
    bool lnormalized;
    double ltotal;
    std::vector<double> lcumulative;
    int levaluationCount;
    int lendowmentCount;
    int lcreationCount;
    // Row-major: entry (row, effect) at row * count + effect.
    std::vector<double> levaluationEffectContribution;
    std::vector<double> lendowmentEffectContribution;
    std::vector<double> lcreationEffectContribution;
    std::vector<double> lprobabilities;
    NetworkCache* lpNetworkCache;
    std::vector<PermittedChangeFilter*> lpermittedChangeFilters;
    // Two rows: the ego's view of the pair, then the alter's.
    std::vector<double> lsymmetricEvaluationEffectContribution;
    std::vector<double> lsymmetricEndowmentEffectContribution;
    std::vector<double> lsymmetricCreationEffectContribution;
    double lsymmetricValue[2];
    int lalter;
    double lalterProbability;
    double lacceptanceProbability;
    bool ldoubleStep;
    double ldoubleStepProbability;
    bool loneMode;
    bool lsymmetric;
    int lmodelType;
    // The functions' effects, bound at the start of every period.
    std::vector<NetworkEffect*> levaluationEffects;
    std::vector<NetworkEffect*> lendowmentEffects;
    std::vector<NetworkEffect*> lcreationEffects;
    FunctionPart lparts[3];
    // Work arrays kept between ministeps: the parameters of the three
    // functions, cumulative rates of the pair-based models, expected
    // contributions of the derivatives, room for two rows of contributions
    // of all effects (the scores of the kept rows use it too), and the
    // permitted steps of a setting.
    std::vector<double> lparameters;
    std::vector<double> lcumulativeRates;
    mutable std::vector<double> lexpectedContributions;
    mutable std::vector<double> lsecondMoments;
    mutable std::vector<double> lrowContributions;
    mutable std::vector<int> lpositions;
    std::vector<std::vector<double>*> lchangeContributionRows;
    // Per evaluation effect of the last unkept step with terms: its term
    // in the sweep, or else (swept false) the start of its contributions to
    // every alter in lunkeptColumns.
    struct UnkeptTerm
    {
        bool swept;
        AlterTerm term;
        std::size_t column;
    };
    std::vector<UnkeptTerm> lunkeptTerms;
    std::vector<double> lunkeptColumns;

    // exp(u - h) of one unkept ministep remembered by the utility u, so that
    // alters of equal utility (often most of them) share one exponential.
    // Direct-mapped; an entry is valid for the ministep whose stamp it has.
    struct ExpEntry
    {
        double utility;
        double value;
        unsigned long long stamp;
    };
    std::vector<ExpEntry> lexpEntries;
    unsigned long long lexpStamp;
    // The coming ministeps that skip the cache.
    int lexpDirect;
};

} // namespace korva

#endif
